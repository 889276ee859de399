/*
 * Loads theme, locale and version text at start, then carries the signed-in state along two paths:
 * sign-in registers the per-user services and starts their loads, sign-out marks the store, asks
 * for the login route and cleans up after a delay. Both setIsSignedIn and restoreLoginState lead
 * to onLoginStateChanged, which does that work. m_signOutPending says a clean-up is still owed,
 * and m_signOutGeneration tells a timer whether it belongs to the current sign-out. The user id
 * must be in place before the signed-in flag turns true. Both stores are looked up through the
 * locator at each use and may be missing.
 */
#include "appstatecontroller.h"

#include "applogger.h"
#include "buildsettings.h"
#include "debugsettingscontroller.h"
#include "keyvaluestore.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "timing.h"
#include "translationtable.h"
#include "userstore.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace quorvi {

AppStateController::AppStateController(QObject *parent)
    : QObject(parent),
      m_localeApplier([](const QLocale &locale) {
          QLocale::setDefault(locale);
          applyTranslationLocale(nullptr, locale);
      }),
      m_deviceLocale([] { return QLocale::system(); })
{
}

AppStateController::~AppStateController() = default;

// When put() has to register a new instance, it runs onInit before it returns, so QML receives a
// controller whose theme and locale are already loaded.
AppStateController *AppStateController::create(QQmlEngine *, QJSEngine *)
{
    auto *controller = locator().find<AppStateController>();
    if (!controller)
        controller = locator().put(new AppStateController(nullptr));
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

KeyValueStore *AppStateController::store() const
{
    return locator().find<KeyValueStore>();
}

UserStore *AppStateController::userStore() const
{
    return locator().find<UserStore>();
}

void AppStateController::onInit()
{
    loadStoredThemeMode();
    loadStoredLocale();
    loadAppVersion();
    // The stored API environment is applied before the session is restored,
    // so that no request of a restored development session reaches production.
    locator().put(new DebugSettingsController(nullptr), Registration{{}, true, Scope::App});
    // At start-up the store may still be reading its token entries (the
    // first page shows meanwhile): the session is restored once they are in.
    KeyValueStore *kv = store();
    if (kv && kv->credentialsPending()) {
        // m_watching is already true while this read is pending, so a sign-in made meanwhile has
        // run in full; the check keeps the stored session from being restored over it.
        connect(kv, &KeyValueStore::credentialsRead, this, [this] {
            if (!m_isSignedIn)
                restoreLoginState();
        }, Qt::SingleShotConnection);
    } else {
        restoreLoginState();
    }
    // Until this is set, setIsSignedIn changes the flag and emits but starts no services.
    // restoreLoginState does not depend on it, as it calls onLoginStateChanged itself.
    m_watching = true;
}

QString AppStateController::themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::system:
        return QStringLiteral("system");
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    }
    return {};
}

void AppStateController::setThemeMode(ThemeMode mode)
{
    // Written even when the mode is unchanged: with nothing stored the loaded mode is dark, and
    // choosing dark then still has to leave an entry.
    if (auto *s = store())
        s->setValue(appStateStoreKeyText(AppStateStoreKey::themeMode), themeModeName(mode));
    if (m_themeMode == mode)
        return;
    m_themeMode = mode;
    Q_EMIT themeModeChanged();
}

void AppStateController::loadStoredThemeMode()
{
    // An absent or unknown name matches none of the modes and leaves dark. The member starts as
    // system, so a first load with nothing stored emits the change.
    ThemeMode mode = ThemeMode::dark;
    if (auto *s = store()) {
        const QString name = s->readText(appStateStoreKeyText(AppStateStoreKey::themeMode)).value_or(QString());
        for (ThemeMode m : {ThemeMode::system, ThemeMode::light, ThemeMode::dark})
            if (name == themeModeName(m))
                mode = m;
    }
    if (m_themeMode != mode) {
        m_themeMode = mode;
        Q_EMIT themeModeChanged();
    }
}

