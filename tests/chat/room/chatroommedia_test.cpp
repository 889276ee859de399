// The chat room's picture and video sends against the sandbox's uploads: the
// rows in a private and a group room, the progress and the address written
// by message id, a failing upload (failed at once, the local file kept), an
// upload that ends after the room closed (the row is still written), videos
// compressed by ffmpeg and sent cover first, and a compression that fails.
#include "chatdatabase.h"
#include "chatroomcontroller.h"
#include "chattesting.h"
#include "camera.h"
#include "mediaassetpicker.h"
#include "permissions.h"
#include "mediafiles.h"
#include "uploads.h"
#include "videocompression.h"
#include "videothumbnail.h"

#include "../../ui/media/mediafixtures.h"

#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// A test picks files with choose(), sends them through a room from open(), and then compares three
// places: the row the room shows, the row in the database through stored(), and the files the
// sandbox received through uploads(). Sends return before their uploads end, so whatever follows
// an upload is awaited with waitUntil.
class ChatRoomMedia : public ChatTest {
protected:
    // A conversation's id is the contact's id followed by the user's own, so the same contact id
    // has to appear in addContact and addConversation below.
    const QString peerRoom = QStringLiteral("200") + kMe;
    const QString groupRoom = QStringLiteral("700") + kMe;
    // The fixture keeps its own reference to the picker it installs, so a test can still change
    // the choice between two sends.
    std::shared_ptr<FakeMediaAssetPicker> picker = std::make_shared<FakeMediaAssetPicker>();
    QTemporaryDir pictures;

    void SetUp() override
    {
        // The base set-up comes first, since the contacts, the sign-in and the user values below
        // all go through what the base class provides.
        ChatTest::SetUp();
        setMediaAssetPicker(picker);
        addContact(friendRow("200", "Zoe"));
        // The fourth argument sets the group apart from a friend. Messages sent there carry
        // groupId 700 and the nickname Forex Desk, while in the private room both stay empty.
        addContact(friendRow("700", "Forex Desk", {}, true, "https://cdn.quorvi.test/desk.png"));
        addConversation(peerRoom, "200", minutesAgo(600));
        addConversation(groupRoom, "700", minutesAgo(600));
        signIn();
        users->writeUserValue(UserStoreKey::avatar, "https://cdn.quorvi.test/me.png");
        users->writeUserValue(UserStoreKey::nickName, "Demo Trader");
    }
    void TearDown() override
    {
        // The picker, the video tools and the memory of picked files are set through free
        // functions and outlive the fixture. Without these resets the next test would start with
        // them, for example with the ffmpeg that fails on purpose.
        setMediaAssetPicker(nullptr);
        setVideoToolsForTests(std::nullopt);
        forgetPickedFilesForTests();
        ChatTest::TearDown();
    }
    sandbox::SandboxUploads &uploads() { return sandbox().state<sandbox::SandboxUploads>(); }
    // The content is always a one-colour JPEG, whatever the name says. The size matters only where
    // a test checks scaling, and a repeated name overwrites the earlier file.
    QString picture(const char *name, QSize size = {640, 480})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = pictures.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }
    // A short Motion-JPEG clip (ffmpeg compresses it to H.264).
    QString clip(const char *name)
    {
        const QString path = pictures.filePath(QString::fromLatin1(name));
        // The bytes are the same AVI whatever suffix the name has, so a .MOV or .mp4 here tests
        // the handling of the name, not of another format. The 96 by 64 size is what the sent row
        // is later expected to report.
        EXPECT_TRUE(writeMjpegAvi(path, {Qt::green, Qt::green, Qt::blue}, 96, 64));
        return path;
    }
    // The stored files' names, in the order they arrived.
    QStringList uploadedNames()
    {
        QStringList names;
        // The files are looked up by id, so the order list is what gives the sequence. The
        // cover-first test depends on it when it takes the last name.
        for (const QString &id : uploads().order)
            names << uploads().files.value(id).fileName;
        return names;
    }
    // Sets what the picker hands over at the next send. Picking nothing is a different state, made
    // by resetting the choice rather than by passing an empty list.
    void choose(const QStringList &paths)
    {
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        picker->choice = urls;
    }
    // Loading goes on after start() returns, so the room is handed out only once the wait for it
    // is over. The caller owns the room, and letting the pointer go out of scope is how the tests
    // close it.
    std::unique_ptr<ChatRoomController> open(const QString &room)
    {
        auto c = std::make_unique<ChatRoomController>(room);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->loaded(); }));
        return c;
    }
    // Reads the row anew at each call and not through any room, so it can be polled inside
    // waitUntil and still works when the room is gone.
    ChatRecordData stored(const QString &id) { return runTask(db->getChatRecordById(id)); }
};

} // namespace

