/*
 * Pins the colours, text styles, component entries and width thresholds of the theme, then checks
 * that they reach the screen. The palette and theme data tests read values built afresh or held as
 * constants, so they don't depend on each other. The controller and breakpoint tests work on
 * process-wide singletons: they set the mode or window size they need first, and leave the last
 * one behind. The render tests draw a QML page in four variants and check sampled pixels or the
 * properties of a live control.
 */
#include "appthemedata.h"
#include "pagerender.h"
#include "screenadapter.h"
#include "testutil.h"
#include "themecontroller.h"

#include <QDirIterator>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <QMetaProperty>
#include <QQuickItem>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

// Gives "#AARRGGBB" in capitals, the form of the expected values. QColor::name() writes its hex
// digits in lower case, so without toUpper() the comparisons would fail.
QString hex(const QColor &c)
{
    return c.name(QColor::HexArgb).toUpper();
}

// The contrast ratio of two opaque colours (1 to 21), by their relative
// luminance.
double contrast(const QColor &a, const QColor &b)
{
    // Undoes the gamma curve of each channel, then weighs the channels by how bright they look.
    // The weights add up to 1, so white has luminance 1 and black 0. Alpha is not looked at, hence
    // the need for opaque colours.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Larger over smaller, so the order of the arguments doesn't matter. Black and white give 1.05
    // / 0.05 = 21, two equal colours give 1, and the added 0.05 keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(Palette, SpotValuesPerBrightness)
{
    struct Case {
        const char *slot;
        const char *light;
        const char *dark;
    };
    const Case cases[] = {
        {"rise", "#FF00B670", "#FF00B670"},        {"riseTone", "#FF006D41", "#FF4EDF95"},
        {"onFallContainer", "#FF400009", "#FFFFDAD9"}, {"neutralTone", "#FF006A64", "#FF50DBCF"},
        {"mutedContainer", "#FF97F0FF", "#FF004F58"},  {"canvas", "#FFF7F3EB", "#FF18212C"},
        {"gold", "#FFD9AE54", "#FFD3A94B"},        {"deepInk", "#FF1A2029", "#FF111922"},
        {"panel", "#FFEEF1F4", "#FF1A2330"},
    };
    // Slots are looked up by name through the meta-object, the same names QML uses. A misspelt
    // slot gives index -1 and an invalid property, which the assertion in the loop reports by
    // name.
    const QMetaObject &mo = AppColorExtension::staticMetaObject;
    for (const Case &c : cases) {
        const QMetaProperty p = mo.property(mo.indexOfProperty(c.slot));
        ASSERT_TRUE(p.isValid()) << c.slot;
        EXPECT_EQ(hex(p.readOnGadget(&lightAppColors()).value<QColor>()), c.light) << c.slot;
        EXPECT_EQ(hex(p.readOnGadget(&darkAppColors()).value<QColor>()), c.dark) << c.slot;
    }
}

TEST(Palette, TwentySevenSlotsInTheirOrder)
{
    const QMetaObject &mo = AppColorExtension::staticMetaObject;
    // An assertion, because the fixed offsets below only make sense once the count is right. They
    // sample every fifth slot and the last one, so a slot inserted or removed in between shifts a
    // name and fails.
    ASSERT_EQ(mo.propertyCount() - mo.propertyOffset(), AppColorExtension::kColorCount);
    EXPECT_STREQ(mo.property(mo.propertyOffset() + 0).name(), "rise");
    EXPECT_STREQ(mo.property(mo.propertyOffset() + 5).name(), "fall");
    EXPECT_STREQ(mo.property(mo.propertyOffset() + 10).name(), "neutral");
    EXPECT_STREQ(mo.property(mo.propertyOffset() + 15).name(), "muted");
    EXPECT_STREQ(mo.property(mo.propertyOffset() + 20).name(), "canvas");
    EXPECT_STREQ(mo.property(mo.propertyOffset() + 26).name(), "panel");
    // No slot is left unset in either theme.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        EXPECT_TRUE(mo.property(i).readOnGadget(&lightAppColors()).value<QColor>().isValid()) << mo.property(i).name();
        EXPECT_TRUE(mo.property(i).readOnGadget(&darkAppColors()).value<QColor>().isValid()) << mo.property(i).name();
    }
}

