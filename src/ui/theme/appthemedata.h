#pragma once

#include "appcolors.h"
#include "apptextstyles.h"

#include <QVariantMap>

namespace quorvi {

enum class Brightness { Light, Dark };

// Everything a theme of one brightness carries: the Material 3 colour
// scheme, the app's 27 colours, the type scale and the settings of the
// standard components (app bar, card, dialog, divider, text fields, filled
// and text buttons, bottom bars and sheet, navigation rail).
struct AppThemeData {
    Brightness brightness = Brightness::Dark;
    QString fontFamily;
    AppColorScheme colorScheme;
    AppColorExtension appColors;
    AppTextTheme textTheme;
    // Fully transparent: the route background shows behind every page.
    QColor scaffoldBackground;
    QColor cardColor;
    // Per component a map of its settings (colours, radii, sizes, fonts),
    // for instance components["card"]["radius"]; see buildComponentThemes.
    QVariantMap components;

    bool isDark() const { return brightness == Brightness::Dark; }
};

// The theme of one brightness. It allocates new theme values each time but
// reuses the four shared colour values.
AppThemeData buildAppThemeData(Brightness brightness);

// The decoration of the desktop panels: fill, radius, border and one shadow.
QVariantMap desktopPanelDecoration(const AppThemeData &theme, bool emphasised = false);

} // namespace quorvi