TEST_F(ChatRoomMedia, PicturesAreStoredUploadedAndAddressed)
{
    for (const QString &channel : {peerRoom, groupRoom}) {
        SCOPED_TRACE(channel.toStdString());
        auto room = open(channel);
        // The first picture is twice the prepared size, so 3840 by 2160 must come out as 1920 by
        // 1080 with its proportions kept.
        choose({picture("a.jpg", {3840, 2160}), picture("b.jpg")});
        // The result counts the messages made, not the finished uploads.
        EXPECT_EQ(runTask(room->sendFromAlbum()), 2);
        ASSERT_EQ(room->messages()->count(), 2);
        // This copy is taken before the upload ends, so its mediaUrl still names the local file.
        // The check that the file is gone relies on that.
        const ChatRecordData first = room->messageItems().at(1).message; // picked first, so older
        EXPECT_EQ(first.type, QStringLiteral("image"));
        EXPECT_EQ(first.width, 1920); // the prepared picture's size
        EXPECT_EQ(first.height, 1080);
        EXPECT_TRUE(first.mediaUrl.contains(QStringLiteral("chat_cache")));
        EXPECT_EQ(first.mediaCoverUrl, first.mediaUrl);
        EXPECT_EQ(first.groupId, channel == groupRoom ? QStringLiteral("700") : QString());
        EXPECT_EQ(first.nickName, channel == groupRoom ? QStringLiteral("Forex Desk") : QString());
        // Uploaded: the row holds the address, the local copy is gone.
        ASSERT_TRUE(waitUntil([&] { return stored(first.id).message.startsWith(QStringLiteral("http")); }));
        // The address, the progress, the removal of the local file and the row on screen are
        // awaited one by one, because one of them being done does not show that the next is.
        EXPECT_TRUE(waitUntil([&] { return stored(first.id).uploadProgress == 100; }));
        EXPECT_TRUE(waitUntil([&] { return !QFile::exists(first.mediaUrl); }));
        EXPECT_TRUE(waitUntil([&] {
            return room->messageItems().at(1).message.message == stored(first.id).message;
        }));
    }
    // Two pictures in each of two rooms, and both passes add to the same sandbox.
    EXPECT_EQ(uploads().order.size(), 4);
    // Nothing picked: nothing sent.
    auto room = open(peerRoom);
    picker->choice.reset();
    EXPECT_EQ(runTask(room->sendFromAlbum()), 0);
}

TEST_F(ChatRoomMedia, AFailedUploadIsFailedAtOnce)
{
    // The mode is set before the send, because the upload starts as part of it.
    uploads().mode = sandbox::SandboxUploads::Mode::serverError;
    auto room = open(peerRoom);
    choose({picture("c.jpg")});
    // A message whose upload will fail still counts as sent, since its row exists by then.
    ASSERT_EQ(runTask(room->sendFromAlbum()), 1);
    const ChatRecordData sent = room->messageItems().first().message;
    // The failure is recorded by uploadStatue turning false, first looked for in the database and
    // then in the room that is still open.
    ASSERT_TRUE(waitUntil([&] { return !stored(sent.id).uploadStatue; }));
    EXPECT_TRUE(waitUntil([&] { return !room->messageItems().first().message.uploadStatue; }));
    EXPECT_TRUE(QFile::exists(sent.mediaUrl)); // kept for another try
    // Opened again, the row is judged failed at once.
    auto again = open(peerRoom);
    // This is a second controller that never saw the upload, so its verdict comes from the stored
    // row.
    EXPECT_TRUE(again->failedMessageIds().contains(sent.id));
}

TEST_F(ChatRoomMedia, AnUploadEndingAfterTheRoomClosedStillWritesItsRow)
{
    // The delay has to outlast the reading of the id and the closing of the room. An upload that
    // ended earlier would find the room open and leave the case untested.
    uploads().delayMs = stretchedMs(300);
    QString id;
    {
        auto room = open(peerRoom);
        choose({picture("d.jpg")});
        ASSERT_EQ(runTask(room->sendFromAlbum()), 1);
        id = room->messageItems().first().message.id;
    } // the room closes while the upload is on its way
    ASSERT_TRUE(waitUntil([&] { return stored(id).message.startsWith(QStringLiteral("http")); }));
    EXPECT_EQ(stored(id).uploadProgress, 100);
}

