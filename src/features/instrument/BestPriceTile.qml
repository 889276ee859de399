import QtQuick
import Quorvi.Ui
import Quorvi.Instrument

// A best-price tile: `label` over `value` on a tint of `accent`. Each change
// of the value flashes the tint (0.28) and lets it fade back to 0.15 after
// 180 ms; changes within those 180 ms do not prolong the flash.
Item {
    id: tile
    property string label
    property string value
    property color accent: InstrumentStyle.riseGreen
    property real padding: 12
    property real emphasis: 0.15
    property string shownValue

    readonly property bool dark: Theme.isDarkTheme

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding

    Component.onCompleted: shownValue = value
    onValueChanged: {
        if (value === shownValue)
            return
        shownValue = value
        emphasis = 0.28
        if (!fade.running)
            fade.start()
    }
    Timer {
        id: fade
        interval: 180
        onTriggered: tile.emphasis = 0.15
    }

    BoxShadow {
        target: face
        color: tile.dark ? Theme.alpha(Theme.shadowColor, 30) : Theme.alpha(tile.accent, 12)
        offsetY: tile.dark ? 3 : 4
        blur: tile.dark ? 8 : 10
    }
    Rectangle {
        id: face
        objectName: "tileFace"
        anchors.fill: parent
        radius: 8
        border.width: 1
        border.color: Theme.alpha(tile.accent, tile.dark ? 30 : 42)
        color: tile.dark ? Theme.alpha(tile.accent, tile.emphasis * 100)
                         : ColorBlend.over(Theme.alpha(tile.accent, tile.emphasis * 60), Theme.alpha(Theme.appCanvasColor, 88))
        Behavior on color { ColorAnimation { duration: 180 } }
    }

    Column {
        id: column
        x: tile.padding
        width: parent.width - 2 * tile.padding
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppText {
            width: parent.width
            text: tile.label
            elide: Text.ElideRight
            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(
                           tile.dark ? tile.accent : ColorBlend.over(Theme.alpha(tile.accent, 72), Theme.alpha(Theme.onSurfaceColor, 92)))
        }
        AppText {
            width: parent.width
            text: tile.value
            elide: Text.ElideRight
            textStyle: Theme.bodyMediumStyle
        }
    }
}
