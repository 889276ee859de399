// The settings pages rendered for the sandbox's demo user at both window
// sizes in both themes (PNGs under <test-output>/account), and what they
// show and do: the workspace with its developer gate, the system settings
// and the language page from the stored choices, the switches while a
// change is under way, the password form across a change of layout, the
// security and about facts.
#include "../features/auth/authtesting.h"
#include "aboutinfocontroller.h"
#include "appnavigator.h"
#include "keyvaluestore.h"
#include "packageinfo.h"
#include "pagerender.h"
#include "profilesettingscontroller.h"
#include "screenadapter.h"
#include "securitysettingscontroller.h"
#include "sessionrecords.h"
#include "settingsdata.h"
#include "storekeys.h"
#include "systemsettingscontroller.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("account");

// Takes the bare name of a QML file, such as "AboutPage.qml", and gives its address among the
// settings pages built into the program's resources.
QUrl pageUrl(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/Account/settings/") + file);
}

// Signs the demo user in, then renders one page at a time into a shared renderer. The lookup
// helpers start from the renderer's current root item on every call, so after a second render they
// answer for the new page, and an item pointer kept from before must not be used again.
class SettingsRender : public AuthTest {
protected:
    void SetUp() override
    {
        AuthTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"));
        const sandbox::DemoUser *user =
            sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("demo@quorvi.test"));
        // The next line dereferences the user. A fatal failure here leaves SetUp, and GoogleTest
        // then skips the test body.
        ASSERT_TRUE(user);
        // Fills the user store from the demo user's login data. The name, the masked phone number
        // and the account label that the tests expect come from here.
        users->saveLoginInfo(LoginInfo::fromJson(user->loginInfoJson()));
    }

    // The default size repeats the numbers of kDesktop, which is declared after the class and so
    // can't be named here.
    static RenderOptions options(QVariantMap properties = {}, QSize size = {1280, 800})
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.properties = std::move(properties);
        o.settleMs = 120;
        return o;
    }
    // Renders at one size; false (with the errors) when the page fails or warns.
    bool renderAt(const QString &file, QSize size, const QVariantMap &properties = {})
    {
        // The order matters: the render runs first, and errors() is read only afterwards. A page
        // that gives an image but logs a warning still counts as failed.
        return !renderer.render(pageUrl(file), options(properties, size)).isNull() && renderer.errors().isEmpty();
    }
    // Gives null when the current page has no such item, which some tests use to check that a
    // layout leaves it out.
    QQuickItem *item(const QString &name) const { return findItem(renderer.rootItem(), name); }
    QVariant valueOf(const QString &name, const char *property) const
    {
        QQuickItem *found = item(name);
        return found ? found->property(property) : QVariant(QStringLiteral("(missing %1)").arg(name));
    }
    // Emits the item's signal by name rather than sending a mouse event, so neither the item's
    // position nor its enabled state is tested. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    void tap(const QString &name, const char *signal = "clicked")
    {
        QQuickItem *found = item(name);
        ASSERT_TRUE(found) << name.toStdString();
        ASSERT_TRUE(QMetaObject::invokeMethod(found, signal)) << name.toStdString();
    }
    QStringList texts() const { return visibleTexts(renderer.rootItem()); }

    // The controllers the pages are handed outlive the last render.
    std::unique_ptr<SystemSettingsController> system = std::make_unique<SystemSettingsController>();
    std::unique_ptr<SecuritySettingsController> security = std::make_unique<SecuritySettingsController>();
    // Declared after the controllers and therefore destroyed before them, since members go in
    // reverse order. Moving it above them would destroy the controllers while the last page may
    // still hold pointers to them.
    PageRenderer renderer;
};

// The two sizes stand for the two layouts, and many items have different names in each: the
// workspace has "section_system" on the phone but "tile_system" on the desktop.
const QSize kDesktop{1280, 800};
const QSize kPhone{393, 851};

} // namespace

