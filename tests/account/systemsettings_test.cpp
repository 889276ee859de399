// The device-level settings: what the system settings read from the store,
// what each change writes (and what it does not), the language choice with
// its profile request, that every choice survives a restart, and the about
// page's facts and language labels.
#include "aboutinfocontroller.h"
#include "keyvaluestore.h"
#include "localetype.h"
#include "packageinfo.h"
#include "profilesettingscontroller.h"
#include "sandboxfixture.h"
#include "storekeys.h"
#include "systemsettingscontroller.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kUpdateProfile = sandbox::appPath(QStringLiteral("/app-api/v1/setting/update-profile"));

QString key(AppStateStoreKey k)
{
    return appStateStoreKeyText(k);
}

class SystemSettingsTest : public SandboxTest {
protected:
    KeyValueStore &store() { return *locator().find<KeyValueStore>(); }

    // A controller as the page makes it: the values are read when it is complete.
    std::unique_ptr<SystemSettingsController> openPage()
    {
        auto c = std::make_unique<SystemSettingsController>();
        c->classBegin();
        c->componentComplete();
        return c;
    }

    // The app starts again on the same file: a new store, session store and
    // app state read what the last run wrote.
    void restart()
    {
        const QString path = store().filePath();
        store().flush();
        locator().remove<AppStateController>({}, true);
        locator().remove<UserStore>({}, true);
        locator().remove<KeyValueStore>({}, true);
        auto *reopened = new KeyValueStore(std::make_shared<MemoryCredentialStore>(), path);
        runTask(reopened->open());
        locator().put(reopened, Registration{{}, true, Scope::App});
        users = locator().put(new UserStore(reopened), Registration{{}, true, Scope::App});
        app = locator().put(new AppStateController(nullptr));
        app->setDeviceLocaleSource([] { return QLocale(QStringLiteral("ko_KR")); });
        app->loadStoredThemeMode();
        app->loadStoredLocale();
    }
};

} // namespace

