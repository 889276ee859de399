import QtQuick
import Quorvi.Ui

// Text in one of the theme's styles: font, colour and line height.
Text {
    textFormat: Text.PlainText
    property appTextStyle textStyle: Theme.bodyMediumStyle

    font: textStyle.font
    color: textStyle.color
    lineHeightMode: textStyle.lineHeightPx > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: textStyle.lineHeightPx > 0 ? textStyle.lineHeightPx : 1.0
    verticalAlignment: Text.AlignVCenter
}
