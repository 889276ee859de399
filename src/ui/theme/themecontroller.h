/*
 * Holds the app's theme in one object for C++ and QML and lets QML bindings follow its changes.
 * Two states stand side by side: the target, which changes at once and decides isDarkTheme, and
 * the current theme, which the colour and text accessors read and which reaches the target in
 * steps. Setting a mode leads to applyMode, which may replace the target, and from there to
 * showBlend, which writes the current theme and emits the signal those accessors share. They keep
 * no copies of their own, so one emission refreshes them together.
 */
#pragma once

#include "appthemedata.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "sharedsingleton.h"

class QQmlEngine;
class QJSEngine;
// Used only through a pointer here, so the source file alone needs the full type.
class QVariantAnimation;

namespace quorvi {

// The active theme of the app, as the QML singleton Theme.
//
// It follows the theme mode ("system", "light" or "dark"; anything else is
// dark) and animates every colour over 200 ms when the brightness changes
// (the first mode set, at start, shows at once).
//
// QML, after `import Quorvi`:
//   colour roles      Theme.scheme.primary, Theme.scheme.outlineVariant, ...
//   app colours       Theme.appColors.rise, Theme.appColors.canvas, ...
//   accessors         Theme.primaryColor, Theme.onSurfaceColor, Theme.outlineColor,
//                     Theme.appCanvasColor, Theme.appGoldColor, Theme.appDeepInkColor, ...
//   text styles       Theme.titleMediumStyle, Theme.bodySmallStyle, ... (AppText applies one)
//                     Theme.textTheme.displayLarge (all 15 roles)
//   opacity           Theme.alpha(Theme.primaryColor, 12)   (x % of 255 on the RGB)
//   components        Theme.components.card.radius, Theme.components.input.fill, ...
//   brightness        Theme.isDarkTheme
//   fonts             Theme.fontFamily ("Inter"), Theme.iconFontFamily, Theme.emojiFontFamily
// C++: ThemeController::instance()->current(), or isDarkTheme().
class ThemeController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(ThemeController)
    Q_PROPERTY(QString themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
    Q_PROPERTY(bool isDarkTheme READ isDarkTheme NOTIFY brightnessChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)

    Q_PROPERTY(quorvi::AppColorScheme scheme READ scheme NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppColorExtension appColors READ appColors NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextTheme textTheme READ textTheme NOTIFY themeChanged)
    Q_PROPERTY(QVariantMap components READ components NOTIFY themeChanged)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY themeChanged)
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground NOTIFY themeChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    Q_PROPERTY(QString emojiFontFamily READ emojiFontFamily CONSTANT)

    // Colour-scheme accessors.
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY themeChanged)
    Q_PROPERTY(QColor onPrimaryColor READ onPrimaryColor NOTIFY themeChanged)
    Q_PROPERTY(QColor surfaceColor READ surfaceColor NOTIFY themeChanged)
    Q_PROPERTY(QColor surfaceVariantColor READ surfaceVariantColor NOTIFY themeChanged)
    Q_PROPERTY(QColor onSurfaceColor READ onSurfaceColor NOTIFY themeChanged)
    Q_PROPERTY(QColor onSurfaceVariantColor READ onSurfaceVariantColor NOTIFY themeChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor NOTIFY themeChanged)
    Q_PROPERTY(QColor outlineVariantColor READ outlineVariantColor NOTIFY themeChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY themeChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY themeChanged)
    Q_PROPERTY(QColor onBackgroundColor READ onBackgroundColor NOTIFY themeChanged)
    Q_PROPERTY(QColor themeErrorColor READ themeErrorColor NOTIFY themeChanged)
    Q_PROPERTY(QColor tertiaryColor READ tertiaryColor NOTIFY themeChanged)

    // Palette accessors.
    Q_PROPERTY(QColor appCanvasColor READ appCanvasColor NOTIFY themeChanged)
    Q_PROPERTY(QColor appGoldColor READ appGoldColor NOTIFY themeChanged)
    Q_PROPERTY(QColor appDeepInkColor READ appDeepInkColor NOTIFY themeChanged)
    Q_PROPERTY(QColor appTealColor READ appTealColor NOTIFY themeChanged)
    Q_PROPERTY(QColor appOnTealColor READ appOnTealColor NOTIFY themeChanged)
    Q_PROPERTY(QColor appChipFillColor READ appChipFillColor NOTIFY themeChanged)
    Q_PROPERTY(QColor appPanelColor READ appPanelColor NOTIFY themeChanged)

    // Text-style accessors.
    Q_PROPERTY(quorvi::AppTextTheme themeTextTheme READ textTheme NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle displaySmallStyle READ displaySmallStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle headlineLargeStyle READ headlineLargeStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle headlineMediumStyle READ headlineMediumStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle headlineSmallStyle READ headlineSmallStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle titleLargeStyle READ titleLargeStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle titleMediumStyle READ titleMediumStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle titleSmallStyle READ titleSmallStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle bodyLargeStyle READ bodyLargeStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle bodyMediumStyle READ bodyMediumStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle bodySmallStyle READ bodySmallStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle labelLargeStyle READ labelLargeStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle labelMediumStyle READ labelMediumStyle NOTIFY themeChanged)
    Q_PROPERTY(quorvi::AppTextStyle labelSmallStyle READ labelSmallStyle NOTIFY themeChanged)