TEST(Palette, SchemeSpotValues)
{
    // The dark primary has the same value as the dark "gold" slot. The light primary does not
    // match the light "gold", so one can't be derived from the other.
    EXPECT_EQ(hex(lightColorScheme().primary), "#FFB58734");
    EXPECT_EQ(hex(darkColorScheme().primary), "#FFD3A94B");
    EXPECT_EQ(hex(darkColorScheme().onPrimaryFixed), "#FF402B00");
    EXPECT_EQ(hex(lightColorScheme().onSecondaryFixedVariant), "#FFFFFFFF");
    EXPECT_EQ(hex(darkColorScheme().surfaceContainerHighest), "#FF0E1514");
    EXPECT_EQ(hex(lightColorScheme().outlineVariant), "#FFD9D1C4");
    EXPECT_EQ(hex(darkColorScheme().surfaceTint), "#FF56DCBA");
    EXPECT_FALSE(lightColorScheme().isDark);
    EXPECT_TRUE(darkColorScheme().isDark);
}

TEST(Palette, OpacityRoundsToAlpha)
{
    struct Case {
        double percent;
        int alpha;
    };
    // The alpha is rounded, not cut off: 18 % of 255 is 45.9 and gives 46, 74 % is 188.7 and gives
    // 189, 12 % is 30.6 and gives 31. The two ends must hit 0 and 255 exactly.
    for (Case c : {Case{82, 209}, Case{18, 46}, Case{74, 189}, Case{0, 0}, Case{100, 255}, Case{12, 31}}) {
        const QColor o = withOpacity(QColor(0x121B25), c.percent);
        EXPECT_EQ(o.alpha(), c.alpha) << c.percent;
        // rgb() reports a full alpha byte whatever the colour's own alpha is, so the mask leaves
        // just red, green and blue to compare.
        EXPECT_EQ(o.rgb() & 0xFFFFFF, 0x121B25u);
    }
}

TEST(Palette, CopyWithReplacesOnlyTheNamedColours)
{
    const AppColorExtension &dark = darkAppColors();
    EXPECT_EQ(dark.copyWith(), dark);

    const AppColorExtension c = dark.copyWith({{"gold", QColor(Qt::red)}, {"panel", QStringLiteral("#010203")}});
    EXPECT_EQ(c.gold, QColor(Qt::red));
    EXPECT_EQ(c.panel, QColor(0x010203));
    // Starts from the original and takes over the two changed slots, so comparing whole objects
    // shows that no other slot moved.
    AppColorExtension expected = dark;
    expected.gold = c.gold;
    expected.panel = c.panel;
    EXPECT_EQ(c, expected);

    // Unknown names and values that are no colour change nothing.
    EXPECT_EQ(dark.copyWith({{"nope", QColor(Qt::red)}, {"teal", QStringLiteral("not a colour")}}), dark);
}

TEST(Palette, LerpBlendsEverySlotAndKeepsItselfWithoutCounterpart)
{
    const AppColorExtension &l = lightAppColors();
    const AppColorExtension &d = darkAppColors();
    // Without a counterpart the amount is ignored and the palette comes back as it was. At 0 and 1
    // the result must equal the end palette exactly, with no rounding left over.
    EXPECT_EQ(l.lerp(nullptr, 0.5), l);
    EXPECT_EQ(l.lerp(&d, 0), l);
    EXPECT_EQ(l.lerp(&d, 1), d);
    // Halves round up, which the "+ 1" before the integer division copies. Red is (247 + 24 + 1) /
    // 2 = 136 for a true middle of 135.5, green 138 and blue 140.
    const AppColorExtension mid = l.lerp(&d, 0.5);
    // canvas: #F7F3EB -> #18212C
    EXPECT_EQ(mid.canvas, QColor((0xF7 + 0x18 + 1) / 2, (0xF3 + 0x21 + 1) / 2, (0xEB + 0x2C + 1) / 2));
    // Slots equal in both themes stay put.
    EXPECT_EQ(mid.rise, l.rise);
}