void AppStateController::loadStoredLocale()
{
    auto *s = store();
    // The follow-device flag wins over a stored locale. The fallback passed here is a placeholder,
    // since applyAppLocale replaces it with the device's locale.
    if (s && s->readBool(QString::fromLatin1(kLocaleFollowsDeviceKey)).value_or(false)) {
        applyAppLocale(fallbackAppLocale(), true);
        return;
    }
    QLocale locale = fallbackAppLocale();
    if (s) {
        if (const auto text = s->readText(appStateStoreKeyText(AppStateStoreKey::locale))) {
            const QStringList parts = text->split(QLatin1Char('_'));
            // Keeps at most the first two parts: "zh_Hans_CN" becomes "zh_Hans", while "ja" stays
            // "ja". split() yields at least one part, so at(0) exists.
            const QLocale stored(parts.size() >= 2 ? parts.at(0) + QLatin1Char('_') + parts.at(1) : parts.at(0));
            if (stored.language() == QLocale::C || stored.language() == QLocale::AnyLanguage)
                qCWarning(lcCore).noquote() << "app state: stored locale" << *text << "is unknown; using en_US";
            else
                locale = stored;
        }
    }
    // Loading goes through the same path as a choice, so the result is written back and an unknown
    // stored text is replaced by the fallback.
    applyAppLocale(locale, false);
}

void AppStateController::loadAppVersion()
{
    const QString version = QString::fromLatin1(build::appVersion);
    const QString text = QStringLiteral(" ") + version;
    if (m_appVersion != text) {
        m_appVersion = text;
        Q_EMIT appVersionChanged();
    }
}

// Keeps the two store entries exclusive: following the device removes the locale and sets the
// flag, a fixed locale does the reverse. With followDevice set, the locale argument has no effect.
void AppStateController::applyAppLocale(const QLocale &locale, bool followDevice)
{
    auto *s = store();
    auto *users = userStore();
    QLocale next = locale;
    if (followDevice) {
        if (s) {
            s->remove(appStateStoreKeyText(AppStateStoreKey::locale));
            s->setValue(QString::fromLatin1(kLocaleFollowsDeviceKey), true);
        }
        const QLocale device = m_deviceLocale();
        // Only the language part decides: "ja_JP" gives "ja", and when that is in the list the
        // full device locale is used, region included.
        const QString language = device.name().section(QLatin1Char('_'), 0, 0);
        next = supportedLanguageList().contains(language) ? device : fallbackAppLocale();
        if (users)
            users->writeUserValue(UserStoreKey::language, QStringLiteral("system"));
    } else {
        if (s) {
            s->setValue(appStateStoreKeyText(AppStateStoreKey::locale), localeStoreText(locale));
            s->remove(QString::fromLatin1(kLocaleFollowsDeviceKey));
        }
        if (users)
            users->writeUserValue(UserStoreKey::language, locale.name().section(QLatin1Char('_'), 0, 0));
    }
    setLocale(next, followDevice);
}

void AppStateController::applyLocaleTypeName(const QString &name)
{
    const auto type = supportedLocaleTypesByName(name);
    if (!type) {
        qCWarning(lcCore).noquote() << "app state: unknown language choice" << name;
        return;
    }
    applyAppLocale(localeTypeLocale(*type), *type == LocaleType::system);
}

void AppStateController::setLocale(const QLocale &locale, bool followsDevice)
{
    const bool changed = m_locale != locale || m_followsDevice != followsDevice;
    m_locale = locale;
    m_followsDevice = followsDevice;
    // Runs even when nothing changed, because at start the loaded locale may equal the member's
    // initial value and still has to be installed. It comes before the signal so that handlers
    // find the new locale applied.
    if (m_localeApplier)
        m_localeApplier(locale);
    if (changed)
        Q_EMIT localeChanged();
}

void AppStateController::setLocaleApplier(std::function<void(const QLocale &)> applier)
{
    m_localeApplier = std::move(applier);
}

// The source must be callable, since applyAppLocale calls it without a check. It takes effect at
// the next choice that follows the device.
void AppStateController::setDeviceLocaleSource(std::function<QLocale()> source)
{
    m_deviceLocale = std::move(source);
}

