#include "appthemedata.h"

namespace quorvi {

namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// The fixed colours of the UI kit's own parts, by the part that draws
// them: each is the colour the design gives that part, in one theme or
// per theme.
void addKitColors(QVariantMap &c, bool dark)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // The route background: a diagonal gradient, a faint white grid, a gold
    // and a teal glow, and the rounded content panel with its shadow and rim.
    c[QStringLiteral("backdrop")] = QVariantMap{
        {"gradientStart", dark ? QColor(0x081018) : QColor(0xF6F2EA)},
        {"gradientMiddle", dark ? QColor(0x0B1320) : QColor(0xF1ECE2)},
        {"gradientEnd", dark ? QColor(0x111A26) : QColor(0xE8E1D5)},
        {"grid", argb(0x12FFFFFF)},
        {"goldGlow", dark ? argb(0x22E5B94C) : argb(0x2EB58734)},
        {"tealGlow", dark ? argb(0x161A7F70) : argb(0x16358472)},
        {"panelShadow", dark ? argb(0x38000000) : argb(0x14000000)},
        {"panel", dark ? argb(0xCC111922) : argb(0xEAFBF8F2)},
        {"panelBorder", dark ? argb(0x1FFFFFFF) : argb(0x140F172A)},
        {"glow", argb(0x22E5B94C)}, // a GlowSpot given no colour
    };
    // Shadows under boxes: a BoxShadow given no colour, the pill buttons, the
    // unread badge.
    c[QStringLiteral("shadow")] = QVariantMap{
        {"box", argb(0x33000000)},
        {"pill", argb(0x26000000)},
        {"badge", argb(0x33000000)},
    };
    // The main call to action (PillButton): a deep-ink pill with a gold label
    // and gold ink on a press. Deep ink does not stand out from the dark
    // theme's surfaces, so there the pill is gold with a deep-ink label, as
    // the dark pages' other primary buttons are filled.
    c[QStringLiteral("pillButton")] = QVariantMap{
        {"fill", dark ? QColor(0xD3A94B) : QColor(0x1A2029)},
        {"label", dark ? QColor(0x111922) : QColor(0xD9AE54)},
        {"ink", dark ? QColor(0x111922) : QColor(0xD9AE54)},
    };
    // The dimming behind the kit's modal dialogs and sheets.
    c[QStringLiteral("modal")] = QVariantMap{
        {"scrim", withOpacity(black, 45)},
    };
    // The dark back button of desktop page headers, the same in both themes.
    c[QStringLiteral("headerButton")] = QVariantMap{
        {"background", QColor(0x101923)},
        {"border", QColor(0x243447)},
        {"foreground", white},
    };
    // A mentioned member's chip: gold on brown in the dark theme, brown on
    // gold in the light one.
    c[QStringLiteral("mention")] = QVariantMap{
        {"background", dark ? QColor(0xFAB624) : QColor(0x402B00)},
        {"foreground", dark ? QColor(0x402B00) : QColor(0xFAB624)},
    };
    // The strip that asks a legacy account to verify its identity.
    c[QStringLiteral("kycBanner")] = QVariantMap{
        {"background", QColor(0x252B2B)},
        {"text", QColor(0xBBC9C9)},
        {"accent", QColor(0xFAB624)},
        {"onAccent", QColor(0x402B00)},
    };
    // The grey captions of the info rows and tiles and of the count captions.
    c[QStringLiteral("caption")] = QVariantMap{
        {"text", QColor(0x9E9E9E)},
    };
    c[QStringLiteral("underlinedCaption")] = QVariantMap{
        {"line", QColor(0x00A6EE)},
    };
    c[QStringLiteral("dashedBorder")] = QVariantMap{
        {"color", QColor(0x808080)}, // grey
    };
    // The bar of icon actions that a long press opens.
    c[QStringLiteral("actionMenu")] = QVariantMap{
        {"background", QColor(0x4C4C4C)},
        {"foreground", white},
    };
    // The opening page, gold with a white mark in both themes.
    c[QStringLiteral("startPage")] = QVariantMap{
        {"background", QColor(0xFAB624)},
        {"foreground", white},
    };
    c[QStringLiteral("labelChip")] = QVariantMap{
        {"background", dark ? QColor::fromRgbF(1, 1, 1, 0.05) : QColor(0xF8F3EA)},
    };
    c[QStringLiteral("compactTabBar")] = QVariantMap{
        {"background", dark ? QColor::fromRgbF(0.086, 0.118, 0.161, 0.90) : QColor::fromRgbF(1, 1, 1, 0.88)},
    };
    // A signed figure as a badge: white on the rise or fall box.
    c[QStringLiteral("signedBadge")] = QVariantMap{
        {"text", white},
    };
    // The USD / USDT toggle's idle segments in the dark theme.
    c[QStringLiteral("coinToggle")] = QVariantMap{
        {"idleDark", white},
    };
    // The media pages (picker grid, preview, picture editor), dark in both
    // themes.
    c[QStringLiteral("media")] = QVariantMap{
        {"previewBackground", black},
        {"editorBackground", QColor(0x0B0F14)},
        {"foreground", white},
        {"shade", argb(0xCC000000)},
        {"chip", argb(0x66FFFFFF)},
        {"editorMask", argb(0x99000000)},
        {"placeholderIcon", QColor(0x9E9E9E)},
        {"videoShade", withOpacity(black, 35)},
    };
    // The sweep of the loading placeholders: white, clear at its edges.
    c[QStringLiteral("shimmer")] = QVariantMap{
        {"clear", QColor::fromRgbF(1, 1, 1, 0)},
        {"peak", QColor::fromRgbF(1, 1, 1, 0.3)},
    };
    // QR codes: black on white in both themes (an inverted code fails many
    // readers).
    c[QStringLiteral("qrCode")] = QVariantMap{
        {"foreground", black},
        {"background", white},
    };
    // The market-closed banner's two shadows (compact and desktop card).
    c[QStringLiteral("marketClosedBanner")] = QVariantMap{
        {"compactShadow", argb(0x1F000000)},
        {"desktopShadow", argb(0x1A000000)},
    };
}

