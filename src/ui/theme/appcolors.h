#pragma once

#include <QColor>
#include <QMetaType>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The colours of the app's two themes.
//
// AppColorScheme carries the Material 3 colour roles of one brightness,
// AppColorExtension the app's own 27 named colours (four tonal sets of five
// for rise, fall, neutral and muted figures, then seven accents). Both are
// plain values: copy one and change a field to derive a variant.
//
// QML reads them through the Theme singleton (themecontroller.h):
//   Theme.scheme.primary, Theme.scheme.outlineVariant, ...
//   Theme.appColors.gold, Theme.appColors.riseContainer, ...
// and through the named accessors Theme.primaryColor, Theme.appGoldColor, ...

namespace quorvi {

// x % opacity on a colour's RGB: alpha = round(255 * x / 100).
QColor withOpacity(const QColor &color, double percent);

// Channel by channel linear interpolation (t = 0 gives a, t = 1 gives b).
QColor lerpColor(const QColor &a, const QColor &b, double t);

// X-macro lists of the roles, for code that treats every colour alike.
#define QUORVI_COLOR_SCHEME_ROLES(F) \
    F(primary) \
    F(onPrimary) \
    F(primaryContainer) \
    F(onPrimaryContainer) \
    F(primaryFixed) \
    F(primaryFixedDim) \
    F(onPrimaryFixed) \
    F(onPrimaryFixedVariant) \
    F(secondary) \
    F(onSecondary) \
    F(secondaryContainer) \
    F(onSecondaryContainer) \
    F(secondaryFixed) \
    F(secondaryFixedDim) \
    F(onSecondaryFixed) \
    F(onSecondaryFixedVariant) \
    F(tertiary) \
    F(onTertiary) \
    F(tertiaryContainer) \
    F(onTertiaryContainer) \
    F(tertiaryFixed) \
    F(tertiaryFixedDim) \
    F(onTertiaryFixed) \
    F(onTertiaryFixedVariant) \
    F(error) \
    F(onError) \
    F(errorContainer) \
    F(onErrorContainer) \
    F(background) \
    F(onBackground) \
    F(surface) \
    F(onSurface) \
    F(surfaceVariant) \
    F(onSurfaceVariant) \
    F(surfaceDim) \
    F(surfaceBright) \
    F(surfaceContainerLowest) \
    F(surfaceContainerLow) \
    F(surfaceContainer) \
    F(surfaceContainerHigh) \
    F(surfaceContainerHighest) \
    F(outline) \
    F(outlineVariant) \
    F(shadow) \
    F(scrim) \
    F(inverseSurface) \
    F(onInverseSurface) \
    F(inversePrimary) \
    F(surfaceTint)

#define QUORVI_APP_COLOR_SLOTS(F) \
    F(rise) \
    F(riseTone) \
    F(onRise) \
    F(riseContainer) \
    F(onRiseContainer) \
    F(fall) \
    F(fallTone) \
    F(onFall) \
    F(fallContainer) \
    F(onFallContainer) \
    F(neutral) \
    F(neutralTone) \
    F(onNeutral) \
    F(neutralContainer) \
    F(onNeutralContainer) \
    F(muted) \
    F(mutedTone) \
    F(onMuted) \
    F(mutedContainer) \
    F(onMutedContainer) \
    F(canvas) \
    F(gold) \
    F(deepInk) \
    F(teal) \
    F(onTeal) \
    F(chipFill) \
    F(panel)

// The Material 3 colour roles of one theme.
struct AppColorScheme {
    Q_GADGET
    QML_VALUE_TYPE(appColorScheme)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor primaryFixed MEMBER primaryFixed)
    Q_PROPERTY(QColor primaryFixedDim MEMBER primaryFixedDim)
    Q_PROPERTY(QColor onPrimaryFixed MEMBER onPrimaryFixed)
    Q_PROPERTY(QColor onPrimaryFixedVariant MEMBER onPrimaryFixedVariant)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer)
    Q_PROPERTY(QColor secondaryFixed MEMBER secondaryFixed)
    Q_PROPERTY(QColor secondaryFixedDim MEMBER secondaryFixedDim)
    Q_PROPERTY(QColor onSecondaryFixed MEMBER onSecondaryFixed)
    Q_PROPERTY(QColor onSecondaryFixedVariant MEMBER onSecondaryFixedVariant)
    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary)
    Q_PROPERTY(QColor tertiaryContainer MEMBER tertiaryContainer)
    Q_PROPERTY(QColor onTertiaryContainer MEMBER onTertiaryContainer)
    Q_PROPERTY(QColor tertiaryFixed MEMBER tertiaryFixed)
    Q_PROPERTY(QColor tertiaryFixedDim MEMBER tertiaryFixedDim)
    Q_PROPERTY(QColor onTertiaryFixed MEMBER onTertiaryFixed)
    Q_PROPERTY(QColor onTertiaryFixedVariant MEMBER onTertiaryFixedVariant)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer)
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor onBackground MEMBER onBackground)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor surfaceVariant MEMBER surfaceVariant)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor surfaceDim MEMBER surfaceDim)
    Q_PROPERTY(QColor surfaceBright MEMBER surfaceBright)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor scrim MEMBER scrim)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary)
    Q_PROPERTY(QColor surfaceTint MEMBER surfaceTint)