TEST(ThemeData, BuildsBothBrightnesses)
{
    for (Brightness b : {Brightness::Light, Brightness::Dark}) {
        const AppThemeData t = buildAppThemeData(b);
        const bool dark = b == Brightness::Dark;
        EXPECT_EQ(t.isDark(), dark);
        EXPECT_EQ(t.fontFamily, "Inter");
        EXPECT_EQ(t.colorScheme, dark ? darkColorScheme() : lightColorScheme());
        EXPECT_EQ(t.appColors, dark ? darkAppColors() : lightAppColors());
        // Fully transparent, so whatever is painted behind the scaffold shows through.
        EXPECT_EQ(t.scaffoldBackground.alpha(), 0);
        EXPECT_EQ(t.cardColor, withOpacity(dark ? QColor(0x121B25) : QColor(0xF9F5EE), 82));

        // Component entries are nested variant maps without compile-time checks. A missing key
        // yields a default value, here 0, which then fails against 26.
        const QVariantMap card = t.components["card"].toMap();
        EXPECT_EQ(card["radius"].toInt(), 26);
        EXPECT_EQ(card["color"].value<QColor>(), withOpacity(baseBackground(dark), 74));
        const QVariantMap input = t.components["input"].toMap();
        EXPECT_EQ(input["focusedBorder"].value<QColor>(), withOpacity(t.colorScheme.primary, 92));
        EXPECT_EQ(input["fill"].value<QColor>(),
                  dark ? withOpacity(QColor(0x16202B), 88) : withOpacity(QColor(0xF3EEE5), 96));
        const QVariantMap rail = t.components["navigationRail"].toMap();
        // 51 and 36 are the alphas that 20 % and 14 % round to (51.0 and 35.7).
        EXPECT_EQ(rail["indicatorColor"].value<QColor>().alpha(), dark ? 51 : 36);
        // QR codes stay black on white in both themes: an inverted code
        // fails many readers.
        const QVariantMap qr = t.components["qrCode"].toMap();
        EXPECT_EQ(qr["foreground"].value<QColor>(), QColor(Qt::black));
        EXPECT_EQ(qr["background"].value<QColor>(), QColor(Qt::white));
    }
}

// The main call to action stands out from the pages it is put on, and its
// label from its fill, in both themes (deep ink on the dark surfaces read
// as a bare label).
TEST(ThemeData, ThePillButtonStandsOutInBothThemes)
{
    for (Brightness b : {Brightness::Light, Brightness::Dark}) {
        SCOPED_TRACE(b == Brightness::Dark ? "dark" : "light");
        const AppThemeData t = buildAppThemeData(b);
        const QVariantMap pill = t.components["pillButton"].toMap();
        const QColor fill = pill["fill"].value<QColor>();
        const QColor label = pill["label"].value<QColor>();
        // The button is also checked against the end colour of the backdrop gradient, since the
        // surface colour is not the only thing it can lie on.
        const QColor panel = t.components["backdrop"].toMap()["gradientEnd"].value<QColor>();
        // The limits are those of the WCAG contrast rules: 3 to 1 for a control against its
        // surroundings, 4.5 to 1 for text of normal size.
        EXPECT_GE(contrast(fill, t.colorScheme.surface), 3.0) << hex(fill).toStdString();
        EXPECT_GE(contrast(fill, panel), 3.0) << hex(fill).toStdString();
        EXPECT_GE(contrast(label, fill), 4.5) << hex(label).toStdString();
    }
}

// Every Theme.components.<part>.<name> that a QML file of the app reads is
// there in both themes (a missing one reads as undefined: no colour).
TEST(ThemeData, ComponentEntriesThePagesReadExist)
{
    // Finds only accesses written out in full: "Theme.components.card.radius" is collected as
    // "card.radius". An entry read through an alias or a computed name is not seen here and needs
    // its own check.
    const QRegularExpression use(QStringLiteral(R"(Theme\.components\.(\w+)\.(\w+))"));
    QStringList uses;
    QDirIterator it(QStringLiteral(QUORVI_APP_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = use.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            uses << match.captured(1) + u'.' + match.captured(2);
        }
    }
    uses.removeDuplicates();
    // Guards against an empty search. With a wrong source directory or a pattern that no longer
    // matches, the loops below would check nothing and still pass.
    ASSERT_GT(uses.size(), 50);
    for (Brightness b : {Brightness::Light, Brightness::Dark}) {
        const AppThemeData t = buildAppThemeData(b);
        for (const QString &entry : std::as_const(uses)) {
            const QStringList parts = entry.split(u'.');
            // An unknown part gives an empty map, so it fails the check below just like an unknown
            // name within a known part.
            const QVariantMap part = t.components.value(parts[0]).toMap();
            EXPECT_TRUE(part.contains(parts[1])) << entry.toStdString() << (b == Brightness::Dark ? " (dark)" : " (light)");
        }
    }
}

