import QtQuick
import Quorvi.Ui

// A fixed Chinese text of the pilot pages, in a CJK font at a theme style's
// size, weight and colour.
Text {
    property appTextStyle textStyle: Theme.bodyMediumStyle
    textFormat: Text.PlainText
    font.family: "Noto Sans CJK TC"
    font.pixelSize: textStyle.font.pixelSize
    font.weight: textStyle.font.weight
    color: textStyle.color
    verticalAlignment: Text.AlignVCenter
}
