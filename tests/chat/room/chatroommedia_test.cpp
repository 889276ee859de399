// The chat room's picture sends against the sandbox's uploads: the rows in
// a private and a group room, the progress and the address written by
// message id, a failing upload (failed at once, the local file kept), and an
// upload that ends after the room closed (the row is still written).
#include "chatdatabase.h"
#include "chatroomcontroller.h"
#include "chattesting.h"
#include "mediaassetpicker.h"
#include "uploads.h"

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

class ChatRoomMedia : public ChatTest {
protected:
    const QString peerRoom = QStringLiteral("200") + kMe;
    const QString groupRoom = QStringLiteral("700") + kMe;
    std::shared_ptr<FakeMediaAssetPicker> picker = std::make_shared<FakeMediaAssetPicker>();
    QTemporaryDir pictures;

    void SetUp() override
    {
        ChatTest::SetUp();
        setMediaAssetPicker(picker);
        addContact(friendRow("200", "Zoe"));
        addContact(friendRow("700", "Forex Desk", {}, true, "https://cdn.quorvi.test/desk.png"));
        addConversation(peerRoom, "200", minutesAgo(600));
        addConversation(groupRoom, "700", minutesAgo(600));
        signIn();
        users->writeUserValue(UserStoreKey::avatar, "https://cdn.quorvi.test/me.png");
        users->writeUserValue(UserStoreKey::nickName, "Demo Trader");
    }
    void TearDown() override
    {
        setMediaAssetPicker(nullptr);
        forgetPickedFilesForTests();
        ChatTest::TearDown();
    }
    sandbox::SandboxUploads &uploads() { return sandbox().state<sandbox::SandboxUploads>(); }
    QString picture(const char *name, QSize size = {640, 480})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = pictures.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }
    void choose(const QStringList &paths)
    {
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        picker->choice = urls;
    }
    std::unique_ptr<ChatRoomController> open(const QString &room)
    {
        auto c = std::make_unique<ChatRoomController>(room);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->loaded(); }));
        return c;
    }
    ChatRecordData stored(const QString &id) { return runTask(db->getChatRecordById(id)); }
};

} // namespace

TEST_F(ChatRoomMedia, PicturesAreStoredUploadedAndAddressed)
{
    for (const QString &channel : {peerRoom, groupRoom}) {
        SCOPED_TRACE(channel.toStdString());
        auto room = open(channel);
        choose({picture("a.jpg", {3840, 2160}), picture("b.jpg")});
        EXPECT_EQ(runTask(room->sendFromAlbum()), 2);
        ASSERT_EQ(room->messages()->count(), 2);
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
        EXPECT_TRUE(waitUntil([&] { return stored(first.id).uploadProgress == 100; }));
        EXPECT_TRUE(waitUntil([&] { return !QFile::exists(first.mediaUrl); }));
        EXPECT_TRUE(waitUntil([&] {
            return room->messageItems().at(1).message.message == stored(first.id).message;
        }));
    }
    EXPECT_EQ(uploads().order.size(), 4);
    // Nothing picked: nothing sent.
    auto room = open(peerRoom);
    picker->choice.reset();
    EXPECT_EQ(runTask(room->sendFromAlbum()), 0);
}

TEST_F(ChatRoomMedia, AFailedUploadIsFailedAtOnce)
{
    uploads().mode = sandbox::SandboxUploads::Mode::serverError;
    auto room = open(peerRoom);
    choose({picture("c.jpg")});
    ASSERT_EQ(runTask(room->sendFromAlbum()), 1);
    const ChatRecordData sent = room->messageItems().first().message;
    ASSERT_TRUE(waitUntil([&] { return !stored(sent.id).uploadStatue; }));
    EXPECT_TRUE(waitUntil([&] { return !room->messageItems().first().message.uploadStatue; }));
    EXPECT_TRUE(QFile::exists(sent.mediaUrl)); // kept for another try
    // Opened again, the row is judged failed at once.
    auto again = open(peerRoom);
    EXPECT_TRUE(again->failedMessageIds().contains(sent.id));
}

TEST_F(ChatRoomMedia, AnUploadEndingAfterTheRoomClosedStillWritesItsRow)
{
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
    ASSERT_GT(voice.size(), 7000);
    EXPECT_EQ(quint8(voice[0]), 0xFF); // an ADTS header: sync word, MPEG-4, no CRC
    EXPECT_EQ(quint8(voice[1]), 0xF1);
    EXPECT_EQ(get(QStringLiteral("/static/chat/video-1.mp4")).first, 404);
    EXPECT_EQ(get(QStringLiteral("/static/chat/img-x.jpg")).first, 404);
}