TEST_F(SettingsRender, EveryPageInBothLayoutsAndThemes)
{
    // The QML engine calls this for objects it creates itself. This controller is made in C++, so
    // the test must call it, or the language page would get a controller that hasn't read the
    // stored values.
    system->componentComplete();
    struct Page {
        QString file, name;
        QVariantMap properties;
    };
    // The properties are what each page is handed when it is opened. The editors and pickers get
    // fixed sample values, while the language and password pages get the fixture's own
    // controllers.
    const QList<Page> pages{
        {"SettingsPage.qml", "settings", {}},
        {"SystemSettingsPage.qml", "system", {}},
        {"LanguageSettingsPage.qml", "language", {{"controller", QVariant::fromValue(system.get())}}},
        {"NoticeSettingsPage.qml", "notices", {}},
        {"SocialSettingsPage.qml", "social", {}},
        {"PersonalInfoPage.qml", "personal-info", {}},
        {"SecuritySettingsPage.qml", "security", {}},
        {"PasswordChangePage.qml", "password", {{"security", QVariant::fromValue(security.get())}}},
        {"AboutPage.qml", "about", {}},
        {"ProfileTextEditor.qml", "nickname-editor",
         {{"title", "Nickname"}, {"label", "Nickname"}, {"currentValue", "Demo Trader"}, {"editKind", "nickName"}}},
        {"ProfileOptionPicker.qml", "gender-picker",
         {{"title", "Gender"}, {"options", QStringList{"Male", "Female"}}, {"currentValue", "Female"}}},
        {"ProfilePhoneEditor.qml", "phone-editor", {{"title", "Phone"}, {"currentPhone", "+819012345678"}}},
        {"ProfileImageEditor.qml", "avatar-editor", {{"title", "Avatar"}, {"actionLabel", "Change"}}},
    };
    for (const Page &page : pages) {
        SCOPED_TRACE(page.file.toStdString());
        // Four images are expected: two window sizes times two themes.
        EXPECT_EQ(renderer.renderAll(pageUrl(page.file), kSubdir, page.name, options(page.properties)).size(), 4)
            << renderer.errorText().toStdString();
        // A second pass through renderAt, which also fails on warnings and reports the width at
        // which a page failed.
        for (QSize size : {kDesktop, kPhone})
            EXPECT_TRUE(renderAt(page.file, size, page.properties)) << size.width() << renderer.errorText().toStdString();
    }
}

TEST_F(SettingsRender, TheWorkspaceShowsTheAccountAndItsSections)
{
    ASSERT_TRUE(renderAt("SettingsPage.qml", kPhone)) << renderer.errorText().toStdString();
    EXPECT_TRUE(item("settingsTitleGate"));
    EXPECT_EQ(valueOf("headerName", "text").toString(), QStringLiteral("Demo Trader"));
    // The stored number is +819012345678. The first five characters and the last three stay, and
    // the five digits between them are shown as four stars.
    EXPECT_EQ(valueOf("headerContact", "text").toString(), QStringLiteral("+8190****678"));
    for (const char *section : {"system", "notices", "personalInfo", "security", "social", "about"})
        EXPECT_TRUE(item(QStringLiteral("section_") + QLatin1String(section))) << section;

    ASSERT_TRUE(renderAt("SettingsPage.qml", kDesktop)) << renderer.errorText().toStdString();
    // The title gate belongs to the phone layout only; the desktop must not have it.
    EXPECT_FALSE(item("settingsTitleGate"));
    for (const char *tile : {"personalInfo", "social", "security", "notices", "system", "about"})
        EXPECT_TRUE(item(QStringLiteral("tile_") + QLatin1String(tile))) << tile;
    EXPECT_TRUE(texts().contains(QStringLiteral("Settings Desk")));
    EXPECT_TRUE(texts().contains(QStringLiteral("+8190****678")));
}

