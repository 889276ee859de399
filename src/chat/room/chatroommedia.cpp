// The chat room's picture and video sends (from the album or the camera) and the uploads of pictures,
// videos and voice messages: picked media prepared for upload in the chat
// cache (pictures re-encoded, videos compressed by ffmpeg with a cover of
// their first frame), stored as rows at the top of the list, uploaded keyed
// by the message id. The upload's callbacks write to the database by
// message id and reach the room only while it is open: an upload that ends
// after the room closed still writes its row.
#include "chatroomcontroller.h"

#include "applogger.h"
#include "camera.h"
#include "chatdatabase.h"
#include "liveawait.h"
#include "mediaassetpicker.h"
#include "mediafiles.h"
#include "mediapermissions.h"
#include "permissions.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "uploadtaskmanager.h"
#include "videocompression.h"
#include "videothumbnail.h"

#include <QFile>
#include <QImageReader>
#include <QPointer>

namespace quorvi {

namespace {

const char kCameraTitle[] = "相机权限未开启";
const char kCameraText[] = "无法使用相机，前往 [设置] 中打开相机权限";

// A write of an upload's callback, awaited on its own: its failure is
// logged, never thrown at the upload manager.
QCoro::Task<> writeQuietly(QCoro::Task<qint64> write, QString what)
{
    try {
        // Both parameters are taken by value, so the coroutine's frame keeps the task and the text
        // alive after the callback that started it has returned.
        co_await std::move(write);
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "chat upload:" << what << "failed:" << e.what();
    }
}

// The signed-in session's upload queue, or none.
UploadTaskManager *sessionUploads()
{
    return locator().isRegistered<UploadTaskManager>() ? locator().find<UploadTaskManager>() : nullptr;
}

} // namespace

// The result counts the rows that were stored, not the uploads that succeeded: of three picks with
// one picture that cannot be prepared, it is 2. A video stored as failed counts as well.
QCoro::Task<int> ChatRoomController::sendFromAlbum()
{
    if (!m_db || !m_found || m_picking)
        co_return 0;
    m_picking = true;
    MediaPickOptions options;
    options.maxAssets = 9;
    options.kinds = MediaPickOptions::Kinds::imagesAndVideos;
    auto pick = mediaAssetPicker().pick(options);
    // The first argument is the result if the room did not outlive the wait. A failure of the
    // awaited task arrives in picked rather than as an exception.
    QUORVI_AWAIT_ALIVE_OR(0, const auto picked, std::move(pick));
    // Cleared before the early return and before the sends, so a failed or cancelled pick does not
    // block the next one.
    m_picking = false;
    // There are two layers: an empty picked is a task that failed and is logged, while an empty
    // optional inside it is a pick without a result and ends quietly.
    if (!picked || !*picked) {
        if (!picked)
            qCWarning(lcChat) << "chat room: the picker failed:" << picked.errorText();
        co_return 0;
    }
    int sent = 0;
    // In the picked order: each next one after the previous row was stored
    // and its upload queued.
    for (const PickedMediaAsset &asset : **picked) {
        auto send = asset.isVideo ? sendVideo(asset.path) : sendPicture(asset.path);
        QUORVI_AWAIT_ALIVE_OR(sent, const auto one, std::move(send));
        if (one && *one)
            ++sent;
    }
    co_return sent;
}

// The lambda drops the count, as the background runner takes a task without a result. The task is
// handed over as a parameter, not captured: a coroutine's parameters live in its frame, but
// captures would die with the temporary lambda.
void ChatRoomController::startSendFromAlbum()
{
    startInBackground(
        [](QCoro::Task<int> t) -> QCoro::Task<> { co_await std::move(t); }(sendFromAlbum()),
        QStringLiteral("chat room album"));
}

// Goes from the device check through the permission and the capture to the send, sharing m_picking
// with the album so that only one of them is open at a time. True means a row was stored, not that
// its upload is done.
QCoro::Task<bool> ChatRoomController::sendFromCamera()
{
    if (!m_db || !m_found || m_picking)
        co_return false;
    // Checked before the permission is requested, so a machine without a camera does not ask for
    // one.
    if (!cameraCapture().isAvailable()) {
        qCInfo(lcChat) << "chat room: there is no camera";
        co_return false;
    }
    // Held across both the permission request and the capture, so the exit on a denial has to
    // clear it itself.
    m_picking = true;
    auto asking = permissionService().request(PermissionKind::camera);
    QUORVI_AWAIT_ALIVE_OR(false, const auto status, std::move(asking));
    if (!status || !permissionAllows(*status)) {
        m_picking = false;
        // The dialog answers a real refusal; a request that failed without a status ends without
        // it.
        if (status)
            showPermissionDeniedDialog(QString::fromUtf8(kCameraTitle), QString::fromUtf8(kCameraText));
        co_return false;
    }
    auto capture = cameraCapture().capture(CameraCapture::Mode::photo);
    QUORVI_AWAIT_ALIVE_OR(false, const auto taken, std::move(capture));
    m_picking = false;
    if (!taken || !*taken)
        co_return false;
    // What the camera took is the app's own file: sent as a prepared copy,
    // then gone.
    const QString file = **taken;
    // The file itself decides the path, although a photo was asked for.
    auto send = isVideoFile(file) ? sendVideo(file) : sendPicture(file);
    QUORVI_AWAIT_ALIVE_OR(false, const auto sent, std::move(send));
    // Has to wait until the send has returned, because the preparation reads this file. It runs
    // whether or not the send worked.
    QFile::remove(file);
    co_return sent && *sent;
}

void ChatRoomController::startSendFromCamera()
{
    startInBackground(
        [](QCoro::Task<bool> t) -> QCoro::Task<> { co_await std::move(t); }(sendFromCamera()),
        QStringLiteral("chat room camera"));
}

bool ChatRoomController::cameraAvailable() const
{
    return cameraCapture().isAvailable();
}

// Prepares the file, measures it, stores the row and only then uploads, because the upload's
// callbacks write to the row by its id. False means that nothing was queued. The path is taken by
// value since the coroutine may outlive the caller's string.
QCoro::Task<bool> ChatRoomController::sendPicture(QString path)
{
    if (!m_db || !m_found)
        co_return false;
    auto compress = compressImageForUpload(path);
    QUORVI_AWAIT_ALIVE_OR(false, const auto prepared, std::move(compress));
    if (!prepared || !*prepared) {
        qCInfo(lcChat) << "chat room: a picture could not be prepared and is skipped";
        co_return false;
    }
    const QString file = **prepared;
    QImageReader reader(file);
    reader.setAutoTransform(true);
    // Reads the size without decoding the picture. If it cannot be told, the size is invalid and
    // the row gets 0 by 0.
    const QSize size = reader.size();

    ChatRecordCompanion row = outgoingMediaRow(QStringLiteral("image"), QString());
    row.mediaUrl = file;
    row.mediaCoverUrl = file;
    row.width = size.isValid() ? size.width() : 0;
    row.height = size.isValid() ? size.height() : 0;
    // Copied now, because the row is moved away on the next line and the upload still needs the
    // id.
    const QString id = *row.id;
    QUORVI_AWAIT_ALIVE_OR(false, const auto shown, storeAndShow(std::move(row)));
    if (!shown || !*shown)
        co_return false;
    uploadMedia(id, file, UploadFileType::image);
    co_return true;
}

// The row and its id are made before the compression because both outcomes use them: a prepared
// video with its cover, or a message marked failed. Either way the result is true once the row is
// stored, so true does not mean that an upload was queued.
QCoro::Task<bool> ChatRoomController::sendVideo(QString path)
{
    if (!m_db || !m_found)
        co_return false;
    ChatRecordCompanion row = outgoingMediaRow(QStringLiteral("video"), QString());
    const QString id = *row.id;

    auto compress = compressVideoForUpload(path);
    QUORVI_AWAIT_ALIVE_OR(false, const auto prepared, std::move(compress));
    std::optional<QString> cover;
    if (prepared && *prepared) {
        // The cover is taken from the compressed file, the one that is uploaded, so it is tried
        // only if the compression worked.
        auto thumbnail = makeVideoThumbnail((*prepared)->path, 50);
        QUORVI_AWAIT_ALIVE_OR(false, const auto made, std::move(thumbnail));
        if (made && *made)
            cover = **made;
    }
    if (!prepared || !*prepared || !cover) {
        // The user picked it: the message stays, shown failed at once,
        // rather than vanishing.
        qCWarning(lcChat) << "chat room" << m_channelId << ": the video" << id
                          << (!prepared || !*prepared ? "could not be compressed" : "has no cover")
                          << "and is marked failed";
        // Here only the cover is missing. A video is not uploaded without one, so the compressed
        // copy has no further use.
        if (prepared && *prepared)
            QFile::remove((*prepared)->path);
        // Set before storing, so the database already holds the failure; markUploadFailed below
        // then brings the open list in line.
        row.uploadStatue = false;
        QUORVI_AWAIT_ALIVE_OR(false, const auto shown, storeAndShow(std::move(row)));
        if (shown && *shown)
            markUploadFailed(id);
        co_return shown && *shown;
    }
    // A reference into prepared, which the coroutine's frame keeps alive over the wait below.
    const PreparedVideo &video = **prepared;
    row.mediaUrl = video.path;
    row.mediaCoverUrl = *cover;
    row.width = video.width;
    row.height = video.height;
    QUORVI_AWAIT_ALIVE_OR(false, const auto shown, storeAndShow(std::move(row)));
    if (!shown || !*shown)
        co_return false;
    uploadVideo(id, video.path, *cover);
    co_return true;
}

// Changes only the list in memory; the callers see to the database. A message that is not in the
// list is passed over.
void ChatRoomController::markUploadFailed(const QString &messageId)
{
    const int at = indexOfMessage(messageId);
    if (at < 0)
        return;
    ChatMessageItem item = m_messages.items().at(at);
    item.message.uploadStatue = false;
    // Judged after uploadStatue was cleared, since the failure rules read that field, and before
    // m_failedIds is handed to the list.
    judge({item});
    m_messages.replaceAt(at, std::move(item));
    m_messages.setFailedIds(m_failedIds);
}

// Chains two uploads under one message id: the video is queued from the success callback of the
// cover. No address is written until both are up, and a failure of either runs the same fail.
void ChatRoomController::uploadVideo(const QString &messageId, const QString &video, const QString &cover)
{
    UploadTaskManager *uploads = sessionUploads();
    if (!uploads || !QFile::exists(video) || !QFile::exists(cover)) {
        qCWarning(lcChat) << "chat room: no upload for" << messageId;
        return;
    }
    // As uploadMedia: the room, the database and the manager held weakly.
    const QPointer<ChatRoomController> room(this);
    const QPointer<ChatDatabase> db(m_db);
    const QPointer<UploadTaskManager> manager(uploads);
    // This flag and the channel are copied out of the room, because later callbacks may run when
    // there is no room left to ask.
    const bool group = m_contact.isGroup;
    const QString channel = m_channelId;
    // Copied into the callbacks of both uploads. The database and the room are tested separately,
    // as either may be gone while the other is still there.
    const auto fail = [db, room, messageId] {
        if (db)
            startInBackground(writeQuietly(db->setRecordUploadStatus(messageId, false), QStringLiteral("marking failed")),
                              QStringLiteral("chat upload failed"));
        if (room)
            room->markUploadFailed(messageId);
    };
    // First the cover (its progress is not the message's), then the video.
    m_coverUploads.insert(messageId);
    // While the cover is on its way the message id stands in m_coverUploads; both callbacks that
    // can end this upload take it out again.
    uploads->enqueueConversationUpload(
        channel, cover, UploadFileType::image, messageId,
        [room, messageId, fail] {
            if (room)
                room->m_coverUploads.remove(messageId);
            fail();
        },
        [](int) {},
        [db, room, manager, messageId, channel, video, cover, group, fail](const QString &coverUrl) {
            if (room)
                room->m_coverUploads.remove(messageId);
            // The queue may be gone by the time the cover is up. The message is then marked
            // failed, as far as the database and the room still exist.
            if (!manager) {
                qCWarning(lcChat) << "chat upload: the session ended before the video" << messageId << "was sent";
                fail();
                return;
            }
            manager->enqueueConversationUpload(
                channel, video, UploadFileType::video, messageId, fail,
                [db, messageId](int percent) {
                    if (db)
                        startInBackground(writeQuietly(db->setRecordUploadProgress(messageId, percent),
                                                       QStringLiteral("progress")),
                                          QStringLiteral("chat upload progress"));
                },
                [db, room, messageId, video, cover, coverUrl, group](const QString &url) {
                    // The writes are started and not waited for, so one that fails holds up
                    // neither the other nor the send below.
                    if (db) {
                        startInBackground(writeQuietly(db->updateChatMessageMedia(messageId, url, coverUrl),
                                                       QStringLiteral("the addresses")),
                                          QStringLiteral("chat upload done"));
                        // Without the 100, a video last stored at 97 would still count as
                        // uploading in isJudgedFailed when its row is read again.
                        startInBackground(writeQuietly(db->setRecordUploadProgress(messageId, 100),
                                                       QStringLiteral("progress")),
                                          QStringLiteral("chat upload done"));
                    }
                    // An open room gets the address into its list first and then runs its send
                    // hook. With the room closed the free functions send by id instead, a group
                    // message only if hasOwnProfileForSend() agrees.
                    if (room) {
                        room->takeUploadedAddress(messageId, url, coverUrl);
                        room->runSendHook(messageId);
                    } else if (!group) {
                        sendPrivateChatMessage(messageId);
                    } else if (hasOwnProfileForSend()) {
                        sendGroupChatMessage(messageId);
                    }
                    // Both files are kept until this point, so a failure of either upload leaves
                    // them in place.
                    QFile::remove(video);
                    QFile::remove(cover);
                });
        });
}

// Queues the single upload of a picture or a voice message. The message id ties everything
// together: the queue entry, the writes to the row and the update of the list.
void ChatRoomController::uploadMedia(const QString &messageId, const QString &file, UploadFileType kind)
{
    UploadTaskManager *uploads = sessionUploads();
    if (!uploads || !QFile::exists(file)) {
        qCWarning(lcChat) << "chat room: no upload for" << messageId;
        return;
    }
    // The callbacks may come after the room closed, or after a sign-out:
    // they hold the room and the database weakly.
    const QPointer<ChatRoomController> room(this);
    const QPointer<ChatDatabase> db(m_db);
    const bool group = m_contact.isGroup;
    uploads->enqueueConversationUpload(
        m_channelId, file, kind, messageId,
        [db, messageId] {
            if (db)
                startInBackground(writeQuietly(db->setRecordUploadStatus(messageId, false),
                                               QStringLiteral("marking failed")),
                                  QStringLiteral("chat upload failed"));
        },
        [db, messageId](int percent) {
            if (db)
                startInBackground(writeQuietly(db->setRecordUploadProgress(messageId, percent),
                                               QStringLiteral("progress")),
                                  QStringLiteral("chat upload progress"));
        },
        [db, room, messageId, file, group, kind](const QString &url) {
            if (db) {
                // One address is all there is to store here; a video also has that of its cover
                // and goes through updateChatMessageMedia.
                startInBackground(writeQuietly(db->setRecordMessage(messageId, url), QStringLiteral("the address")),
                                  QStringLiteral("chat upload done"));
                // Done: no longer "uploading" when the room is read again.
                startInBackground(writeQuietly(db->setRecordUploadProgress(messageId, 100),
                                               QStringLiteral("progress")),
                                  QStringLiteral("chat upload done"));
            }
            // Voice needs its own branch because its row was not put into the list when it was
            // stored, so takeUploadedAddress would not find it. showUploadedVoice runs the send
            // hook itself.
            if (room && kind == UploadFileType::voice) {
                // A voice message enters the list once uploaded.
                startInBackground(room->showUploadedVoice(messageId, url), QStringLiteral("chat voice shown"));
            } else if (room) {
                room->takeUploadedAddress(messageId, url);
                room->runSendHook(messageId);
            } else if (!group) {
                sendPrivateChatMessage(messageId);
            } else if (hasOwnProfileForSend()) {
                sendGroupChatMessage(messageId);
            }
            // The local copy has served its purpose (a failure keeps it).
            QFile::remove(file);
        });
}

// Brings the open list in line with what the upload's callbacks write to the database.
void ChatRoomController::takeUploadedAddress(const QString &messageId, const QString &url, const QString &coverUrl)
{
    const int at = indexOfMessage(messageId);
    if (at < 0)
        return;
    ChatMessageItem item = m_messages.items().at(at);
    item.message.message = url;
    // uploadMedia passes no cover address, so a picture keeps the cover it has; only a video
    // replaces it.
    if (!coverUrl.isEmpty())
        item.message.mediaCoverUrl = coverUrl;
    // From 100 on, isJudgedFailed no longer exempts the message as uploading: error text, server
    // id and age decide.
    item.message.uploadProgress = 100;
    m_messages.replaceAt(at, std::move(item));
}

} // namespace quorvi