public:

    // Returns the string as it was set, not the brightness it led to: "system" stays "system", and
    // an unknown word is kept although it shows dark.
    QString themeMode() const { return m_mode; }
    // Emits themeModeChanged for a new string and leaves it to applyMode whether the colours
    // change. From "dark" to "system" on a dark platform, only the mode changes and no colour
    // signal follows.
    void setThemeMode(const QString &mode);
    // Sets the mode and shows the new theme at once, without the animation.
    Q_INVOKABLE void setThemeModeNow(const QString &mode);
    // Ends a running brightness animation at its end value.
    void finishAnimation();

    // Answers from the target, so on the way from dark to light it is false from the first step
    // on, while the colours are still mixed.
    bool isDarkTheme() const { return m_target.isDark(); }
    // The brightness a theme mode shows now ("system": the platform's).
    Brightness brightnessFor(const QString &mode) const;
    // A change shown without animation does not turn this true, since the animation object is not
    // started for it.
    bool animating() const;

    // The theme being shown (mid-animation: the blend) and the one it heads for.
    const AppThemeData &current() const { return m_current; }
    // Both references point into the shared object, so a caller that keeps one sees later changes
    // through it; copy the struct to hold on to a fixed theme.
    const AppThemeData &target() const { return m_target; }

    // Returned by value, like the parts below: a colour a caller has stored does not move with the
    // animation and has to be read again on themeChanged.
    AppColorScheme scheme() const { return m_current.colorScheme; }
    AppColorExtension appColors() const { return m_current.appColors; }
    AppTextTheme textTheme() const { return m_current.textTheme; }
    // Not mixed during an animation: the map is the target's from the first step on, so colours in
    // it switch at once while those of scheme() still move.
    QVariantMap components() const { return m_current.components; }
    // Mixed separately from the scheme, because it is a field of the theme itself.
    QColor cardColor() const { return m_current.cardColor; }
    QColor scaffoldBackground() const { return m_current.scaffoldBackground; }
    // The font names come from constants, not from the theme, which is why their properties are
    // CONSTANT. Making one depend on the theme would also require a notify signal, or QML would
    // keep the first value.
    QString fontFamily() const { return QString::fromLatin1(kAppFontFamily); }
    QString iconFontFamily() const { return QString::fromLatin1(kIconFontFamily); }
    QString emojiFontFamily() const { return QString::fromLatin1(kEmojiFontFamily); }

    // The scheme accessors copy the whole scheme to take one role from it. C++ code that needs
    // several roles can read them from current().colorScheme without those copies.
    QColor primaryColor() const { return scheme().primary; }
    QColor onPrimaryColor() const { return scheme().onPrimary; }
    QColor surfaceColor() const { return scheme().surface; }
    QColor surfaceVariantColor() const { return scheme().surfaceVariant; }
    QColor onSurfaceColor() const { return scheme().onSurface; }
    QColor onSurfaceVariantColor() const { return scheme().onSurfaceVariant; }
    QColor outlineColor() const { return scheme().outline; }
    QColor outlineVariantColor() const { return scheme().outlineVariant; }
    QColor shadowColor() const { return scheme().shadow; }
    QColor backgroundColor() const { return scheme().background; }
    QColor onBackgroundColor() const { return scheme().onBackground; }
    QColor themeErrorColor() const { return scheme().error; }
    QColor tertiaryColor() const { return scheme().tertiary; }

    // These read their field directly and so copy a single colour. During an animation that colour
    // is the result of the lerp between the start and target palettes.
    QColor appCanvasColor() const { return m_current.appColors.canvas; }
    QColor appGoldColor() const { return m_current.appColors.gold; }
    QColor appDeepInkColor() const { return m_current.appColors.deepInk; }
    QColor appTealColor() const { return m_current.appColors.teal; }
    QColor appOnTealColor() const { return m_current.appColors.onTeal; }
    QColor appChipFillColor() const { return m_current.appColors.chipFill; }
    QColor appPanelColor() const { return m_current.appColors.panel; }

    // During an animation these are the target's styles recoloured with the blended onSurface.
    // Roles without an accessor here, such as displayLarge, are reached through textTheme().
    AppTextStyle displaySmallStyle() const { return m_current.textTheme.displaySmall; }
    AppTextStyle headlineLargeStyle() const { return m_current.textTheme.headlineLarge; }
    AppTextStyle headlineMediumStyle() const { return m_current.textTheme.headlineMedium; }
    AppTextStyle headlineSmallStyle() const { return m_current.textTheme.headlineSmall; }
    AppTextStyle titleLargeStyle() const { return m_current.textTheme.titleLarge; }
    AppTextStyle titleMediumStyle() const { return m_current.textTheme.titleMedium; }
    AppTextStyle titleSmallStyle() const { return m_current.textTheme.titleSmall; }
    AppTextStyle bodyLargeStyle() const { return m_current.textTheme.bodyLarge; }
    AppTextStyle bodyMediumStyle() const { return m_current.textTheme.bodyMedium; }
    AppTextStyle bodySmallStyle() const { return m_current.textTheme.bodySmall; }
    AppTextStyle labelLargeStyle() const { return m_current.textTheme.labelLarge; }
    AppTextStyle labelMediumStyle() const { return m_current.textTheme.labelMedium; }
    AppTextStyle labelSmallStyle() const { return m_current.textTheme.labelSmall; }

    // The colour at x % opacity.
    Q_INVOKABLE QColor alpha(const QColor &color, qreal percent) const { return withOpacity(color, percent); }
    // Decoration of the desktop panels (color, radius, borderColor, borderWidth,
    // shadowColor, shadowOffsetX/Y, shadowBlur, shadowSpread).
    Q_INVOKABLE QVariantMap desktopPanelDecoration(bool emphasised = false) const;

