#pragma once

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

// Text styles of the app's type scale, in the font "Inter".
//
// A style is a value: font (family, weight, pixel size, letter spacing), a
// line height as a multiple of the font size (0 = the font's own) and a
// colour. QML applies one with AppText:
//   AppText { textStyle: Theme.titleMediumStyle; text: qsTrId("...") }
//   AppText { textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor) }
// or by hand: font: s.font; color: s.color; lineHeight: s.lineHeightPx;
// lineHeightMode: Text.FixedHeight (when lineHeightPx > 0).

namespace quorvi {

struct AppTextStyle {
    Q_GADGET
    QML_VALUE_TYPE(appTextStyle)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight)
    Q_PROPERTY(qreal lineHeightPx READ lineHeightPx)
    Q_PROPERTY(qreal size READ size)
    Q_PROPERTY(int weight READ weight)
public:
    QFont font;
    QColor color;
    qreal lineHeight = 0; // multiple of the font size; 0 = the font's natural height

    // Line height in logical pixels; 0 when the font's own is used.
    qreal lineHeightPx() const { return lineHeight > 0 ? lineHeight * size() : 0; }
    qreal size() const { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }
    int weight() const { return font.weight(); }

    Q_INVOKABLE quorvi::AppTextStyle withWeight(int weight) const;
    Q_INVOKABLE quorvi::AppTextStyle withSize(qreal size) const;
    Q_INVOKABLE quorvi::AppTextStyle withColor(const QColor &color) const;
    Q_INVOKABLE quorvi::AppTextStyle withLineHeight(qreal lineHeight) const;
    Q_INVOKABLE quorvi::AppTextStyle withLetterSpacing(qreal spacing) const;

    bool operator==(const AppTextStyle &o) const
    {
        return font == o.font && color == o.color && lineHeight == o.lineHeight;
    }
    bool operator!=(const AppTextStyle &o) const { return !(*this == o); }
};

// The 15 roles of the type scale.
#define QUORVI_TEXT_ROLES(F) \
    F(displayLarge) \
    F(displayMedium) \
    F(displaySmall) \
    F(headlineLarge) \
    F(headlineMedium) \
    F(headlineSmall) \
    F(titleLarge) \
    F(titleMedium) \
    F(titleSmall) \
    F(bodyLarge) \
    F(bodyMedium) \
    F(bodySmall) \
    F(labelLarge) \
    F(labelMedium) \
    F(labelSmall)

struct AppTextTheme {
    Q_GADGET
    QML_VALUE_TYPE(appTextTheme)
    Q_PROPERTY(quorvi::AppTextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(quorvi::AppTextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(quorvi::AppTextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(quorvi::AppTextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(quorvi::AppTextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(quorvi::AppTextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(quorvi::AppTextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(quorvi::AppTextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(quorvi::AppTextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(quorvi::AppTextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(quorvi::AppTextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(quorvi::AppTextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(quorvi::AppTextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(quorvi::AppTextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(quorvi::AppTextStyle labelSmall MEMBER labelSmall)
public:
#define QUORVI_TEXT_MEMBER(n) AppTextStyle n;
    QUORVI_TEXT_ROLES(QUORVI_TEXT_MEMBER)
#undef QUORVI_TEXT_MEMBER

    bool operator==(const AppTextTheme &o) const;
    bool operator!=(const AppTextTheme &o) const { return !(*this == o); }
};

// The app's font family.
inline constexpr const char *kAppFontFamily = "Inter";
// Icon font (ligatures and code points) and the colour emoji font for flags.
inline constexpr const char *kIconFontFamily = "Material Icons";
inline constexpr const char *kEmojiFontFamily = "Noto Color Emoji";

// A style in "Inter" with the weight (100..900) and the design size scaled
// by the screen adapter's text factor.
AppTextStyle interTextStyle(int weight, qreal designSize);

// The 15 default styles before the fixed type scale is applied. They are
// computed once, at first use, with the text factor of that moment.
const AppTextTheme &defaultTextTheme();

// Replaces size and line height of 13 roles with the fixed, unscaled values
// of the app's type scale (displayLarge and displayMedium keep theirs).
AppTextTheme applyTypeScale(AppTextTheme theme);

// Sets the colour of every role.
AppTextTheme recolored(AppTextTheme theme, const QColor &color);

} // namespace quorvi

Q_DECLARE_METATYPE(quorvi::AppTextStyle)
Q_DECLARE_METATYPE(quorvi::AppTextTheme)