TEST(ThemeData, TypeScale)
{
    struct Case {
        // A pointer to member lets a table row name the style it is about; ".*" applies it to the
        // theme's text styles in the loop.
        AppTextStyle AppTextTheme::*role;
        int weight;
        int size;
        qreal lineHeight;
    };
    const Case cases[] = {
        {&AppTextTheme::displaySmall, 900, 36, 1.08}, {&AppTextTheme::headlineSmall, 700, 18, 1.24},
        {&AppTextTheme::titleLarge, 700, 30, 1.1},    {&AppTextTheme::titleMedium, 900, 22, 1.16},
        {&AppTextTheme::bodyLarge, 400, 17, 1.55},    {&AppTextTheme::bodyMedium, 300, 15, 1.55},
        {&AppTextTheme::labelMedium, 400, 15, 1.24},  {&AppTextTheme::labelSmall, 700, 13, 1.2},
    };
    const AppThemeData t = buildAppThemeData(Brightness::Light);
    for (const Case &c : cases) {
        const AppTextStyle &s = t.textTheme.*c.role;
        EXPECT_EQ(s.font.family(), "Inter");
        EXPECT_EQ(s.weight(), c.weight);
        EXPECT_EQ(s.font.pixelSize(), c.size);
        EXPECT_DOUBLE_EQ(s.lineHeight, c.lineHeight);
        EXPECT_EQ(s.color, t.colorScheme.onSurface);
    }
    // The two large display styles keep their scaled design size and the
    // font's own line height.
    EXPECT_EQ(t.textTheme.displayLarge.lineHeight, 0);
    EXPECT_EQ(t.textTheme.displayLarge.weight(), 900);
    // Compared with the default theme rather than a number, because the size is scaled and not a
    // fixed value.
    EXPECT_EQ(t.textTheme.displayLarge.font.pixelSize(), defaultTextTheme().displayLarge.font.pixelSize());
}

TEST(ThemeController, FollowsModeAndAnimatesColours)
{
    ThemeController *theme = ThemeController::instance();
    // The controller outlives single tests, so a known mode is set first. This call switches
    // without a blend, which gives the animation below a settled dark start.
    theme->setThemeModeNow(QStringLiteral("dark"));
    ASSERT_TRUE(theme->isDarkTheme());
    ASSERT_TRUE(isDarkTheme());

    {
        // The 200 ms blend runs at half speed here, so it can be seen midway.
        test::ClockSpeed slow(0.5);
        theme->setThemeMode(QStringLiteral("light"));
        // The mode changes at once, while the colours follow over the blend. Code that asks for
        // the mode during the animation already gets the new answer.
        EXPECT_FALSE(theme->isDarkTheme());
        EXPECT_TRUE(theme->animating());
        ASSERT_TRUE(test::waitUntil([&] { return theme->current().appColors.canvas != darkAppColors().canvas; }));
        // A slow machine may have finished the blend by now, so the midway checks run only while
        // it is still going. On the way to light, red climbs from 24 towards 247.
        if (theme->animating()) {
            const QColor mid = theme->current().appColors.canvas;
            EXPECT_NE(mid, lightAppColors().canvas);
            EXPECT_GT(mid.red(), darkAppColors().canvas.red());
        }
        // At half speed the blend takes about 400 ms, so this limit leaves ample room.
        ASSERT_TRUE(test::waitUntil([&] { return !theme->animating(); }, 3000));
    }
    // The blend has to end on the exact light values, not on a last step close to them.
    EXPECT_EQ(theme->current().appColors, lightAppColors());
    EXPECT_EQ(theme->current().colorScheme, lightColorScheme());
    EXPECT_EQ(theme->appGoldColor(), QColor(0xD9AE54));

    // Any text but "system", "light" and "dark" means dark.
    theme->setThemeModeNow(QStringLiteral("blue"));
    EXPECT_TRUE(theme->isDarkTheme());
    EXPECT_EQ(theme->current().colorScheme, darkColorScheme());
    EXPECT_EQ(theme->titleMediumStyle().color, darkColorScheme().onSurface);
}

