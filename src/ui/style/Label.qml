import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// Text in the body style of the theme.
T.Label {
    textFormat: Text.PlainText
    font: Theme.bodyMediumStyle.font
    color: Theme.onSurfaceColor
    linkColor: Theme.primaryColor
}
