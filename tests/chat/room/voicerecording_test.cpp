// Voice recording: the levels on the waveform's scale, the AAC ADTS file,
// and the room's side fed with samples instead of a microphone: 0.9 s is
// too short (the toast, no row), 1.0 s is stored with its length and
// levels and shown once uploaded, a cancelled recording leaves no file, a
// silent one gets one level a second, a refused microphone shows the
// dialog and records nothing.
#include "chatdatabase.h"
#include "chatroomcontroller.h"
#include "chattesting.h"
#include "permissions.h"
#include "voicerecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

std::vector<qint16> tone(double seconds, double amplitude)
{
    const int n = int(seconds * VoiceRecorder::kSampleRate);
    std::vector<qint16> out(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
        out[std::size_t(i)] = qint16(amplitude * 32767 * std::sin(2 * M_PI * 440 * i / VoiceRecorder::kSampleRate));
    return out;
}

} // namespace

TEST(VoiceLevels, TheWaveformScale)
{
    const std::pair<double, double> cases[] = {
        {0.0, 0.0},   // silence
        {1.0, 10.0},  // a full wave
        {0.5, 9.0},   // -6 dBFS
        {0.001, 0.0}, // -60 dBFS and below
    };
    for (const auto &[amplitude, level] : cases) {
        const auto samples = tone(0.16, amplitude);
        EXPECT_NEAR(voiceLevelOf(samples.data(), qsizetype(samples.size())), level, 0.05) << amplitude;
    }
    // Kept levels: none at or below 0; silence gives one random level a
    // second; at most 20.
    EXPECT_EQ(voiceLevelsText({0, -1, 4, 0, 2.5}, 3).split(',').size(), 2);
    const QStringList filled = voiceLevelsText({0, 0}, 3).split(',');
    EXPECT_EQ(filled.size(), 3);
    for (const QString &v : filled)
        EXPECT_GT(v.toDouble(), 0) << v.toStdString();
    QList<double> many;
    for (int i = 1; i <= 40; ++i)
        many << i;
    EXPECT_EQ(voiceLevelsText(many, 7).split(',').size(), 20);
}

TEST(VoiceLevels, TheFileIsAacInAdtsFrames)
{
    QTemporaryDir dir;
    VoiceRecorder recorder;
    QList<double> levels;
    QObject::connect(&recorder, &VoiceRecorder::progress, [&](qint64, double level) { levels << level; });
    const QString path = dir.filePath(QStringLiteral("v.aac"));
    ASSERT_TRUE(recorder.startWithoutDevice(path));
    const auto samples = tone(1.0, 0.5);
    recorder.feed(samples.data(), qsizetype(samples.size()));
    EXPECT_EQ(recorder.recordedMs(), 1000);
    ASSERT_EQ(recorder.stop(), path);
    EXPECT_EQ(levels.size(), 6); // every 160 ms
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GT(bytes.size(), 7);
    EXPECT_EQ(quint8(bytes[0]), 0xFF);
    EXPECT_EQ(quint8(bytes[1]) & 0xF6, 0xF0); // sync word, layer 0
    EXPECT_EQ((quint8(bytes[2]) >> 2) & 0xF, 8); // 16 kHz
    // Frame after frame: each header's length leads to the next sync word.
    int frames = 0;
    for (qsizetype at = 0; at + 7 <= bytes.size(); ++frames) {
        ASSERT_EQ(quint8(bytes[at]), 0xFF) << at;
        const int length = ((quint8(bytes[at + 3]) & 3) << 11) | (quint8(bytes[at + 4]) << 3) | (quint8(bytes[at + 5]) >> 5);
        ASSERT_GT(length, 7);
        at += length;
    }
    EXPECT_GE(frames, 15); // 16,000 samples in frames of 1024
}

namespace {

class VoiceRecording : public ChatTest {
protected:
    const QString peerRoom = QStringLiteral("200") + kMe;
    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();