// The synced history's media as the sandbox serves them.
TEST_F(ChatRoomMedia, TheSandboxServesTheSyncedPicturesAndVoiceNotes)
{
    QNetworkAccessManager nam;
    // Returns the status and the body together. A refused request also finishes, so the same
    // helper serves the 404 checks.
    const auto get = [&](const QString &path) {
        std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(sandbox().url(path))));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        return std::make_pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
    };
    const auto [pictureStatus, picture] = get(QStringLiteral("/static/chat/img-3.jpg"));
    EXPECT_EQ(pictureStatus, 200);
    EXPECT_EQ(QImage::fromData(picture, "JPG").size(), QSize(1080, 720));
    EXPECT_EQ(QImage::fromData(get(QStringLiteral("/static/chat/thumb-3.jpg")).second, "JPG").size(), QSize(360, 240));
    const auto [voiceStatus, voice] = get(QStringLiteral("/static/chat/voice-5.aac"));
    EXPECT_EQ(voiceStatus, 200);
    // Fatal on failure, since the next lines index into the bytes.
    ASSERT_GT(voice.size(), 7000);
    EXPECT_EQ(quint8(voice[0]), 0xFF); // an ADTS header: sync word, MPEG-4, no CRC
    // In binary this is 1111 0001: the last four bits of the sync word, a 0 for MPEG-4, two zero
    // layer bits, and a 1 for no CRC.
    EXPECT_EQ(quint8(voice[1]), 0xF1);
    // A real clip: its first frame decodes at the clip's size.
    const auto [videoStatus, video] = get(QStringLiteral("/static/chat/video-4.mp4"));
    EXPECT_EQ(videoStatus, 200);
    // An MP4 file starts with a four-byte box size, so the type of its first box is read from
    // offset 4.
    EXPECT_EQ(video.mid(4, 4), "ftyp");
    QFile copy(pictures.filePath("synced.mp4"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(video);
    // Closed before the thumbnail is made, so the whole clip is on disk when it is read by path.
    copy.close();
    const auto cover = runTask(makeVideoThumbnail(copy.fileName()), 20000);
    ASSERT_TRUE(cover);
    EXPECT_EQ(QImage(*cover).size(), QSize(480, 320));
    QFile::remove(*cover);
    EXPECT_NE(get(QStringLiteral("/static/chat/video-5.mp4")).second, video); // another pattern
    EXPECT_EQ(get(QStringLiteral("/static/chat/video-1.jpg")).first, 404);
    EXPECT_EQ(get(QStringLiteral("/static/chat/img-x.jpg")).first, 404);
}

TEST_F(ChatRoomMedia, VideosAreCompressedAndSentCoverFirst)
{
    const QString uploadImage = sandbox::appPath("/app-api/v1/public/upload-image");
    const QString uploadVideo = sandbox::appPath("/app-api/v1/public/upload-video");
    auto room = open(groupRoom);
    // Pictures (the cover among them) are stored, and answered when released.
    sandbox().setHandler(uploadImage, [](sandbox::Sandbox &sb, const sandbox::RecordedRequest &req) {
        // The normal route still handles the request and stores the file, and only its answer is
        // held back. The route gets a copy because the handler's own request is const.
        sandbox::RecordedRequest copy = req;
        return (*sb.routes().match(copy))(sb, copy).heldBack();
    });
    // In the picked order, a video with its suffix in capitals among pictures.
    choose({picture("a.jpg"), clip("-my clip.MOV"), picture("b.jpg")});
    // The row already names the compressed file when the send returns, so the wait has to cover
    // the ffmpeg run.
    ASSERT_EQ(runTask(room->sendFromAlbum(), 60000), 3);
    ASSERT_EQ(room->messages()->count(), 3);
    QStringList types;
    // The newest item comes first, so prepending turns the list back into the order of picking.
    for (const ChatMessageItem &item : room->messageItems())
        types.prepend(item.message.type);
    EXPECT_EQ(types, (QStringList{"image", "video", "image"}));

    const ChatRecordData video = room->messageItems().at(1).message;
    EXPECT_TRUE(video.message.isEmpty()); // until uploaded
    // The name keeps its leading dash and its space, and only the suffix changes: -my clip.MOV
    // ends as _-my clip.mp4. The cover adds .jpg to that whole name.
    EXPECT_TRUE(video.mediaUrl.endsWith("_-my clip.mp4"));
    EXPECT_EQ(QFileInfo(video.mediaUrl).absolutePath(), getChatCacheDir());
    EXPECT_TRUE(video.mediaCoverUrl.endsWith("_-my clip.mp4.jpg"));
    EXPECT_EQ(QSize(int(video.width), int(video.height)), QSize(96, 64));
    EXPECT_EQ(video.uploadProgress, 0);
    EXPECT_EQ(video.groupId, QStringLiteral("700"));

    // The cover is on its way; the video waits for it.
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(uploadImage) == 3; }));
    // The three held answers are the two pictures and the cover. Being held does not keep a file
    // from being stored, so the cover's name can be found already.
    EXPECT_TRUE(uploadedNames().contains(QFileInfo(video.mediaCoverUrl).fileName()));
    // With the cover's answer still held, a count of zero shows that the video waits for the
    // answer and not just for the cover to be sent.
    EXPECT_EQ(sandbox().countTo(uploadVideo), 0);
    EXPECT_EQ(room->messageItems().at(1).message.uploadProgress, 0); // the cover's progress is not the video's
    // Releases one answer per call until none is left, so the work is in the condition and the
    // body stays empty.
    while (sandbox().releaseHeld(uploadImage)) {
    }

    ASSERT_TRUE(waitUntil([&] { return stored(video.id).message.startsWith("http"); }, 30000));
    EXPECT_EQ(sandbox().countTo(uploadVideo), 1);
    EXPECT_EQ(uploadedNames().last(), QFileInfo(video.mediaUrl).fileName());
    const ChatRecordData sent = stored(video.id);
    EXPECT_TRUE(sent.message.endsWith("clip.mp4")) << sent.message.toStdString();
    EXPECT_TRUE(sent.mediaCoverUrl.startsWith("http"));
    EXPECT_TRUE(sent.mediaCoverUrl.endsWith("clip.mp4.jpg"));
    EXPECT_TRUE(waitUntil([&] { return stored(video.id).uploadProgress == 100; }));
    // Both local files go after a success, while a failed upload keeps its file.
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(video.mediaUrl) && !QFile::exists(video.mediaCoverUrl); }));
    EXPECT_TRUE(waitUntil([&] {
        const ChatRecordData shown = room->messageItems().at(1).message;
        return shown.message == sent.message && shown.mediaCoverUrl == sent.mediaCoverUrl && shown.uploadProgress == 100;
    }));
}

