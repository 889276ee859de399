/*
 * Computes the home frame's colours from the current theme at each read and stores none of them. A
 * theme change passes from ThemeController to changed(), which makes QML read the colours again.
 */
#include "homestyle.h"

#include "themecontroller.h"

namespace quorvi {

namespace {
const ThemeController &theme()
{
    return *ThemeController::instance();
}
QColor ink(double alpha)
{
    return QColor::fromRgbF(0.06f, 0.09f, 0.16f, float(alpha));
}
QColor white(double alpha)
{
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}
} // namespace

HomeStyle::HomeStyle(QObject *parent) : QObject(parent)
{
    // The colour properties name changed() as their notify signal; without this link, bindings
    // would keep the colours of the previous theme.
    connect(ThemeController::instance(), &ThemeController::themeChanged, this, &HomeStyle::changed);
}

bool HomeStyle::dark() const
{
    return theme().current().isDark();
}

QColor HomeStyle::panelColor() const
{
    return dark() ? QColor::fromRgbF(0.071f, 0.102f, 0.141f, 0.80f) : white(0.74);
}

QColor HomeStyle::panelBorder() const
{
    return dark() ? white(0.08) : ink(0.08);
}

QColor HomeStyle::neutralFill() const
{
    return dark() ? white(0.035) : ink(0.03);
}

QColor HomeStyle::hairline() const
{
    return dark() ? white(0.10) : ink(0.10);
}

QColor HomeStyle::dimText() const
{
    return withOpacity(theme().onSurfaceColor(), 58);
}

QColor HomeStyle::faintText() const
{
    return withOpacity(theme().onSurfaceColor(), 42);
}

} // namespace quorvi
