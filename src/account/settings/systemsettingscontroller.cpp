/*
 * Loads the device preferences into members for the page and passes each change on to the services
 * that apply or store it. The setters update the member and emit its signal before they write to
 * the store or the app state, while selectAppLanguage applies the locale first. Services are
 * looked up on each call, and one that is not found is skipped, so the page's own values still
 * change.
 */
#include "systemsettingscontroller.h"

#include "apiprovider.h"
#include "keyvaluestore.h"
#include "localetype.h"
#include "profileapi.h"
#include "profilesettingscontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "soundeffects.h"
#include "storekeys.h"
#include "themecontroller.h"
#include "userstore.h"

#include <algorithm>
#include <cmath>

#include <QVariantMap>

namespace quorvi {

LocaleType localeTypeByName(const QString &code)
{
    return supportedLocaleTypesByName(code).value_or(LocaleType::system);
}

SystemSettingsController::SystemSettingsController(QObject *parent) : QObject(parent) {}

void SystemSettingsController::loadSystemSettings()
{
    // Without an app state or a store, the theme, sound and flash members keep the values they
    // had; the language alone falls back to "system".
    if (auto *app = locator().find<AppStateController>())
        m_themeMode = app->themeMode();
    m_isDark = isDarkThemeMode(m_themeMode);
    if (auto *store = locator().find<KeyValueStore>()) {
        m_soundEffects = readSoundEffectsEnabled(*store);
        m_flash = readMarketFlashIntensity(*store);
    }
    if (auto *users = locator().find<UserStore>())
        m_language = users->readUserValue<QString>(UserStoreKey::language).value_or(QStringLiteral("system"));
    else
        m_language = QStringLiteral("system");
    // The signals come after all members are set, so a handler that reads several properties sees
    // one consistent load. They are sent even when nothing changed.
    Q_EMIT themeChanged();
    Q_EMIT soundEffectsChanged();
    Q_EMIT marketFlashIntensityChanged();
    Q_EMIT languageChanged();
}

QString SystemSettingsController::languageLabelKey() const
{
    return localeTypeLabel(localeTypeByName(m_language));
}

QVariantList SystemSettingsController::languageOptions()
{
    QVariantList options;
    for (const LocaleTypeInfo &info : localeTypes())
        options.append(QVariantMap{{QStringLiteral("code"), localeTypeName(info.type)},
                                   {QStringLiteral("labelKey"), localeTypeLabel(info.type)}});
    return options;
}

bool SystemSettingsController::isDarkThemeMode(AppStateController::ThemeMode mode)
{
    switch (mode) {
    case AppStateController::ThemeMode::dark:
        return true;
    case AppStateController::ThemeMode::light:
        return false;
    case AppStateController::ThemeMode::system:
        break;
    }
    // The system mode leaves the switch and takes the brightness of this moment, so the same mode
    // can give a different answer later.
    return ThemeController::instance()->brightnessFor(QStringLiteral("system")) == Brightness::Dark;
}

void SystemSettingsController::setDarkTheme(bool dark)
{
    setThemeMode(dark ? AppStateController::ThemeMode::dark : AppStateController::ThemeMode::light);
}

void SystemSettingsController::setThemeMode(AppStateController::ThemeMode mode)
{
    // There is no early return for an equal mode: m_isDark is worked out again, which matters for
    // system, and the app state gets the mode again.
    m_themeMode = mode;
    m_isDark = isDarkThemeMode(mode);
    Q_EMIT themeChanged();
    // The app root follows the app state's mode at once; the app state stores it.
    if (auto *app = locator().find<AppStateController>())
        app->setThemeMode(mode);
}

void SystemSettingsController::setSoundEffects(bool on)
{
    if (on == m_soundEffects)
        return;
    m_soundEffects = on;
    Q_EMIT soundEffectsChanged();
    if (auto *store = locator().find<KeyValueStore>())
        writeSoundEffectsEnabled(*store, on);
    if (!on)
        stopAllSoundEffects();
}

void SystemSettingsController::setMarketFlashIntensity(double value)
{
    // std::clamp would let NaN through because its comparisons are false, so non-finite input
    // becomes 0 first. Infinity therefore gives 0, while 1.7 gives 1.
    const double v = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 1.0);
    // A skipped value leaves m_flash alone, so small steps add up. From 0.38, a move to 0.38005 is
    // dropped, but a further one to 0.38012 is written.
    if (std::abs(m_flash - v) < kFlashStep)
        return;
    m_flash = v;
    Q_EMIT marketFlashIntensityChanged();
    if (auto *store = locator().find<KeyValueStore>())
        writeMarketFlashIntensity(*store, v);
}

void SystemSettingsController::selectAppLanguage(const QString &code)
{
    const LocaleType option = localeTypeByName(code);
    if (auto *app = locator().find<AppStateController>())
        app->applyAppLocale(localeTypeLocale(option), option == LocaleType::system);
    const QString chosen = localeTypeName(option);
    // Choosing the current language again skips only this signal; the locale, the session's
    // profile and the request are still handled.
    if (chosen != m_language) {
        m_language = chosen;
        Q_EMIT languageChanged();
    }
    // The session's profile (the workspace's language tile) follows at once.
    if (auto *profile = locator().find<ProfileSettingsController>())
        profile->setLanguage(chosen);
    // The profile's language is the code as chosen; the answer is not read.
    ProfileUpdateRequest request;
    // For a code without an option, m_language holds the system option's name while the request
    // carries the code as passed in.
    request.language = code;
    // The body is a parameter and not a capture because the lambda object is gone once this method
    // returns, while a suspended coroutine keeps its parameters in its own frame.
    const auto send = [](ProfileUpdateRequest body) -> QCoro::Task<> {
        auto sending = updateProfile(apiProvider(), body);
        co_await std::move(sending);
    };
    startInBackground(send(request), QStringLiteral("profile language"));
}

} // namespace quorvi