TEST_F(ChatRoomMedia, AVideoThatCannotBeCompressedIsFailedAtOnce)
{
    const QString failing = pictures.filePath("ffmpeg");
    {
        QFile f(failing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A shell script takes ffmpeg's place: it prints an error and exits with 1, so the program
        // starts but the compression fails.
        f.write("#!/bin/sh\necho 'Conversion failed!' >&2\nexit 1\n");
        // Closed before it is run, since Linux refuses to execute a file that is open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // The empty path is the case of no ffmpeg at all, the other a program that runs and fails.
    // Both must leave the same kind of row.
    for (const QString &program : {QString(), failing}) {
        SCOPED_TRACE(program.isEmpty() ? "no ffmpeg" : "ffmpeg fails");
        setVideoToolsForTests(VideoTools{program, QString()});
        auto room = open(peerRoom);
        choose({clip("e.mp4")});
        ASSERT_EQ(runTask(room->sendFromAlbum(), 30000), 1);
        const ChatRecordData shown = room->messageItems().first().message;
        EXPECT_EQ(shown.type, QStringLiteral("video"));
        // Read without waiting: the send returns only after the failure is in the room and in the
        // database.
        EXPECT_TRUE(room->failedMessageIds().contains(shown.id));
        EXPECT_FALSE(stored(shown.id).uploadStatue);
        EXPECT_TRUE(shown.mediaUrl.isEmpty());
        auto again = open(peerRoom);
        EXPECT_TRUE(again->failedMessageIds().contains(shown.id));
    }
    // Checked after both passes: neither a video nor a cover was stored.
    EXPECT_TRUE(uploads().order.isEmpty());
}

TEST_F(ChatRoomMedia, AVideoUploadEndingAfterTheRoomClosedStillWritesItsRow)
{
    uploads().delayMs = stretchedMs(300);
    QString id;
    {
        auto room = open(peerRoom);
        choose({clip("f.avi")});
        ASSERT_EQ(runTask(room->sendFromAlbum(), 60000), 1);
        // The id is all that is carried out of the block, since the row must be followed through
        // the database once the room is gone.
        id = room->messageItems().first().message.id;
    } // closed while the cover is on its way; the video follows without the room
    ASSERT_TRUE(waitUntil([&] { return stored(id).message.startsWith("http"); }, 30000));
    EXPECT_TRUE(stored(id).mediaCoverUrl.startsWith("http"));
    EXPECT_TRUE(waitUntil([&] { return stored(id).uploadProgress == 100; }));
    // One cover and one video.
    EXPECT_EQ(uploads().order.size(), 2);
}

TEST_F(ChatRoomMedia, AFailedUploadShowsFailedInTheOpenRoom)
{
    uploads().mode = sandbox::SandboxUploads::Mode::serverError;
    auto room = open(peerRoom);
    choose({clip("g.avi")});
    ASSERT_EQ(runTask(room->sendFromAlbum(), 60000), 1);
    const QString id = room->messageItems().first().message.id;
    // The cover failed: the video is not sent, and the message shows failed
    // without waiting for the room to be opened again.
    EXPECT_TRUE(waitUntil([&] { return room->failedMessageIds().contains(id); }));
    EXPECT_FALSE(stored(id).uploadStatue);
    // A request answered with a server error is not stored, so nothing is listed.
    EXPECT_EQ(uploads().order.size(), 0);
}

TEST_F(ChatRoomMedia, TheCameraSendsWhatItTookOrIsOff)
{
    auto permissions = std::make_shared<FakePermissionService>();
    setPermissionService(permissions);
    // No camera (this machine's stand-in): not offered, nothing asked.
    setCameraCapture(std::make_shared<NoCameraCapture>());
    {
        auto room = open(peerRoom);
        EXPECT_FALSE(room->cameraAvailable());
        EXPECT_FALSE(runTask(room->sendFromCamera()));
        // Having no camera is noticed before the permission is asked for, so the user sees no
        // pointless question.
        EXPECT_TRUE(permissions->requests.isEmpty());
        EXPECT_EQ(room->messages()->count(), 0);
    }
    auto camera = std::make_shared<FakeCameraCapture>();
    setCameraCapture(camera);
    // Refused: the camera stays closed.
    permissions->answers[PermissionKind::camera] = PermissionStatus::denied;
    {
        auto room = open(peerRoom);
        EXPECT_TRUE(room->cameraAvailable());
        // A file is ready to be taken, so only the refusal can explain why nothing is sent.
        camera->file = picture("refused.jpg");
        EXPECT_FALSE(runTask(room->sendFromCamera()));
        EXPECT_EQ(camera->captures, 0);
        EXPECT_EQ(room->messages()->count(), 0);
    }
    // A photo and a video: sent as the album's, the taken files gone.
    permissions->answers[PermissionKind::camera] = PermissionStatus::granted;
    auto room = open(peerRoom);
    const struct {
        QString file;
        const char *type;
    } takes[] = {{picture("taken.jpg"), "image"}, {clip("taken.mp4"), "video"}};
    for (const auto &t : takes) {
        SCOPED_TRACE(t.type);
        camera->file = t.file;
        ASSERT_TRUE(runTask(room->sendFromCamera(), 60000));
        EXPECT_EQ(room->messageItems().first().message.type, QString::fromLatin1(t.type));
        // The taken file is gone by the time the send returns, so this needs no wait.
        EXPECT_FALSE(QFile::exists(t.file));
    }
    // One request from the refused try and one for each of the two takes. The part without a
    // camera added none.
    EXPECT_EQ(permissions->requests.count(PermissionKind::camera), 3);
    // Cancelled: nothing.
    camera->file.reset();
    EXPECT_FALSE(runTask(room->sendFromCamera()));
    EXPECT_EQ(room->messages()->count(), 2);
    // The fixture's TearDown does not cover the camera and the permissions, so the test that set
    // them puts them back.
    setCameraCapture(nullptr);
    setPermissionService(nullptr);
}