public:
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor primaryFixed;
    QColor primaryFixedDim;
    QColor onPrimaryFixed;
    QColor onPrimaryFixedVariant;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor secondaryFixed;
    QColor secondaryFixedDim;
    QColor onSecondaryFixed;
    QColor onSecondaryFixedVariant;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor tertiaryFixed;
    QColor tertiaryFixedDim;
    QColor onTertiaryFixed;
    QColor onTertiaryFixedVariant;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor background;
    QColor onBackground;
    QColor surface;
    QColor onSurface;
    QColor surfaceVariant;
    QColor onSurfaceVariant;
    QColor surfaceDim;
    QColor surfaceBright;
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;
    QColor surfaceTint;

    bool isDark = false;

    bool operator==(const AppColorScheme &other) const;
    bool operator!=(const AppColorScheme &other) const { return !(*this == other); }
    AppColorScheme lerp(const AppColorScheme &other, double t) const;
};

// The app's 27 named colours of one theme, in their fixed order.
struct AppColorExtension {
    Q_GADGET
    QML_VALUE_TYPE(appColorExtension)
    Q_PROPERTY(QColor rise MEMBER rise)
    Q_PROPERTY(QColor riseTone MEMBER riseTone)
    Q_PROPERTY(QColor onRise MEMBER onRise)
    Q_PROPERTY(QColor riseContainer MEMBER riseContainer)
    Q_PROPERTY(QColor onRiseContainer MEMBER onRiseContainer)
    Q_PROPERTY(QColor fall MEMBER fall)
    Q_PROPERTY(QColor fallTone MEMBER fallTone)
    Q_PROPERTY(QColor onFall MEMBER onFall)
    Q_PROPERTY(QColor fallContainer MEMBER fallContainer)
    Q_PROPERTY(QColor onFallContainer MEMBER onFallContainer)
    Q_PROPERTY(QColor neutral MEMBER neutral)
    Q_PROPERTY(QColor neutralTone MEMBER neutralTone)
    Q_PROPERTY(QColor onNeutral MEMBER onNeutral)
    Q_PROPERTY(QColor neutralContainer MEMBER neutralContainer)
    Q_PROPERTY(QColor onNeutralContainer MEMBER onNeutralContainer)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(QColor mutedTone MEMBER mutedTone)
    Q_PROPERTY(QColor onMuted MEMBER onMuted)
    Q_PROPERTY(QColor mutedContainer MEMBER mutedContainer)
    Q_PROPERTY(QColor onMutedContainer MEMBER onMutedContainer)
    Q_PROPERTY(QColor canvas MEMBER canvas)
    Q_PROPERTY(QColor gold MEMBER gold)
    Q_PROPERTY(QColor deepInk MEMBER deepInk)
    Q_PROPERTY(QColor teal MEMBER teal)
    Q_PROPERTY(QColor onTeal MEMBER onTeal)
    Q_PROPERTY(QColor chipFill MEMBER chipFill)
    Q_PROPERTY(QColor panel MEMBER panel)
public:
    QColor rise;
    QColor riseTone;
    QColor onRise;
    QColor riseContainer;
    QColor onRiseContainer;
    QColor fall;
    QColor fallTone;
    QColor onFall;
    QColor fallContainer;
    QColor onFallContainer;
    QColor neutral;
    QColor neutralTone;
    QColor onNeutral;
    QColor neutralContainer;
    QColor onNeutralContainer;
    QColor muted;
    QColor mutedTone;
    QColor onMuted;
    QColor mutedContainer;
    QColor onMutedContainer;
    QColor canvas;
    QColor gold;
    QColor deepInk;
    QColor teal;
    QColor onTeal;
    QColor chipFill;
    QColor panel;

    static constexpr int kColorCount = 27;

    // A copy with the named colours replaced ("gold" -> colour); every other
    // colour is kept. Unknown names and values that are no colour are
    // ignored with a warning.
    Q_INVOKABLE quorvi::AppColorExtension copyWith(const QVariantMap &colors = {}) const;

    // Every colour interpolated towards other's at t. Without a counterpart
    // (other is null) this extension is answered unchanged.
    AppColorExtension lerp(const AppColorExtension *other, double t) const;

    bool operator==(const AppColorExtension &other) const;
    bool operator!=(const AppColorExtension &other) const { return !(*this == other); }
};

// The four shared values, created once at first use.
const AppColorScheme &lightColorScheme();
const AppColorScheme &darkColorScheme();
const AppColorExtension &lightAppColors();
const AppColorExtension &darkAppColors();

// Background tone that the card colours are derived from (not the page
// colour: pages are transparent over the route background).
QColor baseBackground(bool dark);

} // namespace quorvi

Q_DECLARE_METATYPE(quorvi::AppColorScheme)
Q_DECLARE_METATYPE(quorvi::AppColorExtension)