// The fixed colours of the feature pages, by the page or part that draws
// them (the UI kit holds the theme, so the features find theirs here too).
void addFeatureColors(QVariantMap &c, bool dark)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // The login page: its background and glows, the card's shadow, the
    // brand mark, and the desk picture's window dots, quote tiles and
    // status chips (a fixed picture, not live figures).
    c[QStringLiteral("login")] = QVariantMap{
        {"background", dark ? QColor(0x0B111A) : QColor(0xF4EBDD)},
        {"green", QColor(0x4BAA7B)},
        {"highlight", white},
        {"cardShadow", black},
        {"brandMark", QColor(0xFAB624)},
        {"closeDot", QColor(0xFF6B57)},
        {"minimiseDot", QColor(0xF6BF4F)},
        {"zoomDot", QColor(0x52C46B)},
        {"quoteUp", QColor(0x0E9F6E)},
        {"quoteDown", QColor(0xD14343)},
        {"statusGreen", QColor(0x0DB36B)},
        {"statusAmber", QColor(0xF29D38)},
        {"statusBlue", QColor(0x4E7FFF)},
    };
    // The account-opening poster: white texts over the picture's dark shade,
    // the logo on a white plate.
    c[QStringLiteral("kycPoster")] = QVariantMap{
        {"text", white},
        {"shade", black},
        {"logoPlate", withOpacity(white, 92)},
    };
    // The settings: the destructive rows (account closure) in their accent,
    // the white progress ring on a filled button, and the links of the
    // closure statement.
    c[QStringLiteral("settings")] = QVariantMap{
        {"destructive", QColor(0xFFB4A7)},
        {"onFilledButton", white},
        {"closureLink", QColor(0x00A6EE)},
    };
    // The debug page's dots and values: green, red, orange,
    // blue and grey.
    c[QStringLiteral("debug")] = QVariantMap{
        {"good", dark ? QColor(0x66BB6A) : QColor(0x2E7D32)},
        {"bad", dark ? QColor(0xEF5350) : QColor(0xC62828)},
        {"waiting", dark ? QColor(0xFFA726) : QColor(0xE65100)},
        {"count", dark ? QColor(0x42A5F5) : QColor(0x1565C0)},
        {"muted", dark ? QColor(0x9E9E9E) : QColor(0x757575)},
    };
    // The my page: its sign-out entry in a warning red.
    c[QStringLiteral("myPage")] = QVariantMap{
        {"logout", dark ? QColor(0xFFB4A7) : QColor(0xB54A3B)},
    };
    // The rewards pages: the gold accent of their figures, chips and cards.
    c[QStringLiteral("rewards")] = QVariantMap{
        {"gold", QColor(0xCBA65E)},
    };
    // The account review's stages: the mark or number of the current stage
    // on the primary colour.
    c[QStringLiteral("accountReview")] = QVariantMap{
        {"onActive", white},
    };
    // The two kinds of the markets calendar: economic and financial.
    c[QStringLiteral("calendar")] = QVariantMap{
        {"economic", QColor(0x1E8E73)},
        {"financial", QColor(0x9A6B17)},
    };
    // The market's quote cells and tiles: white texts over a flash, the
    // stat cell's fill.
    c[QStringLiteral("market")] = QVariantMap{
        {"onFlash", white},
        {"statCell", dark ? withOpacity(white, 4) : QColor(0xF7F2E8)},
    };
    // The news story's play mark over a video picture.
    c[QStringLiteral("newsArticle")] = QVariantMap{
        {"playMark", QColor::fromRgbF(1, 1, 1, 0.84)},
    };
    // The instrument page: the gold accent of its cards, their shadow.
    c[QStringLiteral("instrument")] = QVariantMap{
        {"gold", QColor(0xCBA65E)},
        {"cardShadow", black},
    };
    // The pilot rankings and the pilot page: the gold accent and its ink,
    // the loss ratio, the profit share, the follow button (and the followed
    // mark), the trend chart's copiers line, axis texts and tooltip, the
    // profit and loss shares, the rank badge's number and shadow, the
    // distribution labels, and the dimming behind the summary and the
    // ranking rules.
    c[QStringLiteral("pilot")] = QVariantMap{
        {"gold", QColor(0xFAB624)},
        {"onGold", QColor(0x402B00)},
        {"loss", QColor(0xE3063B)},
        {"follow", QColor(0x34B2E0)},
        {"onFollow", white},
        {"followed", QColor(0xF44336)},
        {"copiersLine", QColor(0x00B670)},
        {"chartText", QColor(0xBBC9C9)},
        {"tooltip", QColor::fromRgbF(1, 1, 1, 0.8)},
        {"profitShare", QColor(0x66BAFF)},
        {"ratioProfit", QColor(0xF59E0B)},
        {"ratioLoss", QColor(0x14B8A6)},
        {"rankText", white},
        {"rankShadow", argb(0x8A000000)},
        {"distributionText", QColor(0x9E9E9E)},
        {"summaryScrim", QColor::fromRgbF(0, 0, 0, 0.48)},
        {"infoScrim", QColor::fromRgbF(0, 0, 0, 0.32)},
    };
    // Copy trading and the pilot programme: the gold accent and its ink,
    // the error and danger reds, the info blue, the success mark, the
    // dividers and the review steps' texts.
    c[QStringLiteral("copyTrade")] = QVariantMap{
        {"accent", QColor(0xFAB624)},
        {"onAccent", QColor(0x402B00)},
        {"onDisabled", white},
        {"onSelected", white},
        {"ink", white},
        {"error", QColor(0xE3063B)},
        {"danger", QColor(0xF04438)},
        {"errorBorder", QColor(0xFDA29B)},
        {"info", QColor(0x00A6EE)},
        {"success", QColor(0x00B670)},
        {"onSuccess", white},
        {"divider", QColor(0x3C4949)},
        {"stepIcon", white},
        {"reachedText", QColor(0x1A1300)},
        {"stepText", QColor(0xC8CDCD)},
    };
    // The wallet: the ink on a filled bar button, the deposit code's green
    // frame, the texts of the incoming-funds card.
    c[QStringLiteral("wallet")] = QVariantMap{
        {"onFilledButton", black},
        {"qrFrame", QColor(0x00B670)},
        {"incomingText", white},
    };
    // Trading: the order-type tints (market gold, limit blue), the ink on a
    // chosen direction and on the sheet's OK button, the close sheet's rule,
    // the copy badge of a position or closed order and its mark, the letter
    // squares of an instrument without a picture and their ink, the account
    // desk's ready chip and its margin-call level, and the dimming behind
    // the order result and behind the position sheets.
    c[QStringLiteral("trading")] = QVariantMap{
        {"marketOrder", QColor(0xFAB624)},
        {"limitOrder", QColor(0x00A6EE)},
        {"onDirection", white},
        {"onOk", white},
        {"sliderRule", withOpacity(white, 10)},
        {"copyBadge", QColor(0x00A6EE)},
        {"onCopyBadge", white},
        {"letterSquares", QVariantList{QColor(0x005C64), QColor(0x5A4300), QColor(0x004D76), QColor(0x4E3A68),
                                       QColor(0x3E5A0A)}},
        {"onLetters", white},
        {"ready", QColor(0x00B670)},
        {"marginCall", QColor(0xFF4D4F)},
        {"resultScrim", withOpacity(black, 54)},
        {"sheetScrim", withOpacity(black, 42)},
    };
    // Another user's page: the darkening over a banner picture and the
    // plain blue banner without one, the white texts, translucent chips and
    // dark round action buttons over it, the gender badges, the remove
    // dialog's OK button, and the "+n" shade of the last media tile.
    c[QStringLiteral("userPage")] = QVariantMap{
        {"bannerShade", withOpacity(black, 45)},
        {"bannerFill", QColor(0x2F6BFF)},
        {"onBanner", white},
        {"bannerChip", withOpacity(white, 18)},
        {"bannerChipFaint", withOpacity(white, 10)},
        {"actionButton", withOpacity(black, 55)},
        {"male", QColor(0x2196F3)},
        {"female", QColor(0xFF4081)},
        {"badgeRing", white},
        {"deleteConfirm", QColor(0xFFB4A7)},
        {"onDeleteConfirm", white},
        {"tileShade", withOpacity(black, 50)},
        {"onTileShade", white},
        {"placeholder", dark ? QColor(0x2A2F38) : QColor(0xE4E7EC)},
    };
    // The chat: the conversation row's swipe actions (delete red, pin and
    // mute grey) and their white ink, the delete dialog's OK button, the
    // unread badge's ink, the dimming behind the add menu, the contacts'
    // add-friend mark (orange), index letters and the bubble of the touched
    // one, the found user's gender badges, the gold of an existing
    // friendship and the darkening of a profile banner, and the directory
    // search desk's fixed dark panels, inner boxes, texts and highlight.
    c[QStringLiteral("chat")] = QVariantMap{
        {"deleteAction", QColor(0xFF4D4F)},
        {"swipeAction", QColor(0x8E8E93)},
        {"onAction", white},
        {"deleteConfirm", QColor(0xFFB4A7)},
        {"onDeleteConfirm", white},
        {"onBadge", white},
        {"menuScrim", withOpacity(black, 12)},
        {"addFriendMark", QColor(0xFF9500)},
        {"indexLetter", QColor(0x666666)},
        {"onIndexBubble", white},
        {"male", QColor(0x2196F3)},
        {"female", QColor(0xFF4081)},
        {"onGender", white},
        {"gold", QColor(0xCBA65E)},
        {"bannerShade", withOpacity(black, 45)},
        {"onBanner", white},
        {"deskPanel", QColor(0x111A24)},
        {"deskPanelBorder", QColor(0x1E2B39)},
        {"deskBox", QColor(0x101923)},
        {"deskBoxBorder", QColor(0x253447)},
        {"deskText", white},
        {"deskDimText", withOpacity(white, 60)},
        {"deskHighlight", QColor(0xFAB624)},
    };
}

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
    // mark and the compact step card with its white texts.
    c[QStringLiteral("verificationStep")] = QVariantMap{
        {"accent", QColor(0xFAB624)},
        {"onAccent", QColor(0x402B00)},
        {"disabledBackground", QColor(0x747877)},
        {"disabledForeground", QColor(0x444747)},
        {"failedMark", QColor(0xFFB4A7)},
        {"compactCard", QColor(0x2F3636)},
        {"compactText", QColor(Qt::white)},
    };
    addKitColors(c, dark);
    addFeatureColors(c, dark);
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
