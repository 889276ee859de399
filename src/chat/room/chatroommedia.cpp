// The chat room's picture sends and the uploads of pictures and voice
// messages: picked pictures prepared for upload in the chat cache, stored as
// image rows at the top of the list, uploaded keyed by the message id. The upload's callbacks write to the database by message
// id and reach the room only while it is open: an upload that ends after
// the room closed still writes its row.
#include "chatroomcontroller.h"

#include "applogger.h"
#include "chatdatabase.h"
#include "liveawait.h"
#include "mediaassetpicker.h"
#include "mediafiles.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "uploadtaskmanager.h"

#include <QFile>
#include <QImageReader>
#include <QPointer>

namespace quorvi {

namespace {

// A write of an upload's callback, awaited on its own: its failure is
// logged, never thrown at the upload manager.
QCoro::Task<> writeQuietly(QCoro::Task<qint64> write, QString what)
{
    try {
        co_await std::move(write);
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "chat upload:" << what << "failed:" << e.what();
    }
}

} // namespace

QCoro::Task<int> ChatRoomController::sendFromAlbum()
{
    if (!m_db || !m_found || m_picking)
        co_return 0;
    m_picking = true;
    MediaPickOptions options;
    options.maxAssets = 9;
    options.kinds = MediaPickOptions::Kinds::images;
    auto pick = mediaAssetPicker().pick(options);
    QUORVI_AWAIT_ALIVE_OR(0, const auto picked, std::move(pick));
    m_picking = false;
    if (!picked || !*picked) {
        if (!picked)
            qCWarning(lcChat) << "chat room: the picker failed:" << picked.errorText();
        co_return 0;
    }
    int sent = 0;
    // In the picked order: each next one after the previous row was stored
    // and its upload queued.
    for (const PickedMediaAsset &asset : **picked) {
        if (asset.isVideo) {
            qCInfo(lcChat) << "chat room: a picked video is not sent (videos are not prepared here)";
            continue;
        }
        QUORVI_AWAIT_ALIVE_OR(sent, const auto one, sendPicture(asset.path));
        if (one && *one)
            ++sent;
    }
    co_return sent;
}

void ChatRoomController::startSendFromAlbum()
{
    startInBackground(
        [](QCoro::Task<int> t) -> QCoro::Task<> { co_await std::move(t); }(sendFromAlbum()),
        QStringLiteral("chat room album"));
}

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
    const QSize size = reader.size();

    ChatRecordCompanion row = outgoingRow(QStringLiteral("image"), QString());
    row.uploadProgress = 0;
    row.mediaUrl = file;
    row.mediaCoverUrl = file;
    row.width = size.isValid() ? size.width() : 0;
    row.height = size.isValid() ? size.height() : 0;
    if (m_contact.isGroup) {
        row.groupId = m_contact.id;
        row.avatar = m_contact.friendAvatar;
        row.nickName = m_contact.friendName;
    }
    const QString id = *row.id;
    QUORVI_AWAIT_ALIVE_OR(false, const auto shown, storeAndShow(std::move(row)));
    if (!shown || !*shown)
        co_return false;
    uploadMedia(id, file, UploadFileType::image);
    co_return true;
}

void ChatRoomController::uploadMedia(const QString &messageId, const QString &file, UploadFileType kind)
{
    UploadTaskManager *uploads =
        locator().isRegistered<UploadTaskManager>() ? locator().find<UploadTaskManager>() : nullptr;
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
                startInBackground(writeQuietly(db->setRecordMessage(messageId, url), QStringLiteral("the address")),
                                  QStringLiteral("chat upload done"));
                // Done: no longer "uploading" when the room is read again.
                startInBackground(writeQuietly(db->setRecordUploadProgress(messageId, 100),
                                               QStringLiteral("progress")),
                                  QStringLiteral("chat upload done"));
            }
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

void ChatRoomController::takeUploadedAddress(const QString &messageId, const QString &url)
{
    const int at = indexOfMessage(messageId);
    if (at < 0)
        return;
    ChatMessageItem item = m_messages.items().at(at);
    item.message.message = url;
    item.message.uploadProgress = 100;
    m_messages.replaceAt(at, std::move(item));
}

} // namespace quorvi
