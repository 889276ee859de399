#include "soundeffects.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSoundEffect>

#include <stdexcept>

using namespace quorvi;

namespace {

const QString trade = QString::fromLatin1(kTradeSoundAsset);
const QString cash = QString::fromLatin1(kCashSoundAsset);

// Whether Qt's sample loader thread still runs. It stops itself once a load
// is over and deletes the network manager it read with only as it stops, so
// a program ending before that leaves the manager, its reply and the thread's
// event data to LeakSanitizer (seen under load, after a file that is no
// sound). The thread carries its object name as its system name.
bool sampleLoaderRunning()
{
    const QStringList tasks =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QSampleCache"))
            return true;
    }
    return false;
}

// Restores the default reader (sounds on) after each test, and lets a load
// the test started finish before the next test or the program's end.
class SoundEffects : public ::testing::Test {
protected:
    void TearDown() override
    {
        setSoundEffectsEnabledReader(nullptr);
        EXPECT_TRUE(test::waitUntil([] { return !sampleLoaderRunning(); }))
            << "the sample loader thread stops after its loads";
    }
};

} // namespace

TEST_F(SoundEffects, SettingOffCreatesNoPlayer)
{
    const int before = soundEffectPlayerCount();
    int reads = 0;
    setSoundEffectsEnabledReader([&] {
        ++reads;
        return false;
    });
    playSoundEffect(QStringLiteral("assets/sound/trade.mp3"));
    playCashSound();
    EXPECT_EQ(reads, 2) << "the setting is read on every play";
    EXPECT_EQ(soundEffectPlayerCount(), before);
}

TEST_F(SoundEffects, OnePlayerPerAssetLoadedFromTheShippedWav)
{
    setSoundEffectsEnabledReader([] { return true; });
    playSoundEffect(trade);
    QSoundEffect *player = soundEffectPlayer(trade);
    ASSERT_NE(player, nullptr);
    playSoundEffect(trade);
    EXPECT_EQ(soundEffectPlayer(trade), player) << "playing again reuses the player";
    EXPECT_TRUE(player->source().toString().endsWith(QLatin1String("assets/sound/trade.wav")));
    ASSERT_TRUE(test::waitUntil([&] { return player->status() != QSoundEffect::Loading; }));
    EXPECT_EQ(player->status(), QSoundEffect::Ready) << "the shipped WAV loads";

    playCashSound();
    ASSERT_NE(soundEffectPlayer(cash), nullptr);
    EXPECT_NE(soundEffectPlayer(cash), player);
    EXPECT_TRUE(test::waitUntil([&] { return soundEffectPlayer(cash)->status() == QSoundEffect::Ready; }));
    playCashSound(); // a ready player restarts, with or without an audio device
    test::spin(20);
}

TEST_F(SoundEffects, MissingAssetAndFailingSettingAreSwallowed)
{
    const int before = soundEffectPlayerCount();
    playSoundEffect(QStringLiteral("assets/sound/missing.mp3"));
    playSoundEffect(QString());
    EXPECT_EQ(soundEffectPlayer(QStringLiteral("assets/sound/missing.mp3")), nullptr);
    EXPECT_EQ(soundEffectPlayerCount(), before);

    // A shipped file that is no sound: the player reports an error, and
    // later plays of it are dropped.
    const QString notASound = QStringLiteral("Quorvi/Core/qmldir");
    playSoundEffect(notASound);
    QSoundEffect *player = soundEffectPlayer(notASound);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return player->status() != QSoundEffect::Loading; }));
    EXPECT_EQ(player->status(), QSoundEffect::Error);
    playSoundEffect(notASound);
    EXPECT_FALSE(player->isPlaying());

    setSoundEffectsEnabledReader([]() -> bool { throw std::runtime_error("store unavailable"); });
    EXPECT_NO_THROW(playSoundEffect(trade));
}

