import QtQuick
import Quorvi.Ui

// A full-width box with an account identifier in bold (large when
// `large`), on two lines at most.
Rectangle {
    id: box
    property string text
    property bool large: true

    objectName: "accountBox"
    implicitWidth: 200
    implicitHeight: label.implicitHeight + 32
    radius: 18
    color: Theme.alpha(Theme.surfaceColor, 46)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 12)

    AppText {
        id: label
        objectName: "accountText"
        anchors.fill: parent
        anchors.margins: 16
        verticalAlignment: Text.AlignVCenter
        textStyle: (box.large ? Theme.titleLargeStyle.withWeight(900) : Theme.titleSmallStyle.withWeight(800))
                   .withColor(Theme.onSurfaceColor)
        text: box.text
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