TEST_F(SettingsRender, SystemSettingsShowAndWriteTheStoredChoices)
{
    // This is the store the app itself uses. The choices are written before the render because the
    // system settings read them when their page is completed.
    KeyValueStore &store = *locator().find<KeyValueStore>();
    app->setThemeMode(AppStateController::ThemeMode::light);
    writeSoundEffectsEnabled(store, false);
    writeMarketFlashIntensity(store, 0.7);
    users->writeUserValue(UserStoreKey::language, QStringLiteral("ja"));

    ASSERT_TRUE(renderAt("SystemSettingsPage.qml", kPhone)) << renderer.errorText().toStdString();
    EXPECT_EQ(valueOf("themeSwitch", "checked"), false);
    EXPECT_EQ(valueOf("soundSwitch", "checked"), false);
    EXPECT_EQ(valueOf("flashValue", "text").toString(), QStringLiteral("0.70"));
    EXPECT_DOUBLE_EQ(valueOf("flashSlider", "value").toDouble(), 0.7);
    EXPECT_EQ(valueOf("languageValue", "text").toString(), QStringLiteral("日本語"));
    // A row tap flips its value; so does the switch itself.
    tap("themeRow");
    EXPECT_EQ(valueOf("themeSwitch", "checked"), true);
    // Checks the store as well as the switch, so a flip that only changed the display would fail.
    EXPECT_EQ(store.readText(appStateStoreKeyText(AppStateStoreKey::themeMode)), QStringLiteral("dark"));
    tap("soundSwitch", "flipRequested");
    EXPECT_EQ(valueOf("soundSwitch", "checked"), true);
    EXPECT_EQ(readSoundEffectsEnabled(store), true);

    // The desktop side card shows the same values.
    ASSERT_TRUE(renderAt("SystemSettingsPage.qml", kDesktop)) << renderer.errorText().toStdString();
    // Several cards have a "statValue" inside, so the search starts at the card and not at the
    // page root. "Dark" is the result of the row tap made in the phone layout, read again by this
    // new render.
    EXPECT_EQ(findItem(item("themeStat"), QStringLiteral("statValue"))->property("text").toString(), QStringLiteral("Dark"));
    EXPECT_EQ(findItem(item("languageStat"), QStringLiteral("statValue"))->property("text").toString(), QStringLiteral("日本語"));
    EXPECT_EQ(valueOf("deskFlashValue", "text").toString(), QStringLiteral("0.70"));
    // The sound was switched on in the phone layout above, so this tap turns it off again.
    tap("deskSoundRow");
    EXPECT_EQ(valueOf("deskSoundSwitch", "checked"), false);
}

TEST_F(SettingsRender, RowTitlesKeepTheirWidthBesideLongValues)
{
    // Long values beside short titles, at the narrowest compact widths.
    users->writeUserValue(UserStoreKey::language, QStringLiteral("system")); // "Follow System"
    users->writeUserValue(UserStoreKey::description, QStringLiteral("A description far longer than any row has room for"));
    users->writeUserValue(UserStoreKey::nickName, QStringLiteral("A rather long nickname"));
    struct Page {
        QString file;
        QStringList rows;
    };
    const QList<Page> pages{
        {"SystemSettingsPage.qml", {"languageRow", "themeRow", "soundRow"}},
        {"PersonalInfoPage.qml", {"row_nickName", "row_description", "row_background", "row_gender", "row_email", "row_phone"}},
    };
    // The rows must be found by the same names at 393, 430 and 959 pixels, so all three widths
    // have to give the layout with rows.
    for (QSize size : {kPhone, QSize(430, 800), QSize(959, 800)}) {
        for (const Page &page : pages) {
            ASSERT_TRUE(renderAt(page.file, size)) << renderer.errorText().toStdString();
            for (const QString &row : page.rows) {
                SCOPED_TRACE((page.file + " " + row + " " + QString::number(size.width())).toStdString());
                // Each row has its own "rowTitle", so the lookup has to begin at the row being
                // checked.
                QQuickItem *title = findItem(item(row), QStringLiteral("rowTitle"));
                ASSERT_TRUE(title);
                // A QML Text sets "truncated" once its text is elided, which is how a title
                // squeezed by a long value shows up.
                EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
            }
        }
    }
}

TEST_F(SettingsRender, SectionPagesOnThePageStackShowTheirTitles)
{
    // As the app shows them: the workspace as a route, a section pushed over it.
    const QByteArray host = "import QtQuick\nimport Quorvi.Ui\nRouteHost { initialRoute: \"/settings\" }\n";
    ASSERT_FALSE(renderer.renderInline(host, options({}, kPhone)).isNull()) << renderer.errorText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return item("settingsPage") != nullptr; }));
    for (const char *file : {"SystemSettingsPage.qml", "SecuritySettingsPage.qml", "AboutPage.qml"}) {
        SCOPED_TRACE(file);
        // The returned id identifies the pushed page in the checks below; 0 means that nothing was
        // pushed.
        const int entry = AppNavigator::instance()->pushPage(pageUrl(QLatin1String(file)));
        ASSERT_NE(entry, 0);
        QQuickItem *title = nullptr;
        // The workspace stays on the stack below, so the page is picked by its entry id before its
        // title is looked up. Waiting for a width above 0 makes sure that the title has been laid
        // out. In the failure message, -1 means that no title was found.
        ASSERT_TRUE(waitUntil([&] {
            const QList<QQuickItem *> pages = renderer.rootItem()->findChildren<QQuickItem *>(QStringLiteral("routePage"));
            for (QQuickItem *page : pages)
                if (page->property("entryId").toInt() == entry)
                    title = findItem(page, QStringLiteral("settingsTitle"));
            return title && title->isVisible() && title->width() > 0;
        })) << (title ? title->width() : -1);
        EXPECT_FALSE(title->property("text").toString().isEmpty());
        // Closes the section so that the next one is again pushed directly over the workspace.
        AppNavigator::instance()->closeEntry(entry);
    }
}