void AppStateController::setUserId(const QString &userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    Q_EMIT userIdChanged();
}

// Sets the flag directly instead of through setIsSignedIn, which would skip onLoginStateChanged
// while onInit has not yet set m_watching.
void AppStateController::restoreLoginState()
{
    auto *users = userStore();
    if (!users)
        return;
    if (users->store()->hadUnfinishedSignOut()) {
        // The last run signed out but did not finish: that session stays over.
        users->clearUserValues();
        return;
    }
    const QString id = users->storedUserId();
    if (id.isEmpty() || users->accessToken().isEmpty()) {
        if (!id.isEmpty() || !users->accessToken().isEmpty())
            qCInfo(lcCore) << "app state: stored session is incomplete; not restored";
        return;
    }
    // The id goes first: handlers of isSignedInChanged may read it, and registerSessionServices
    // receives it.
    setUserId(id);
    m_isSignedIn = true;
    Q_EMIT isSignedInChanged();
    onLoginStateChanged(true);
}

void AppStateController::setIsSignedIn(bool signedIn)
{
    if (m_isSignedIn == signedIn)
        return;
    if (signedIn && m_userId.isEmpty()) {
        // A per-user database needs the user; take the stored id if there is one.
        if (auto *users = userStore())
            setUserId(users->storedUserId());
        if (m_userId.isEmpty()) {
            qCWarning(lcCore) << "app state: sign-in without a user id refused";
            return;
        }
    }
    m_isSignedIn = signedIn;
    Q_EMIT isSignedInChanged();
    if (m_watching)
        onLoginStateChanged(signedIn);
}

void AppStateController::onLoginStateChanged(bool signedIn)
{
    if (signedIn) {
        if (m_signOutPending) {
            // Signed in again before the old clean-up ran: remove the old
            // services now so that the new ones are registered, but keep the
            // entries, which the new sign-in has already written.
            tearDownSession(false);
        }
        qCInfo(lcCore) << "app state: signed in; starting the per-user services";
        registerSessionServices(m_userId);
        startSessionLoads();
        return;
    }

    // Marked in the file at once: should the clean-up below never run (the
    // app killed) or its token removal not get through, the next start
    // restores nothing.
    if (auto *users = userStore())
        users->store()->markSignOutPending();
    m_signOutPending = true;
    // Ties the timer to this sign-out. Sign out at 0 ms (generation 1), in at 100 ms (the teardown
    // makes it 2), out again at 200 ms (3): the first timer fires at 300 ms with 1 and does
    // nothing, the second cleans up at 500 ms. Without the number the second clean-up would come
    // 200 ms early.
    const quint64 generation = ++m_signOutGeneration;
    Q_EMIT replaceRouteRequested(QString::fromLatin1(kLoginRoute));
    timing::singleShot(timing::Ms(kSignOutCleanupMs), this, [this, generation] {
        if (generation == m_signOutGeneration && m_signOutPending)
            finishPendingSignOut();
    });
}

void AppStateController::finishPendingSignOut()
{
    if (!m_signOutPending)
        return;
    // The flag can already be true here if a handler of isSignedInChanged calls this during a new
    // sign-in, before onLoginStateChanged has run; the entries then belong to the new session and
    // are kept.
    tearDownSession(!m_isSignedIn);
}

void AppStateController::tearDownSession(bool clearEntries)
{
    // Both are updated before any service is removed, so a nested finishPendingSignOut returns at
    // once and a timer still running finds its generation outdated.
    m_signOutPending = false;
    ++m_signOutGeneration;
    removeSessionServices();
    if (clearEntries) {
        if (auto *users = userStore())
            users->clearUserValues();
    }
    qCInfo(lcCore) << "app state: session cleaned up" << (clearEntries ? "" : "(entries kept for the new sign-in)");
}

bool isSelfUserId(const QString &userId)
{
    // The controller's own id is empty before the first sign-in, so without this check an empty id
    // would count as a match.
    if (userId.isEmpty())
        return false;
    auto *app = locator().find<AppStateController>();
    return app && app->userId() == userId;
}

} // namespace quorvi
