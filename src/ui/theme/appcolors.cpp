/*
 * Supplies the app's light and dark palettes and the arithmetic to blend, compare and adjust them.
 * There are two value types, a colour scheme and an extension with further slots, and their
 * comparison and blending are generated from the role and slot list macros, so a name added to a
 * list takes part without a change to those methods. The four palette functions build their object
 * at the first call and then hand out the same constant one; changed palettes are made as copies.
 * A new role also needs its value in both the light and the dark function.
 */
#include "appcolors.h"

#include "applogger.h"

#include <QMetaProperty>

#include <cmath>

namespace quorvi {

// Replaces the alpha and does not scale it, so a colour that was already translucent loses its old
// alpha. The percentage runs from 0 to 100 and is rounded to the nearest step: 50 gives 127.5 and
// so alpha 128, 10 gives 25.5 and so 26.
QColor withOpacity(const QColor &color, double percent)
{
    QColor c = color;
    c.setAlpha(int(std::lround(255.0 * percent / 100.0)));
    return c;
}

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    // Rounds after the blend, so t = 0 gives exactly x and t = 1 exactly y. From 100 to 201 at t =
    // 0.5 the result is 150.5, rounded to 151. Nothing clamps t: it has to stay within 0 to 1, or
    // a channel can leave the range 0 to 255.
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

bool AppColorScheme::operator==(const AppColorScheme &o) const
{
// Adds one "&& n == o.n" for a role in the list; isDark is not in it and is compared by hand as
// the first term.
#define QUORVI_EQ(n) && n == o.n
    return isDark == o.isDark QUORVI_COLOR_SCHEME_ROLES(QUORVI_EQ);
#undef QUORVI_EQ
}

// Blends from this scheme (t = 0) to the other (t = 1), role by role. The dark flag has no middle
// value and switches at the half: t = 0.49 keeps this scheme's flag, t = 0.5 already takes the
// other's.
AppColorScheme AppColorScheme::lerp(const AppColorScheme &o, double t) const
{
    AppColorScheme r;
#define QUORVI_LERP(n) r.n = lerpColor(n, o.n, t);
    QUORVI_COLOR_SCHEME_ROLES(QUORVI_LERP)
#undef QUORVI_LERP
    r.isDark = t < 0.5 ? isDark : o.isDark;
    return r;
}

// Keys are property names of the gadget. A bad entry is skipped with a warning and the remaining
// ones still apply, so one misspelt key does not lose the whole change; an empty map gives a plain
// copy.
AppColorExtension AppColorExtension::copyWith(const QVariantMap &colors) const
{
    AppColorExtension copy = *this;
    const QMetaObject &mo = staticMetaObject;
    for (auto it = colors.cbegin(); it != colors.cend(); ++it) {
        const int index = mo.indexOfProperty(it.key().toUtf8().constData());
        // A value that cannot be converted to a colour comes out invalid and is caught by the
        // check below, together with unknown names, for which the index is -1.
        QColor value = it.value().value<QColor>();
        if (index < 0 || !value.isValid()) {
            qCWarning(lcUi) << "AppColorExtension.copyWith: ignored" << it.key();
            continue;
        }
        // The type is a gadget and not a QObject, so the property is written through the address
        // of the copy; this object stays unchanged.
        mo.property(index).writeOnGadget(&copy, value);
    }
    return copy;
}

AppColorExtension AppColorExtension::lerp(const AppColorExtension *o, double t) const
{
    // Without a target there is nothing to blend towards, and the colours stay as they are
    // whatever t is.
    if (!o)
        return *this;
    AppColorExtension r;
#define QUORVI_LERP(n) r.n = lerpColor(n, o->n, t);
    QUORVI_APP_COLOR_SLOTS(QUORVI_LERP)
#undef QUORVI_LERP
    return r;
}

bool AppColorExtension::operator==(const AppColorExtension &o) const
{
#define QUORVI_EQ(n) && n == o.n
    // The leading true gives the first generated "&&" a left operand, as this type has no separate
    // flag to begin with.
    return true QUORVI_APP_COLOR_SLOTS(QUORVI_EQ);
#undef QUORVI_EQ
}

const AppColorScheme &lightColorScheme()
{
    // The lambda runs once, at the first call, and C++ makes that initialisation thread-safe.
    // Callers may keep the reference until the program's static objects are destroyed.
    static const AppColorScheme scheme = [] {
        AppColorScheme s;
        // The literals are written as RRGGBB without alpha. QColor::fromRgb ignores the alpha byte
        // of a QRgb and makes the colour opaque, so 0xB58734 becomes red 181, green 135, blue 52
        // with alpha 255.
        s.primary = QColor::fromRgb(QRgb(0xB58734));
        s.onPrimary = QColor::fromRgb(QRgb(0x171D26));
        s.primaryContainer = QColor::fromRgb(QRgb(0x76F9D6));
        s.onPrimaryContainer = QColor::fromRgb(QRgb(0x002019));
        // The primary fixed pair is reversed between the schemes: dark brown under amber here,
        // amber under dark brown in the dark scheme.
        s.primaryFixed = QColor::fromRgb(QRgb(0x402B00));
        s.primaryFixedDim = QColor::fromRgb(QRgb(0x402B00));
        s.onPrimaryFixed = QColor::fromRgb(QRgb(0xFAB624));
        s.onPrimaryFixedVariant = QColor::fromRgb(QRgb(0xFAB624));
        s.secondary = QColor::fromRgb(QRgb(0x006781));
        s.onSecondary = QColor::fromRgb(QRgb(0xFFFFFF));
        s.secondaryContainer = QColor::fromRgb(QRgb(0xBAEAFF));
        s.onSecondaryContainer = QColor::fromRgb(QRgb(0x001F29));
        // The secondary and tertiary fixed roles repeat the plain secondary and tertiary colours
        // in both schemes; a change to one of those has to be made here as well to keep them
        // equal.
        s.secondaryFixed = QColor::fromRgb(QRgb(0x006781));
        s.secondaryFixedDim = QColor::fromRgb(QRgb(0x006781));
        s.onSecondaryFixed = QColor::fromRgb(QRgb(0xFFFFFF));
        s.onSecondaryFixedVariant = QColor::fromRgb(QRgb(0xFFFFFF));
        s.tertiary = QColor::fromRgb(QRgb(0x7E5700));
        s.onTertiary = QColor::fromRgb(QRgb(0xFFFFFF));
        s.tertiaryContainer = QColor::fromRgb(QRgb(0xFFDEAC));
        s.onTertiaryContainer = QColor::fromRgb(QRgb(0x281900));
        s.tertiaryFixed = QColor::fromRgb(QRgb(0x7E5700));
        s.tertiaryFixedDim = QColor::fromRgb(QRgb(0x7E5700));
        s.onTertiaryFixed = QColor::fromRgb(QRgb(0xFFFFFF));
        s.onTertiaryFixedVariant = QColor::fromRgb(QRgb(0xFFFFFF));
        s.error = QColor::fromRgb(QRgb(0xFFB4A7));
        s.onError = QColor::fromRgb(QRgb(0xFFFFFF));
        s.errorContainer = QColor::fromRgb(QRgb(0xFFDAD8));
        s.onErrorContainer = QColor::fromRgb(QRgb(0x410007));
        s.background = QColor::fromRgb(QRgb(0xF5F1E8));
        s.onBackground = QColor::fromRgb(QRgb(0x1A2029));
        s.surface = QColor::fromRgb(QRgb(0xFBF8F2));
        s.onSurface = QColor::fromRgb(QRgb(0x151B24));
        s.surfaceVariant = QColor::fromRgb(QRgb(0xE9E1D5));
        s.onSurfaceVariant = QColor::fromRgb(QRgb(0x5F6875));
        // The seven surface tones from here to the highest container share one value, so surfaces
        // that differ only in this level look alike. The dark scheme does the same with its own
        // value.
        s.surfaceDim = QColor::fromRgb(QRgb(0xF0ECE4));
        s.surfaceBright = QColor::fromRgb(QRgb(0xF0ECE4));
        s.surfaceContainerLowest = QColor::fromRgb(QRgb(0xF0ECE4));
        s.surfaceContainerLow = QColor::fromRgb(QRgb(0xF0ECE4));
        s.surfaceContainer = QColor::fromRgb(QRgb(0xF0ECE4));
        s.surfaceContainerHigh = QColor::fromRgb(QRgb(0xF0ECE4));
        s.surfaceContainerHighest = QColor::fromRgb(QRgb(0xF0ECE4));
        s.outline = QColor::fromRgb(QRgb(0xB6AE9F));
        s.outlineVariant = QColor::fromRgb(QRgb(0xD9D1C4));
        s.shadow = QColor::fromRgb(QRgb(0x000000));
        s.scrim = QColor::fromRgb(QRgb(0x000000));
        s.inverseSurface = QColor::fromRgb(QRgb(0x2E312F));
        s.onInverseSurface = QColor::fromRgb(QRgb(0xEFF1EE));
        // This colour and the surface tint below are the dark scheme's surface tint and inverse
        // primary, crossed over.
        s.inversePrimary = QColor::fromRgb(QRgb(0x56DCBA));
        s.surfaceTint = QColor::fromRgb(QRgb(0x006B57));
        // Not only informative: the flag counts in the comparison and is what lerp switches at the
        // half.
        s.isDark = false;
        return s;
    }();
    return scheme;
}

const AppColorScheme &darkColorScheme()
{
    static const AppColorScheme scheme = [] {
        AppColorScheme s;
        s.primary = QColor::fromRgb(QRgb(0xD3A94B));
        s.onPrimary = QColor::fromRgb(QRgb(0x16120B));
        s.primaryContainer = QColor::fromRgb(QRgb(0x005141));
        // The on-container colours of primary, secondary, tertiary and error are the light
        // scheme's container colours, so text here has the tint that the light scheme uses as a
        // fill.
        s.onPrimaryContainer = QColor::fromRgb(QRgb(0x76F9D6));
        s.primaryFixed = QColor::fromRgb(QRgb(0xFAB624));
        s.primaryFixedDim = QColor::fromRgb(QRgb(0xFAB624));
        s.onPrimaryFixed = QColor::fromRgb(QRgb(0x402B00));
        s.onPrimaryFixedVariant = QColor::fromRgb(QRgb(0x402B00));
        s.secondary = QColor::fromRgb(QRgb(0x5FD4FD));
        s.onSecondary = QColor::fromRgb(QRgb(0x003544));
        s.secondaryContainer = QColor::fromRgb(QRgb(0x004D62));
        s.onSecondaryContainer = QColor::fromRgb(QRgb(0xBAEAFF));
        s.secondaryFixed = QColor::fromRgb(QRgb(0x5FD4FD));
        s.secondaryFixedDim = QColor::fromRgb(QRgb(0x5FD4FD));
        s.onSecondaryFixed = QColor::fromRgb(QRgb(0x003544));
        s.onSecondaryFixedVariant = QColor::fromRgb(QRgb(0x003544));
        s.tertiary = QColor::fromRgb(QRgb(0xEDC67A));
        s.onTertiary = QColor::fromRgb(QRgb(0x412D00));
        s.tertiaryContainer = QColor::fromRgb(QRgb(0x604100));
        s.onTertiaryContainer = QColor::fromRgb(QRgb(0xFFDEAC));
        s.tertiaryFixed = QColor::fromRgb(QRgb(0xEDC67A));
        s.tertiaryFixedDim = QColor::fromRgb(QRgb(0xEDC67A));
        s.onTertiaryFixed = QColor::fromRgb(QRgb(0x412D00));
        s.onTertiaryFixedVariant = QColor::fromRgb(QRgb(0x412D00));
        s.error = QColor::fromRgb(QRgb(0xFFB4A7));
        s.onError = QColor::fromRgb(QRgb(0x680010));
        s.errorContainer = QColor::fromRgb(QRgb(0x92001B));
        s.onErrorContainer = QColor::fromRgb(QRgb(0xFFDAD8));
        s.background = QColor::fromRgb(QRgb(0x0A1017));
        s.onBackground = QColor::fromRgb(QRgb(0xE8EDF4));
        s.surface = QColor::fromRgb(QRgb(0x121A24));
        s.onSurface = QColor::fromRgb(QRgb(0xE5EBF3));
        s.surfaceVariant = QColor::fromRgb(QRgb(0x1A2330));
        s.onSurfaceVariant = QColor::fromRgb(QRgb(0xA7B1BF));
        s.surfaceDim = QColor::fromRgb(QRgb(0x0E1514));
        s.surfaceBright = QColor::fromRgb(QRgb(0x0E1514));
        s.surfaceContainerLowest = QColor::fromRgb(QRgb(0x0E1514));
        s.surfaceContainerLow = QColor::fromRgb(QRgb(0x0E1514));
        s.surfaceContainer = QColor::fromRgb(QRgb(0x0E1514));
        s.surfaceContainerHigh = QColor::fromRgb(QRgb(0x0E1514));
        s.surfaceContainerHighest = QColor::fromRgb(QRgb(0x0E1514));
        s.outline = QColor::fromRgb(QRgb(0x4D5768));
        s.outlineVariant = QColor::fromRgb(QRgb(0x263240));
        s.shadow = QColor::fromRgb(QRgb(0x000000));
        s.scrim = QColor::fromRgb(QRgb(0x000000));
        s.inverseSurface = QColor::fromRgb(QRgb(0xE1E3E0));
        s.onInverseSurface = QColor::fromRgb(QRgb(0x191C1B));
        s.inversePrimary = QColor::fromRgb(QRgb(0x006B57));
        s.surfaceTint = QColor::fromRgb(QRgb(0x56DCBA));
        s.isDark = true;
        return s;
    }();
    return scheme;
}

const AppColorExtension &lightAppColors()
{
    static const AppColorExtension colors = [] {
        AppColorExtension c;
        // The base colours rise, fall, neutral and muted are the same in the light and dark sets,
        // as are teal, onTeal and chipFill, so blending between the two sets leaves them still;
        // the tone and container slots change.
        c.rise = QColor::fromRgb(QRgb(0x00B670));
        c.riseTone = QColor::fromRgb(QRgb(0x006D41));
        c.onRise = QColor::fromRgb(QRgb(0xFFFFFF));
        c.riseContainer = QColor::fromRgb(QRgb(0x6EFCAF));
        c.onRiseContainer = QColor::fromRgb(QRgb(0x002110));
        c.fall = QColor::fromRgb(QRgb(0xFF4D4F));
        c.fallTone = QColor::fromRgb(QRgb(0xBF002F));
        c.onFall = QColor::fromRgb(QRgb(0xFFFFFF));
        c.fallContainer = QColor::fromRgb(QRgb(0xFFDAD9));
        c.onFallContainer = QColor::fromRgb(QRgb(0x400009));
        c.neutral = QColor::fromRgb(QRgb(0x727574));
        c.neutralTone = QColor::fromRgb(QRgb(0x006A64));
        c.onNeutral = QColor::fromRgb(QRgb(0xFFFFFF));
        c.neutralContainer = QColor::fromRgb(QRgb(0x71F7EC));
        c.onNeutralContainer = QColor::fromRgb(QRgb(0x00201E));
        c.muted = QColor::fromRgb(QRgb(0xABABAB));
        c.mutedTone = QColor::fromRgb(QRgb(0x006874));
        c.onMuted = QColor::fromRgb(QRgb(0xFFFFFF));
        c.mutedContainer = QColor::fromRgb(QRgb(0x97F0FF));
        c.onMutedContainer = QColor::fromRgb(QRgb(0x001F24));
        c.canvas = QColor::fromRgb(QRgb(0xF7F3EB));
        c.gold = QColor::fromRgb(QRgb(0xD9AE54));
        c.deepInk = QColor::fromRgb(QRgb(0x1A2029));
        c.teal = QColor::fromRgb(QRgb(0x009393));
        c.onTeal = QColor::fromRgb(QRgb(0xFFFFFF));
        // Equal to teal but a slot of its own, so copyWith can change one without the other.
        c.chipFill = QColor::fromRgb(QRgb(0x009393));
        c.panel = QColor::fromRgb(QRgb(0xEEF1F4));
        return c;
    }();
    return colors;
}

const AppColorExtension &darkAppColors()
{
    static const AppColorExtension colors = [] {
        AppColorExtension c;
        c.rise = QColor::fromRgb(QRgb(0x00B670));
        c.riseTone = QColor::fromRgb(QRgb(0x4EDF95));
        c.onRise = QColor::fromRgb(QRgb(0x00391F));
        c.riseContainer = QColor::fromRgb(QRgb(0x005230));
        // As in the dark scheme, the on-container colours of the four groups are the light set's
        // container fills.
        c.onRiseContainer = QColor::fromRgb(QRgb(0x6EFCAF));
        c.fall = QColor::fromRgb(QRgb(0xFF4D4F));
        c.fallTone = QColor::fromRgb(QRgb(0xFFB3B3));
        c.onFall = QColor::fromRgb(QRgb(0x680015));
        c.fallContainer = QColor::fromRgb(QRgb(0x920022));
        c.onFallContainer = QColor::fromRgb(QRgb(0xFFDAD9));
        c.neutral = QColor::fromRgb(QRgb(0x727574));
        c.neutralTone = QColor::fromRgb(QRgb(0x50DBCF));
        c.onNeutral = QColor::fromRgb(QRgb(0x003733));
        c.neutralContainer = QColor::fromRgb(QRgb(0x00504B));
        c.onNeutralContainer = QColor::fromRgb(QRgb(0x71F7EC));
        c.muted = QColor::fromRgb(QRgb(0xABABAB));
        c.mutedTone = QColor::fromRgb(QRgb(0x4FD8EB));
        c.onMuted = QColor::fromRgb(QRgb(0x00363D));
        c.mutedContainer = QColor::fromRgb(QRgb(0x004F58));
        c.onMutedContainer = QColor::fromRgb(QRgb(0x97F0FF));
        c.canvas = QColor::fromRgb(QRgb(0x18212C));
        // The same value as the dark scheme's primary; the light set's gold differs from its
        // primary.
        c.gold = QColor::fromRgb(QRgb(0xD3A94B));
        c.deepInk = QColor::fromRgb(QRgb(0x111922));
        c.teal = QColor::fromRgb(QRgb(0x009393));
        c.onTeal = QColor::fromRgb(QRgb(0xFFFFFF));
        c.chipFill = QColor::fromRgb(QRgb(0x009393));
        c.panel = QColor::fromRgb(QRgb(0x1A2330));
        return c;
    }();
    return colors;
}

// Stands apart from both palette types: the values differ from the schemes' background role, and
// as a plain choice by flag it does not take part in lerp.
QColor baseBackground(bool dark)
{
    return dark ? QColor::fromRgb(QRgb(0x121B25)) : QColor::fromRgb(QRgb(0xF9F5EE));
}

} // namespace quorvi
