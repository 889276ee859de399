import QtQuick
import Quorvi.Ui

// A button over the user page's banner: a glyph and/or a label in white on
// a translucent (or given) fill; `round` for the compact layout's dark
// circles. Disabled while `enabled` is false; a press emits clicked().
Tappable {
    id: button
    property string glyph
    property string label
    property bool round: false
    property color fill: Theme.components.userPage.bannerChip
    property real diameter: 48

    implicitWidth: round ? diameter : row.implicitWidth + 28
    implicitHeight: round ? diameter : 36
    opacity: enabled ? 1 : 0.5

    Rectangle {
        anchors.fill: parent
        radius: button.round ? width / 2 : 10
        color: button.fill
        InkOverlay { button: button; tint: Theme.components.userPage.onBanner }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            visible: button.glyph !== ""
            anchors.verticalCenter: parent.verticalCenter
            glyph: button.glyph
            size: button.round ? 22 : 18
            color: Theme.components.userPage.onBanner
        }
        AppText {
            visible: button.label !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.components.userPage.onBanner)
        }
    }
}
