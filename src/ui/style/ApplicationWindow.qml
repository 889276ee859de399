import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The app window: the theme's font and, for controls this style leaves to
// the Basic style, a palette from the theme's colours.
T.ApplicationWindow {
    id: window

    color: Theme.scheme.background
    font.family: Theme.fontFamily
    font.pixelSize: 15

    palette.window: Theme.scheme.surface
    palette.windowText: Theme.scheme.onSurface
    palette.base: Theme.components.input.fill
    palette.alternateBase: Theme.scheme.surfaceVariant
    palette.text: Theme.scheme.onSurface
    palette.button: Theme.scheme.surfaceVariant
    palette.buttonText: Theme.scheme.onSurface
    palette.brightText: Theme.scheme.onPrimary
    palette.highlight: Theme.scheme.primary
    palette.highlightedText: Theme.scheme.onPrimary
    palette.placeholderText: Theme.components.input.hintColor
    palette.toolTipBase: Theme.scheme.inverseSurface
    palette.toolTipText: Theme.scheme.onInverseSurface
    palette.light: Theme.scheme.surfaceVariant
    palette.midlight: Theme.scheme.surfaceVariant
    palette.mid: Theme.scheme.outline
    palette.dark: Theme.scheme.outlineVariant
    palette.shadow: Theme.scheme.shadow
    palette.link: Theme.scheme.primary
    palette.linkVisited: Theme.scheme.tertiary
}