TEST_F(SystemSettingsTest, ReadsTheStoredValuesOrTheDefaults)
{
    struct Case {
        const char *name;
        QJsonValue theme, sound, flash, language; // undefined: nothing stored
        AppStateController::ThemeMode themeMode;
        bool isDark, soundEffects;
        double flashValue;
        QString languageCode, languageLabel;
    };
    using Mode = AppStateController::ThemeMode;
    const QJsonValue none(QJsonValue::Undefined);
    const QList<Case> cases{
        {"fresh installation", none, none, none, none, Mode::dark, true, true, 0.38, "system", "lang_followSystem"},
        {"light, silent, integer flash", "light", false, 1, "ja", Mode::light, false, false, 1.0, "ja", "日本語"},
        {"unknown mode, text flash", "sepia", true, "strong", "ko", Mode::dark, true, true, 0.38, "ko", "한국어"},
        {"flash above the range", "dark", true, 2.5, "en", Mode::dark, true, true, 1.0, "en", "English"},
        {"flash below the range", "dark", true, -0.2, "zh", Mode::dark, true, true, 0.0, "zh", "繁体中文"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto put = [&](const QString &k, const QJsonValue &v) {
            if (v.isUndefined())
                store().remove(k);
            else
                store().setValue(k, v);
        };
        put(key(AppStateStoreKey::themeMode), c.theme);
        put(key(AppStateStoreKey::soundEffects), c.sound);
        put(key(AppStateStoreKey::marketFlashIntensity), c.flash);
        if (c.language.isUndefined())
            users->removeUserValue(userStoreKeyText(UserStoreKey::language));
        else
            users->writeUserValue(UserStoreKey::language, c.language.toString());
        app->loadStoredThemeMode();

        auto page = openPage();
        EXPECT_EQ(page->themeMode(), c.themeMode);
        EXPECT_EQ(page->isDark(), c.isDark);
        EXPECT_EQ(page->soundEffects(), c.soundEffects);
        EXPECT_DOUBLE_EQ(page->marketFlashIntensity(), c.flashValue);
        EXPECT_EQ(page->language(), c.languageCode);
        EXPECT_EQ(page->languageLabelKey(), c.languageLabel);
        // The sound player and the quote rows read the same values.
        EXPECT_EQ(readSoundEffectsEnabled(store()), c.soundEffects);
        EXPECT_DOUBLE_EQ(readMarketFlashIntensity(store()), c.flashValue);
    }
}

TEST_F(SystemSettingsTest, WritesEveryChangeAndNothingForTheSameValue)
{
    auto page = openPage();
    const QString theme = key(AppStateStoreKey::themeMode);
    const QString sound = key(AppStateStoreKey::soundEffects);
    const QString flash = key(AppStateStoreKey::marketFlashIntensity);

    // The theme: light and dark, never system; the app follows at once.
    page->setDarkTheme(false);
    EXPECT_EQ(store().readText(theme), QStringLiteral("light"));
    EXPECT_EQ(app->themeMode(), AppStateController::ThemeMode::light);
    EXPECT_FALSE(page->isDark());
    // Every theme change writes, also to the mode the app already has.
    store().remove(theme);
    page->setDarkTheme(false);
    EXPECT_EQ(store().readText(theme), QStringLiteral("light"));
    page->setDarkTheme(true);
    EXPECT_EQ(store().readText(theme), QStringLiteral("dark"));
    EXPECT_TRUE(page->isDark());

    // Sound: the value it has writes nothing; a change writes.
    ASSERT_TRUE(page->soundEffects());
    page->setSoundEffects(true);
    EXPECT_FALSE(store().contains(sound));
    page->setSoundEffects(false);
    EXPECT_EQ(store().readBool(sound), false);
    EXPECT_FALSE(page->soundEffects());

    // Flash: clamped; a change below the step writes nothing.
    page->setMarketFlashIntensity(0.38 + SystemSettingsController::kFlashStep / 2);
    EXPECT_FALSE(store().contains(flash));
    page->setMarketFlashIntensity(0.55);
    EXPECT_DOUBLE_EQ(*store().readNumber(flash), 0.55);
    page->setMarketFlashIntensity(1.7);
    EXPECT_DOUBLE_EQ(*store().readNumber(flash), 1.0);
    EXPECT_DOUBLE_EQ(page->marketFlashIntensity(), 1.0);
    page->setMarketFlashIntensity(-3);
    EXPECT_DOUBLE_EQ(*store().readNumber(flash), 0.0);
}

TEST_F(SystemSettingsTest, ALanguageAppliesAtOnceAndGoesToTheProfile)
{
    signInAs(QStringLiteral("demo@quorvi.test"));
    ProfileSettingsController *profile = findOrCreateProfileSettings();
    auto page = openPage();

    struct Case {
        QString chosen;     // what the page hands over
        QString shownCode;  // the option that becomes current
        QString localeName; // the app's locale afterwards
    };
    app->setDeviceLocaleSource([] { return QLocale(QStringLiteral("ja_JP")); });
    const QList<Case> cases{
        {"ko", "ko", "ko_KR"},
        {"system", "system", "ja_JP"}, // the device's language, supported
        {"en", "en", "en_US"},
        {"xx", "system", "ja_JP"},     // no such option: the system's, while "xx" is sent
    };
    int requests = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        page->selectAppLanguage(c.chosen);
        EXPECT_EQ(page->language(), c.shownCode);
        EXPECT_EQ(app->localeName(), c.localeName);
        EXPECT_EQ(profile->language(), c.shownCode);
        ++requests;
        ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kUpdateProfile) == requests; }));
        const QJsonObject body = sandbox().lastRequestTo(kUpdateProfile)->json();
        EXPECT_EQ(body.keys(), (QStringList{"avatar", "bgImg", "description", "gender", "language", "nickname"}));
        EXPECT_EQ(body.value("language").toString(), c.chosen);
        for (const char *other : {"avatar", "bgImg", "description", "gender", "nickname"})
            EXPECT_TRUE(body.value(QLatin1String(other)).isNull()) << other;
    }
    // The same option again runs again.
    page->selectAppLanguage(QStringLiteral("en"));
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kUpdateProfile) == requests + 1; }));
    page->selectAppLanguage(QStringLiteral("en"));
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kUpdateProfile) == requests + 2; }));

    // A refused request changes nothing here: the language stays.
    sandbox().setReply(kUpdateProfile, sandbox::Reply::businessError(500, QStringLiteral("no")));
    page->selectAppLanguage(QStringLiteral("ja"));
    ASSERT_TRUE(waitUntil([&] { return toasts.count() == 1; }));
    EXPECT_EQ(page->language(), QStringLiteral("ja"));
    EXPECT_EQ(app->localeName(), QStringLiteral("ja_JP"));
}

