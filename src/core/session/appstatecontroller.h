#pragma once

#include "localetype.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace quorvi {

class KeyValueStore;
class UserStore;

// The app-wide state: theme mode, app locale, version text, the signed-in
// user id and the one switch of the signed-in state, isSignedIn.
//
// isSignedIn true registers the per-user services (session scope) and starts
// their first loads without waiting. isSignedIn false asks the route host to
// replace the page stack with "/login" at once and, 300 ms later, closes the
// chat database, removes the per-user services and clears the 53 session
// entries. A new sign-in within those 300 ms keeps its own services and
// token (the old clean-up runs before the new token is written).
//
// Registered once at start-up (app scope) and never removed. In QML it is
// the singleton AppStateController.
class AppStateController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
    // "system", "light" or "dark", for the theme.
    Q_PROPERTY(QString themeModeName READ themeModeName NOTIFY themeModeChanged)
    Q_PROPERTY(QLocale locale READ locale NOTIFY localeChanged)
    Q_PROPERTY(QString localeName READ localeName NOTIFY localeChanged)
    Q_PROPERTY(bool followsDeviceLocale READ followsDeviceLocale NOTIFY localeChanged)
    Q_PROPERTY(QString appVersion READ appVersion NOTIFY appVersionChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn WRITE setIsSignedIn NOTIFY isSignedInChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)

public:
    enum class ThemeMode { system, light, dark };
    Q_ENUM(ThemeMode)

    // Route the page stack is replaced with on sign-out.
    static constexpr const char *kLoginRoute = "/login";
    // Delay between the sign-out switch and the clean-up of the session.
    static constexpr int kSignOutCleanupMs = 300;

    // No default argument: Qt 6.4 would construct a second instance for QML
    // instead of calling create() when the class is default-constructible.
    explicit AppStateController(QObject *parent);
    ~AppStateController() override;

    // QML singleton: the registered instance (one is registered when missing).
    static AppStateController *create(QQmlEngine *, QJSEngine *);

    // Start hook: theme, locale, version; then DebugSettingsController
    // (which applies the stored API environment); then the stored session is
    // restored (once the key-value store's token entries are read, when that
    // read is still running); then isSignedIn is watched.
    void onInit();

    ThemeMode themeMode() const { return m_themeMode; }
    // Sets and stores the theme mode ("AppStateStoreKey.themeMode").
    void setThemeMode(ThemeMode mode);
    QString themeModeName() const { return themeModeName(m_themeMode); }
    static QString themeModeName(ThemeMode mode);

    QLocale locale() const { return m_locale; }
    QString localeName() const { return m_locale.name(); }
    // True while the language follows the device's.
    bool followsDeviceLocale() const { return m_followsDevice; }

    QString appVersion() const { return m_appVersion; }

    bool isSignedIn() const { return m_isSignedIn; }
    // The switch of the signed-in state; setting the current value does nothing.
    void setIsSignedIn(bool signedIn);

    // The signed-in user's id; set it before isSignedIn turns true. It keeps
    // its value after sign-out until the next sign-in sets a new one.
    QString userId() const { return m_userId; }
    void setUserId(const QString &userId);

    void loadStoredThemeMode();
    void loadStoredLocale();
    void loadAppVersion();
    // Restores a stored session: needs both "token.accessToken" and "userInfo.id".
    void restoreLoginState();
    void onLoginStateChanged(bool signedIn);

    // Sets the app locale. Following the device takes the device locale when
    // its language is supported (else en_US) and keeps that choice across
    // restarts; otherwise the given locale is stored.
    void applyAppLocale(const QLocale &locale, bool followDevice = false);
    // The same for a language choice by name ("system", "zh", "en", "ja", "ko").
    Q_INVOKABLE void applyLocaleTypeName(const QString &name);

    // True between the sign-out switch and its clean-up.
    bool isSignOutPending() const { return m_signOutPending; }
    // Runs a pending sign-out clean-up now (services, chat database and the
    // 53 entries). Called before a new token is saved.
    void finishPendingSignOut();

    // Hooks set by start-up: how a new locale reaches the UI (translations,
    // QQmlEngine::retranslate), and where the device locale comes from.
    void setLocaleApplier(std::function<void(const QLocale &)> applier);
    void setDeviceLocaleSource(std::function<QLocale()> source);

Q_SIGNALS:
    void themeModeChanged();
    void localeChanged();
    void appVersionChanged();
    void isSignedInChanged();
    void userIdChanged();
    // The route host replaces the whole page stack with route.
    void replaceRouteRequested(const QString &route);

private:
    KeyValueStore *store() const;
    UserStore *userStore() const;
    void setLocale(const QLocale &locale, bool followsDevice);
    void tearDownSession(bool clearEntries);

    ThemeMode m_themeMode = ThemeMode::system;
    QLocale m_locale = fallbackAppLocale();
    bool m_followsDevice = false;
    QString m_appVersion;
    bool m_isSignedIn = false;
    QString m_userId;
    bool m_watching = false;
    bool m_signOutPending = false;
    quint64 m_signOutGeneration = 0;
    std::function<void(const QLocale &)> m_localeApplier;
    std::function<QLocale()> m_deviceLocale;
};

// True when the id is the signed-in user's (an empty id never is, nor any
// id while nobody is signed in): the own-post, own-comment and own-profile
// checks of every module.
bool isSelfUserId(const QString &userId);

} // namespace quorvi