TEST_F(SettingsRender, TheLanguagePageMarksTheChoiceAndStaysOpen)
{
    system->componentComplete();
    const QVariantMap properties{{"controller", QVariant::fromValue(system.get())}};
    ASSERT_TRUE(renderAt("LanguageSettingsPage.qml", kPhone, properties)) << renderer.errorText().toStdString();
    // Collects every marked option, so comparing with a list of one proves that the others are
    // unmarked. After the tap on Korean the result must be just "ko"; a leftover mark on another
    // option would add its code.
    const auto marked = [&] {
        QStringList codes;
        for (const char *code : {"system", "zh", "en", "ja", "ko"})
            if (valueOf(QStringLiteral("mark_") + QLatin1String(code), "selected").toBool())
                codes << QLatin1String(code);
        return codes;
    };
    EXPECT_EQ(marked(), QStringList{system->language()});
    for (const char *label : {"English", "日本語", "한국어", "繁体中文"})
        EXPECT_TRUE(texts().contains(QString::fromUtf8(label))) << label;
    tap("language_ko");
    EXPECT_EQ(system->language(), QStringLiteral("ko"));
    EXPECT_EQ(app->localeName(), QStringLiteral("ko_KR"));
    EXPECT_EQ(marked(), QStringList{"ko"});
    // The page is still there after the choice: selecting a language doesn't close it.
    EXPECT_TRUE(item("languageSettingsPage"));

    // The same controller is handed over again, so the desktop layout starts with Korean as the
    // current language.
    ASSERT_TRUE(renderAt("LanguageSettingsPage.qml", kDesktop, properties)) << renderer.errorText().toStdString();
    EXPECT_EQ(valueOf("deskLanguage_ko", "subtitle").toString(), QStringLiteral("Current language"));
    EXPECT_EQ(valueOf("deskLanguage_en", "subtitle").toString(), QStringLiteral("Tap to switch language"));
}

TEST_F(SettingsRender, SwitchesWaitWhileAChangeIsUnderWay)
{
    // Slows the answer down so that the checks after the tap run while the change is still
    // pending. It has to be set before the tap.
    sandbox().state<sandbox::SettingsSandbox>().socialDelayMs = stretchedMs(400);
    // The test and the page work with the same profile controller, so its busy state tells when
    // the page's request has ended.
    ProfileSettingsController *profile = findOrCreateProfileSettings();
    ASSERT_TRUE(renderAt("SocialSettingsPage.qml", kPhone)) << renderer.errorText().toStdString();
    // The starting value is remembered rather than assumed; the later checks only need it to be
    // flipped.
    const bool before = profile->addFriend();
    EXPECT_EQ(valueOf("switch_addFriend", "checked").toBool(), before);
    tap("switchRow_addFriend");
    // The new value shows at once, before the answer has arrived, while the other switches are
    // locked until then.
    EXPECT_EQ(valueOf("switch_addFriend", "checked").toBool(), !before);
    EXPECT_EQ(valueOf("switchRow_publicEmail", "enabled"), false);
    EXPECT_EQ(valueOf("switch_publicEmail", "enabled"), false);
    ASSERT_TRUE(waitUntil([&] { return !profile->socialBusy(); }));
    EXPECT_EQ(valueOf("switchRow_publicEmail", "enabled"), true);
    EXPECT_EQ(valueOf("switch_addFriend", "checked").toBool(), !before);
}