TEST_F(SystemSettingsTest, ChoicesSurviveARestart)
{
    {
        auto page = openPage();
        page->setDarkTheme(false);
        page->setSoundEffects(false);
        page->setMarketFlashIntensity(0.72);
        page->selectAppLanguage(QStringLiteral("zh"));
    }
    restart();
    {
        auto page = openPage();
        EXPECT_EQ(page->themeMode(), AppStateController::ThemeMode::light);
        EXPECT_FALSE(page->soundEffects());
        EXPECT_DOUBLE_EQ(page->marketFlashIntensity(), 0.72);
        EXPECT_EQ(page->language(), QStringLiteral("zh"));
        EXPECT_EQ(app->localeName(), QStringLiteral("zh_CN"));
        // Following the system is kept as a choice, not as the language it gave.
        page->selectAppLanguage(QStringLiteral("system"));
        page->setDarkTheme(true);
    }
    restart();
    auto page = openPage();
    EXPECT_EQ(page->language(), QStringLiteral("system"));
    EXPECT_TRUE(app->followsDeviceLocale());
    EXPECT_EQ(app->localeName(), QStringLiteral("ko_KR")); // this run's device
    EXPECT_EQ(page->themeMode(), AppStateController::ThemeMode::dark);
}

TEST(AboutInfo, LanguageLabels)
{
    const QList<std::pair<QString, QString>> cases{
        {"en_US", "English (en_US)"},
        {"zh_CN", "繁體中文 (zh_CN)"},
        {"zh-Hant-TW", "繁體中文 (zh_TW)"},
        {"ja_JP", "日本語 (ja_JP)"},
        {"ko", "한국어 (ko)"},
        {"fr_FR", "fr (fr_FR)"},
        {"iw_IL", "he (he_IL)"},
        {"my_BU", "my (my_MM)"},
        {" de ", "de (de)"},
        {"", "--"},
        {"_US", "--"},
    };
    for (const auto &[tag, label] : cases)
        EXPECT_EQ(formatLocaleLabel(tag), label) << tag.toStdString();
}

TEST_F(SystemSettingsTest, AboutFactsAreReadWhenThePageOpens)
{
    app->applyAppLocale(QLocale(QStringLiteral("ja_JP")));
    AboutInfoController info;
    EXPECT_EQ(info.appVersion(), QStringLiteral("--"));
    EXPECT_EQ(info.appLanguage(), QStringLiteral("--"));
    info.componentComplete();
    EXPECT_EQ(info.appVersion(), packageInfo().version);
    EXPECT_EQ(info.buildNumber(), packageInfo().buildNumber);
    EXPECT_NE(info.deviceModel(), QStringLiteral("--"));
    EXPECT_EQ(info.appLanguage(), QStringLiteral("日本語 (ja_JP)"));
    EXPECT_EQ(info.systemLanguage(), formatLocaleLabel(preferredSystemLanguageTag()));

    // A language change while the page is open shows at its next opening.
    app->applyAppLocale(QLocale(QStringLiteral("ko_KR")));
    EXPECT_EQ(info.appLanguage(), QStringLiteral("日本語 (ja_JP)"));
    AboutInfoController reopened;
    reopened.componentComplete();
    EXPECT_EQ(reopened.appLanguage(), QStringLiteral("한국어 (ko_KR)"));
}
