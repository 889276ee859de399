// The voice players over a scripted back end: one player per source, one
// sound at a time, play, pause and resume, seeking, the end of the audio
// (back to init at 0, also past the whole-second width), a width of 0 (the
// length from the audio), a source that cannot play, and the time text.
#include "eventbus.h"
#include "testutil.h"
#include "voicemessageplayer.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// A back end that records what it was told and reports what the test says.
class ScriptedBackend : public VoiceBackend {
public:
    QStringList calls;
    State now = State::stopped;
    void start(const QUrl &source) override
    {
        calls << QStringLiteral("start ") + source.toString();
        now = State::playing;
    }
    void pause() override
    {
        calls << QStringLiteral("pause");
        now = State::paused;
    }
    void resume() override
    {
        calls << QStringLiteral("resume");
        now = State::playing;
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        now = State::stopped;
    }
    void seek(qint64 ms) override { calls << QStringLiteral("seek %1").arg(ms); }
    State state() const override { return now; }
};

class VoicePlayers : public ::testing::Test {
protected:
    QList<ScriptedBackend *> backends;
    VoicePlayerRegistry registry{[this] {
        auto b = std::make_unique<ScriptedBackend>();
        backends << b.get();
        return std::unique_ptr<VoiceBackend>(std::move(b));
    }};
    static ScriptedBackend *of(VoiceMessagePlayer *p) { return static_cast<ScriptedBackend *>(p->backend()); }
};

} // namespace

TEST_F(VoicePlayers, OnePlayerPerSourceAndOneSoundAtATime)
{
    VoiceMessagePlayer *a = registry.player(QStringLiteral("https://cdn.quorvi.test/a.aac"), 3);
    EXPECT_EQ(registry.player(QStringLiteral("https://cdn.quorvi.test/a.aac"), 9), a); // the first one's length
    EXPECT_EQ(a->lengthMs(), 3000);
    EXPECT_EQ(registry.player(QString(), 3), nullptr);
    VoiceMessagePlayer *b = registry.player(QStringLiteral("https://cdn.quorvi.test/b.aac"), 5);
    EXPECT_EQ(registry.count(), 2);

    a->play();
    EXPECT_EQ(a->stateName(), QStringLiteral("playing"));
    EXPECT_EQ(of(a)->calls, QStringList{QStringLiteral("start https://cdn.quorvi.test/a.aac")});
    spin(10);
    b->play();
    EXPECT_TRUE(waitUntil([&] { return a->state() == VoiceMessagePlayer::State::stop; }));
    EXPECT_EQ(a->positionMs(), 0);
    EXPECT_TRUE(b->isPlaying());

    // Pause and resume; a paused player is not stopped by another start.
    b->pause();
    EXPECT_EQ(b->stateName(), QStringLiteral("pause"));
    a->play();
    spin(20);
    EXPECT_EQ(b->stateName(), QStringLiteral("pause"));
    b->play();
    EXPECT_EQ(of(b)->calls.last(), QStringLiteral("resume"));
}

TEST_F(VoicePlayers, TheEndOfTheAudioAndSeeking)
{
    // A width of 1 s, the audio 1.9 s long: progress follows the audio,
    // playback is not cut at the whole second.
    VoiceMessagePlayer *p = registry.player(QStringLiteral("file:///tmp/chat_cache/x.aac"), 1);
    p->play();
    Q_EMIT of(p)->positionChanged(500);
    EXPECT_DOUBLE_EQ(p->progress(), 0.5);
    Q_EMIT of(p)->durationChanged(1900);
    EXPECT_EQ(p->lengthMs(), 1900);
    Q_EMIT of(p)->positionChanged(1200);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(of(p)->calls, QStringList{QStringLiteral("start file:///tmp/chat_cache/x.aac")});
    Q_EMIT of(p)->finished();
    EXPECT_EQ(p->stateName(), QStringLiteral("init"));
    EXPECT_EQ(p->positionMs(), 0);
    EXPECT_DOUBLE_EQ(p->progress(), 0);
    EXPECT_EQ(p->timeText(), QStringLiteral("00:01"));

    // Seeking pauses, follows the finger, then seeks and plays on.
    p->play();
    p->seekStart();
    EXPECT_EQ(p->stateName(), QStringLiteral("pause"));
    p->seekUpdate(950);
    Q_EMIT of(p)->positionChanged(100); // the audio's report while dragging does not move it
    EXPECT_EQ(p->positionMs(), 950);
    EXPECT_EQ(p->timeText(), QStringLiteral("00:00"));
    p->seekEnd(1500);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(of(p)->calls.contains(QStringLiteral("seek 1500")));
    EXPECT_FALSE(p->seeking());
}

TEST_F(VoicePlayers, AnUnknownLengthAndASourceThatCannotPlay)
{
    // A synced row's width of 0: no progress until the audio tells its length.
    VoiceMessagePlayer *p = registry.player(QStringLiteral("https://cdn.quorvi.test/synced.aac"), 0);
    p->play();
    Q_EMIT of(p)->positionChanged(700);
    EXPECT_DOUBLE_EQ(p->progress(), 0);
    Q_EMIT of(p)->durationChanged(1400);
    EXPECT_DOUBLE_EQ(p->progress(), 0.5);

    VoiceMessagePlayer *bad = registry.player(QStringLiteral("https://cdn.quorvi.test/broken.aac"), 4);
    bad->play();
    LogCapture log;
    Q_EMIT of(bad)->failed(QStringLiteral("invalid media"));
    EXPECT_EQ(bad->stateName(), QStringLiteral("init"));
    EXPECT_EQ(log.count(QStringLiteral("cannot be played")), 1);

    // The time text: the length at rest, the position while playing.
    const std::pair<qint64, const char *> times[] = {{0, "00:00"}, {999, "00:00"}, {61'000, "01:01"},
                                                     {3'660'000, "61:00"}};
    for (const auto &[ms, text] : times)
        EXPECT_EQ(voiceTimeText(ms), QString::fromLatin1(text)) << ms;
}