TEST(Breakpoints, DesktopAndWideThresholds)
{
    struct Case {
        qreal width;
        bool desktop;
        bool wide;
    };
    // The two limits treat their edge differently: 960 itself is desktop, but 600 itself is not
    // yet wide. So 959.9 is wide without being desktop, and 600.5 is the first width here above
    // the lower limit.
    const Case cases[] = {
        {960, true, true}, {959.9, false, true}, {1280, true, true},
        {600, false, false}, {600.5, false, true}, {393, false, false},
    };
    ScreenAdapter *a = ScreenAdapter::instance();
    for (const Case &c : cases) {
        // The free pickByScreenWidth() takes no width, so it depends on the size set here, whereas
        // isDesktopWidth() judges its argument.
        a->setWindowSize(c.width, 800);
        EXPECT_EQ(isDesktopWidth(c.width), c.desktop) << c.width;
        EXPECT_EQ(a->desktop(), c.desktop) << c.width;
        EXPECT_EQ(pickByScreenWidth(1, 2), c.wide ? 2 : 1) << c.width;
        EXPECT_EQ(a->pickByScreenWidth(QStringLiteral("c"), QStringLiteral("w")).toString(), c.wide ? "w" : "c");
    }
    // The loop leaves the window 393 wide, which is narrow, and the second value is still
    // expected. This choice therefore doesn't follow the window width.
    EXPECT_EQ(desktopSizeValue(10, 24), 24);
    EXPECT_EQ(ScreenAdapter::desktopSizeValue(10, 24).toInt(), 24);
}

TEST(Breakpoints, ScaledSizes)
{
    ScreenAdapter *a = ScreenAdapter::instance();
    // The factors are relative to a design size of 393 by 851: 786 / 393 = 2 and 851 / 851 = 1.
    // Text sizes follow the width factor, and r() takes the smaller of the two.
    a->setWindowSize(786, 851); // width factor 2, height factor 1
    EXPECT_DOUBLE_EQ(a->w(10), 20);
    EXPECT_DOUBLE_EQ(a->h(10), 10);
    EXPECT_DOUBLE_EQ(a->sp(10), 20);
    EXPECT_DOUBLE_EQ(a->r(10), 10);
    a->setWindowSize(393, 1702); // width 1, height 2: the smaller factor is the width's
    EXPECT_DOUBLE_EQ(a->r(10), 10);
    EXPECT_DOUBLE_EQ(a->h(10), 20);
    // Nonsense sizes are ignored.
    a->setWindowSize(0, 100);
    // NaN compares false with everything, so a plain "not above zero" test has to be written with
    // care to catch it. The width of 393 set earlier must survive both calls.
    a->setWindowSize(qQNaN(), 100);
    EXPECT_DOUBLE_EQ(a->windowWidth(), 393);
}

TEST(ThemeRender, SwatchPageInBothThemesAndSizes)
{
    test::PageRenderer r;
    const QStringList files = r.renderAll(QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/ThemeSwatch.qml")),
                                          QStringLiteral("theme"), QStringLiteral("swatch"));
    // Two themes in two sizes. The checks below rely on the order, with the light page first and
    // the dark one second.
    ASSERT_EQ(files.size(), 4) << r.errorText().toStdString();
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
    // The dark page is dark, the light one light.
    const QImage light(files[0]), dark(files[1]);
    EXPECT_GT(QColor(light.pixel(4, 4)).lightness(), 200);
    EXPECT_LT(QColor(dark.pixel(4, 4)).lightness(), 40);
}

TEST(ThemeRender, StandardControlsTakeTheAppStyle)
{
    test::PageRenderer r;
    const QStringList files = r.renderAll(QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/ControlsGallery.qml")),
                                          QStringLiteral("theme"), QStringLiteral("controls"));
    ASSERT_EQ(files.size(), 4) << r.errorText().toStdString();
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
    // The filled button is the app's: primary fill, radius 20, 58 high.
    auto *button = r.rootItem()->findChild<QQuickItem *>(QStringLiteral("filledButton"));
    ASSERT_NE(button, nullptr);
    // The background is read by property name, which gives null if the control has none or it is
    // not an item.
    auto *background = button->property("background").value<QQuickItem *>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->property("radius").toDouble(), 20);
    EXPECT_EQ(background->property("color").value<QColor>(), darkColorScheme().primary);
    // A lower limit only, so the button may grow with its content.
    EXPECT_GE(button->height(), 58);
}
