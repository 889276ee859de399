/*
 * Builds the app's text styles as plain values. Each with... method copies the style, changes one
 * attribute and returns the copy, so calls chain and the source stays untouched. interTextStyle
 * makes a scaled style this way, and defaultTextTheme caches one per role. applyTypeScale and
 * recolored take their theme by value, so the shared cached one is never altered.
 */
#include "apptextstyles.h"

#include "screenadapter.h"

#include <cmath>

namespace quorvi {

AppTextStyle AppTextStyle::withWeight(int w) const
{
    AppTextStyle s = *this;
    // Out-of-range weights are pulled to the nearest end: 950 becomes 900.
    s.font.setWeight(QFont::Weight(std::clamp(w, 100, 900)));
    return s;
}

AppTextStyle AppTextStyle::withSize(qreal px) const
{
    AppTextStyle s = *this;
    // QFont takes whole pixel sizes above 0, so 13.5 becomes 14 and 0.3 becomes 1.
    s.font.setPixelSize(std::max(1, int(std::lround(px))));
    return s;
}

AppTextStyle AppTextStyle::withColor(const QColor &c) const
{
    AppTextStyle s = *this;
    s.color = c;
    return s;
}

AppTextStyle AppTextStyle::withLineHeight(qreal h) const
{
    AppTextStyle s = *this;
    // A negative height becomes 0, which lineHeightPx reads as the font's natural height.
    s.lineHeight = std::max<qreal>(0, h);
    return s;
}

AppTextStyle AppTextStyle::withLetterSpacing(qreal spacing) const
{
    AppTextStyle s = *this;
    s.font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return s;
}

bool AppTextTheme::operator==(const AppTextTheme &o) const
{
#define QUORVI_EQ(n) && n == o.n
    // Expands to true && displayLarge == o.displayLarge && ..., so a role added to the list is
    // compared too.
    return true QUORVI_TEXT_ROLES(QUORVI_EQ);
#undef QUORVI_EQ
}

AppTextStyle interTextStyle(int weight, qreal designSize)
{
    AppTextStyle s;
    s.font = QFont(QString::fromLatin1(kAppFontFamily));
    s.font.setStyleStrategy(QFont::PreferAntialias);
    s.font.setHintingPreference(QFont::PreferNoHinting);
    s.color = Qt::black;
    // Scaling comes before withSize, so rounding happens once, on the scaled size.
    return s.withWeight(weight).withSize(ScreenAdapter::instance()->sp(designSize));
}

const AppTextTheme &defaultTextTheme()
{
    static const AppTextTheme theme = [] {
        AppTextTheme t;
        t.displayLarge = interTextStyle(900, 57);
        t.displayMedium = interTextStyle(900, 48);
        t.displaySmall = interTextStyle(900, 32);
        t.headlineLarge = interTextStyle(700, 20);
        t.headlineMedium = interTextStyle(700, 16);
        t.headlineSmall = interTextStyle(700, 11);
        t.titleLarge = interTextStyle(700, 28);
        t.titleMedium = interTextStyle(900, 18);
        t.titleSmall = interTextStyle(700, 14);
        t.bodyLarge = interTextStyle(400, 16);
        t.bodyMedium = interTextStyle(300, 14);
        t.bodySmall = interTextStyle(400, 11);
        t.labelLarge = interTextStyle(700, 20);
        t.labelMedium = interTextStyle(400, 16);
        t.labelSmall = interTextStyle(700, 12);
        return t;
    }();
    return theme;
}

AppTextTheme applyTypeScale(AppTextTheme t)
{
    // Weight and colour survive: displaySmall stays at 900 but gets 36 px and lines of 36 * 1.08 =
    // 38.88 px.
    auto fix = [](AppTextStyle &s, qreal size, qreal height) { s = s.withSize(size).withLineHeight(height); };
    fix(t.displaySmall, 36, 1.08);
    fix(t.headlineLarge, 28, 1.14);
    fix(t.headlineMedium, 22, 1.2);
    fix(t.headlineSmall, 18, 1.24);
    fix(t.titleLarge, 30, 1.1);
    fix(t.titleMedium, 22, 1.16);
    fix(t.titleSmall, 16, 1.2);
    fix(t.bodyLarge, 17, 1.55);
    fix(t.bodyMedium, 15, 1.55);
    fix(t.bodySmall, 13, 1.45);
    fix(t.labelLarge, 17, 1.2);
    fix(t.labelMedium, 15, 1.24);
    fix(t.labelSmall, 13, 1.2);
    return t;
}

AppTextTheme recolored(AppTextTheme t, const QColor &color)
{
#define QUORVI_RECOLOR(n) t.n.color = color;
    QUORVI_TEXT_ROLES(QUORVI_RECOLOR)
#undef QUORVI_RECOLOR
    return t;
}

} // namespace quorvi