TEST_F(SettingsRender, ThePasswordFormKeepsItsInputAcrossLayouts)
{
    const QVariantMap properties{{"security", QVariant::fromValue(security.get())}};
    ASSERT_TRUE(renderAt("PasswordChangePage.qml", kDesktop, properties)) << renderer.errorText().toStdString();
    EXPECT_EQ(findItem(item("accountBox"), QStringLiteral("accountText"))->property("text").toString(),
              QStringLiteral("demo@quorvi.test"));
    // The form belongs to the page and is reached through the root item's "form" property. The
    // test types into it directly, and both layouts show its values.
    auto *form = renderer.rootItem()->property("form").value<PasswordChangeForm *>();
    ASSERT_TRUE(form);
    form->setCurrentPassword(QStringLiteral("Demo1234"));
    form->setNewPassword(QStringLiteral("short"));
    form->setCurrentVisible(true);
    // Every field shows its check from the first edit on.
    EXPECT_EQ(valueOf("currentPasswordField", "errorText").toString(), QString());
    EXPECT_EQ(valueOf("newPasswordField", "errorText").toString(), form->newError());
    EXPECT_EQ(valueOf("confirmationField", "errorText").toString(), form->confirmationError());
    EXPECT_NE(form->confirmationError(), QString());
    // An invalid form sends nothing.
    tap("submitPassword");
    // Runs the event loop for a moment, so that a change started later than the tap itself would
    // still be noticed.
    spin(50);
    EXPECT_FALSE(security->busy());

    // The window narrows: the compact form shows the same input.
    ScreenAdapter::instance()->setWindowSize(kPhone.width(), kPhone.height());
    // Gives the page time to switch layouts; the fields read next must be those of the compact
    // form.
    spin(100);
    EXPECT_EQ(valueOf("currentPasswordField", "text").toString(), QStringLiteral("Demo1234"));
    // Only the current password was made visible, and that choice too has to outlast the change of
    // layout.
    EXPECT_EQ(valueOf("currentPasswordField", "obscure"), false);
    EXPECT_EQ(valueOf("newPasswordField", "obscure"), true);
    EXPECT_EQ(valueOf("newPasswordField", "text").toString(), QStringLiteral("short"));
    EXPECT_EQ(valueOf("accountField", "text").toString(), QStringLiteral("demo@quorvi.test"));

    // A valid form goes to the controller; the button waits meanwhile.
    form->setNewPassword(QStringLiteral("Fresh5678"));
    form->setConfirmation(QStringLiteral("Fresh5678"));
    // The spy is connected before the tap, so the confirmation can't be missed.
    QSignalSpy confirmed(security.get(), &SecuritySettingsController::changeConfirmed);
    tap("submitPassword");
    // The controller is busy as soon as the tap returns, without waiting for the event loop.
    EXPECT_TRUE(security->busy());
    EXPECT_EQ(valueOf("submitPassword", "enabled"), false);
    ASSERT_TRUE(waitUntil([&] { return confirmed.count() == 1; }));
}

TEST_F(SettingsRender, SecurityAndAboutFacts)
{
    // The e-mail is removed, not stored as empty: the account label falls back to the mobile
    // number only when no e-mail is stored, and an empty one would be shown as it is.
    users->removeUserValue(userStoreKeyText(UserStoreKey::email));
    ASSERT_TRUE(renderAt("SecuritySettingsPage.qml", kDesktop)) << renderer.errorText().toStdString();
    EXPECT_EQ(findItem(item("accountBox"), QStringLiteral("accountText"))->property("text").toString(),
              QStringLiteral("+819012345678"));

    // Applied before the render, because the about page reads its facts once, when it opens.
    app->applyAppLocale(QLocale(QStringLiteral("ja_JP")));
    for (QSize size : {kPhone, kDesktop}) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(renderAt("AboutPage.qml", size)) << renderer.errorText().toStdString();
        // Both layouts number the facts alike and differ only in the prefix: 0 is the version, 1
        // the build number and 4 the app's language.
        const QString prefix = size == kPhone ? QStringLiteral("aboutValue_") : QStringLiteral("deskAboutValue_");
        EXPECT_EQ(valueOf(prefix + "0", "text").toString(), packageInfo().version);
        EXPECT_EQ(valueOf(prefix + "1", "text").toString(), packageInfo().buildNumber);
        EXPECT_EQ(valueOf(prefix + "4", "text").toString(), QStringLiteral("日本語 (ja_JP)"));
    }
    // Reads the desktop page, which is still loaded because kDesktop comes last in the loop.
    // Swapping the sizes would leave the phone layout here.
    EXPECT_EQ(findItem(item("appStat"), QStringLiteral("statValue"))->property("text").toString(), packageInfo().version);
}
