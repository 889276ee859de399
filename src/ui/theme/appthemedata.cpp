#include "appthemedata.h"

namespace quorvi {

namespace {

QVariantMap buildComponentThemes(const AppThemeData &t)
{
    const bool dark = t.isDark();
    const AppColorScheme &s = t.colorScheme;
    const QColor base = baseBackground(dark);
    const QString family = t.fontFamily;

    auto interFont = [&](int weight, int px = 0, qreal letterSpacing = 0) {
        QFont f(family);
        f.setWeight(QFont::Weight(weight));
        if (px > 0)
            f.setPixelSize(px);
        if (letterSpacing != 0)
            f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
        return f;
    };

    QVariantMap c;
    c[QStringLiteral("appBar")] = QVariantMap{
        {"background", QColor(Qt::transparent)},
        {"foreground", s.onSurface},
        {"elevation", 0},
        {"titleStyle", QVariant::fromValue(t.textTheme.titleMedium.withWeight(700).withColor(s.onSurface))},
    };
    c[QStringLiteral("card")] = QVariantMap{
        {"color", withOpacity(base, 74)},
        {"elevation", 0},
        {"margin", 0},
        {"radius", 26},
        {"borderColor", withOpacity(s.outlineVariant, 18)},
        {"borderWidth", 1},
    };
    c[QStringLiteral("dialog")] = QVariantMap{
        {"background", dark ? QColor(0x18212B) : QColor(0xFCFAF5)},
        {"radius", 26},
    };
    c[QStringLiteral("divider")] = QVariantMap{
        {"color", withOpacity(s.outlineVariant, 16)},
        {"space", 1},
        {"thickness", 1},
    };
    c[QStringLiteral("input")] = QVariantMap{
        {"filled", true},
        {"fill", dark ? withOpacity(QColor(0x16202B), 88) : withOpacity(QColor(0xF3EEE5), 96)},
        {"padding", 18},
        {"labelColor", s.onSurfaceVariant},
        {"labelWeight", 500},
        {"hintColor", withOpacity(s.onSurfaceVariant, 72)},
        {"radius", 20},
        {"gapPadding", 4},
        {"enabledBorder", withOpacity(s.outlineVariant, 26)},
        {"enabledBorderWidth", 1.0},
        {"focusedBorder", withOpacity(s.primary, 92)},
        {"focusedBorderWidth", 1.4},
        {"errorBorder", withOpacity(s.error, 85)},
        {"errorBorderWidth", 1.0},
        {"focusedErrorBorder", withOpacity(s.error, 95)},
        {"focusedErrorBorderWidth", 1.3},
    };
    c[QStringLiteral("filledButton")] = QVariantMap{
        {"background", s.primary},
        {"foreground", s.onPrimary},
        {"disabledBackground", withOpacity(s.surfaceVariant, 75)},
        {"disabledForeground", s.onSurfaceVariant},
        {"minHeight", 58},
        {"paddingH", 24},
        {"paddingV", 18},
        {"font", interFont(700, 16, 0.1)},
        {"radius", 20},
    };
    // Text buttons label in the labelLarge size.
    c[QStringLiteral("textButton")] = QVariantMap{
        {"foreground", s.primary},
        {"font", interFont(600, t.textTheme.labelLarge.font.pixelSize())},
    };
    const QColor barColor = dark ? QColor(0x141D27) : QColor(0xF4EEE5);
    c[QStringLiteral("bottomNavigationBar")] = QVariantMap{
        {"background", barColor},
        {"elevation", 0},
        {"selected", s.primary},
    };
    c[QStringLiteral("bottomAppBar")] = QVariantMap{
        {"color", barColor},
        {"elevation", 0},
    };
    c[QStringLiteral("bottomSheet")] = QVariantMap{
        {"background", dark ? QColor(0x121A24) : QColor(0xFBF8F2)},
        {"topRadius", 28},
    };
    c[QStringLiteral("navigationRail")] = QVariantMap{
        {"background", QColor(Qt::transparent)},
        {"selectedLabelFont", interFont(700, t.textTheme.labelMedium.font.pixelSize())},
        {"selectedLabelColor", s.onSurface},
        {"unselectedLabelFont", interFont(500, t.textTheme.labelMedium.font.pixelSize())},
        {"unselectedLabelColor", s.onSurfaceVariant},
        {"selectedIconSize", 20},
        {"selectedIconColor", s.primary},
        {"unselectedIconSize", 20},
        {"unselectedIconColor", withOpacity(s.onSurfaceVariant, 76)},
        {"indicatorColor", withOpacity(s.primary, dark ? 20 : 14)},
    };
    // Colours the design keeps the same in both themes, by the part of the
    // app that draws them.
    c[QStringLiteral("toast")] = QVariantMap{
        {"background", QColor::fromRgba(0xE6000000)},
        {"foreground", QColor(Qt::white)},
    };
    c[QStringLiteral("snackbar")] = QVariantMap{
        {"background", dark ? QColor::fromRgba(0xE61F2A37) : QColor::fromRgba(0xF2222B36)},
        {"mark", QColor(0x0DB36B)},
        {"foreground", QColor(Qt::white)},
    };
    // The verification steps: the gold step button and marks, the failure
    // mark and the compact step card.
    c[QStringLiteral("verificationStep")] = QVariantMap{
        {"accent", QColor(0xFAB624)},
        {"onAccent", QColor(0x402B00)},
        {"disabledBackground", QColor(0x747877)},
        {"disabledForeground", QColor(0x444747)},
        {"failedMark", QColor(0xFFB4A7)},
        {"compactCard", QColor(0x2F3636)},
    };
    return c;
}

} // namespace

AppThemeData buildAppThemeData(Brightness brightness)
{
    AppThemeData t;
    t.brightness = brightness;
    t.fontFamily = QString::fromLatin1(kAppFontFamily);
    const bool dark = t.isDark();
    t.colorScheme = dark ? darkColorScheme() : lightColorScheme();
    t.appColors = dark ? darkAppColors() : lightAppColors();
    t.textTheme = applyTypeScale(recolored(defaultTextTheme(), t.colorScheme.onSurface));
    t.scaffoldBackground = Qt::transparent;
    t.cardColor = withOpacity(baseBackground(dark), 82);
    t.components = buildComponentThemes(t);
    return t;
}

QVariantMap desktopPanelDecoration(const AppThemeData &t, bool emphasised)
{
    const AppColorScheme &s = t.colorScheme;
    return QVariantMap{
        {"color", withOpacity(s.surface, emphasised ? 98 : 94)},
        {"radius", 24},
        {"borderColor", emphasised ? withOpacity(s.primary, 12) : withOpacity(s.outlineVariant, 10)},
        {"borderWidth", 1},
        {"shadowColor", withOpacity(s.shadow, emphasised ? 10 : 6)},
        {"shadowOffsetX", 0},
        {"shadowOffsetY", 12},
        {"shadowBlur", emphasised ? 28 : 20},
        {"shadowSpread", 0},
    };
}

} // namespace quorvi