Q_SIGNALS:
    // Emitted before the brightness is worked out, so a slot reads the new mode but still the old
    // target and colours.
    void themeModeChanged();
    // Emitted once the target is replaced but before the new colours are shown: a slot gets the
    // new isDarkTheme together with the old colours.
    void brightnessChanged();
    // Emitted by each showBlend call, so repeatedly during one animation; work done in a slot on
    // it is repeated as often.
    void themeChanged();
    // Forwarded from the animation's state changes. A brightness change during a running animation
    // stops and restarts it, which emits this twice although animating() is true before and after.
    void animatingChanged();

protected:
    // Only reacts to events and consumes none: the result comes from the base class, which lets
    // them pass.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Builds the theme for the initial mode, so the accessors have complete values before any mode
    // is set.
    explicit ThemeController(QObject *parent = nullptr);
    // Compares the brightness of m_mode with the target's, not with what is shown. If light is
    // turning dark and the mode goes back to light halfway, the target is dark, so a new change
    // starts from the half-mixed theme.
    void applyMode(bool animate);
    // Writes the current theme for progress t. From 1 on it copies the target whole, so the end
    // matches it exactly; t = 0.25 is passed on to the lerps between m_from and m_target.
    void showBlend(double t);

    // Because it starts as "dark", setting "dark" first emits nothing.
    QString m_mode = QStringLiteral("dark");
    // Turns true on the first setThemeMode call, even one that repeats the mode, so with "dark"
    // set at start a later "light" is animated.
    bool m_modeSet = false;
    // What was shown when the latest brightness change began, possibly itself a mix; starting
    // there avoids a jump in the mixed colours.
    AppThemeData m_from;
    AppThemeData m_target;
    // Written only by the constructor and showBlend; any other write would have to emit
    // themeChanged too, or QML would keep the old values.
    AppThemeData m_current;
    // A child of the controller, which therefore owns it; the one object is reused for every
    // change.
    QVariantAnimation *m_animation = nullptr;
};

// True when the app-wide theme is dark.
bool isDarkTheme();

} // namespace quorvi