    void SetUp() override
    {
        ChatTest::SetUp();
        setPermissionService(permissions);
        addContact(friendRow("200", "Zoe"));
        addConversation(peerRoom, "200", minutesAgo(600));
        signIn();
        users->writeUserValue(UserStoreKey::avatar, "https://cdn.quorvi.test/me.png");
        users->writeUserValue(UserStoreKey::nickName, "Demo Trader");
    }
    void TearDown() override
    {
        setPermissionService(nullptr);
        ChatTest::TearDown();
    }
    std::unique_ptr<ChatRoomController> open()
    {
        auto c = std::make_unique<ChatRoomController>(peerRoom);
        c->setRecordingFromDevice(false);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->loaded(); }));
        return c;
    }
    // Holds the talk button for `seconds` of a tone (or silence).
    void record(ChatRoomController &room, double seconds, double amplitude = 0.5)
    {
        EXPECT_TRUE(room.startRecording());
        const auto samples = tone(seconds, amplitude);
        room.recorder()->feed(samples.data(), qsizetype(samples.size()));
    }
    int rows() { return int(runTask(db->selectChannelMessages(peerRoom)).size()); }
};

} // namespace

TEST_F(VoiceRecording, ShortKeptAndCancelledRecordings)
{
    auto room = open();
    ASSERT_TRUE(runTask(room->switchVoiceInput(true)));

    record(*room, 0.9);
    EXPECT_TRUE(room->recording());
    EXPECT_EQ(room->recordSeconds(), 0);
    EXPECT_FALSE(runTask(room->finishRecording(false)));
    EXPECT_TRUE(toasts.list.contains(QStringLiteral("Recording is too short")));
    EXPECT_EQ(rows(), 0);

    record(*room, 1.0);
    EXPECT_GT(room->recordLevel(), 8.5);
    ASSERT_TRUE(runTask(room->finishRecording(false)));
    const auto stored = runTask(db->selectChannelMessages(peerRoom));
    ASSERT_EQ(stored.size(), 1);
    const ChatRecordData voice = stored.first().message;
    EXPECT_EQ(voice.type, QStringLiteral("voice"));
    EXPECT_EQ(voice.width, 1);
    EXPECT_EQ(voice.mediaCoverUrl.split(',').size(), 6);
    EXPECT_TRUE(voice.mediaUrl.endsWith(QStringLiteral(".aac")));
    EXPECT_TRUE(voice.mediaUrl.contains(QStringLiteral("chat_cache")));
    // Shown once uploaded, with the address; the local file goes.
    ASSERT_TRUE(waitUntil([&] { return room->messages()->count() == 1; }));
    EXPECT_TRUE(room->messageItems().first().message.message.startsWith(QStringLiteral("http")));
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(voice.mediaUrl); }));

    // Cancelled (released in the cancel zone): no row, no file.
    const int before = rows();
    record(*room, 2.0);
    EXPECT_EQ(room->recordSeconds(), 1); // the last report: 1.92 s
    EXPECT_FALSE(runTask(room->finishRecording(true)));
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(room->recording());

    // Silence: one level for each whole second.
    record(*room, 2.0, 0.0);
    ASSERT_TRUE(runTask(room->finishRecording(false)));
    EXPECT_TRUE(waitUntil([&] { return rows() == before + 1; }));
    const auto all = runTask(db->selectChannelMessages(peerRoom));
    const auto silent = std::find_if(all.cbegin(), all.cend(), [](const ChatMessageItem &i) { return i.message.width == 2; });
    ASSERT_NE(silent, all.cend());
    EXPECT_EQ(silent->message.mediaCoverUrl.split(',').size(), 2);
}

TEST_F(VoiceRecording, ARefusedMicrophoneRecordsNothing)
{
    permissions->answers.insert(PermissionKind::microphone, PermissionStatus::denied);
    auto room = open();
    EXPECT_FALSE(runTask(room->switchVoiceInput(true)));
    EXPECT_FALSE(room->startRecording());
    EXPECT_FALSE(room->recording());
    EXPECT_EQ(rows(), 0);
}

// A machine without a microphone says so when the talk button is held.
TEST_F(VoiceRecording, WithoutAMicrophoneTheUserIsTold)
{
    auto room = open();
    ASSERT_TRUE(runTask(room->switchVoiceInput(true)));
    room->setRecordingFromDevice(true);
    room->setRecordingDevice(QAudioDevice());
    EXPECT_FALSE(room->startRecording());
    EXPECT_FALSE(room->recording());
    EXPECT_TRUE(toasts.list.contains(QStringLiteral("No microphone is available for recording")));
    EXPECT_EQ(rows(), 0);
}
