#pragma once

#include "appstatecontroller.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The device-level preferences of the system settings page: the app
// language (its choice opens the language page), the theme, the sound
// effects and the price-flash strength of quote rows. The theme, sound and
// flash values live in the app-state entries of the key-value store, which
// outlive the sign-in; the language in the session's "userInfo.language"
// and the app locale. Every change is written at once.
//
// The page makes it (QML); its start hook loads the five values once the
// object is complete, so every opening of the page reads them afresh.
class SystemSettingsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The chosen language's code: "system" or a language ("en", "ja", ...).
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    // Its translation key ("lang_followSystem", "English", ...).
    Q_PROPERTY(QString languageLabelKey READ languageLabelKey NOTIFY languageChanged)
    // The options of the language page, in order: {code, labelKey}.
    Q_PROPERTY(QVariantList languageOptions READ languageOptions CONSTANT)
    Q_PROPERTY(quorvi::AppStateController::ThemeMode themeMode READ themeMode NOTIFY themeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY themeChanged)
    Q_PROPERTY(bool soundEffects READ soundEffects NOTIFY soundEffectsChanged)
    Q_PROPERTY(double marketFlashIntensity READ marketFlashIntensity NOTIFY marketFlashIntensityChanged)

public:
    static constexpr double kFlashStep = 0.0001; // smaller changes of the slider write nothing

    explicit SystemSettingsController(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override { loadSystemSettings(); }
    // Theme from the app state, sound and flash from the store, language
    // from the session ("system" when none is stored).
    void loadSystemSettings();

    QString language() const { return m_language; }
    QString languageLabelKey() const;
    static QVariantList languageOptions();
    AppStateController::ThemeMode themeMode() const { return m_themeMode; }
    bool isDark() const { return m_isDark; }
    bool soundEffects() const { return m_soundEffects; }
    double marketFlashIntensity() const { return m_flash; }

    // dark for true, light for false; the page never chooses system.
    Q_INVOKABLE void setDarkTheme(bool dark);
    // Shows and stores the mode at once (every write, also of the same mode).
    void setThemeMode(AppStateController::ThemeMode mode);
    // Writes the setting (nothing for the value it has); off stops every
    // sound that still plays.
    Q_INVOKABLE void setSoundEffects(bool on);
    // Clamped to 0 .. 1; a change smaller than kFlashStep writes nothing.
    Q_INVOKABLE void setMarketFlashIntensity(double value);
    // Applies the language at once (a code without an option follows the
    // system) and sends the code as the profile's language, unawaited.
    Q_INVOKABLE void selectAppLanguage(const QString &code);

    // dark: true; light: false; system: whether the platform looks dark now.
    static bool isDarkThemeMode(AppStateController::ThemeMode mode);

Q_SIGNALS:
    void languageChanged();
    void themeChanged();
    void soundEffectsChanged();
    void marketFlashIntensityChanged();

private:
    QString m_language = QStringLiteral("en");
    AppStateController::ThemeMode m_themeMode = AppStateController::ThemeMode::system;
    bool m_isDark = false;
    bool m_soundEffects = true;
    double m_flash = 0.38;
};

// The language option of a code: the supported option of that name, or
// the system option when there is none.
LocaleType localeTypeByName(const QString &code);

} // namespace quorvi
