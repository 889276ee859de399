import QtQuick
import Quorvi.Ui
import Quorvi.Instrument

// A best-price tile: `label` over `value` on a tint of `accent`. Each change
// of the value flashes the tint (0.28) and lets it fade back to 0.15 after
// 180 ms; changes within those 180 ms do not prolong the flash.
Rectangle {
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
    radius: 8
    border.width: 1
    border.color: Theme.alpha(accent, dark ? 30 : 42)
    color: dark ? Theme.alpha(accent, emphasis * 100)
                : ColorBlend.over(Theme.alpha(accent, emphasis * 60), Theme.alpha(Theme.appCanvasColor, 88))
    Behavior on color { ColorAnimation { duration: 180 } }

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
        target: tile
        z: -1
        color: tile.dark ? Theme.alpha(Theme.shadowColor, 30) : Theme.alpha(tile.accent, 12)
        offsetY: tile.dark ? 3 : 4
        blur: tile.dark ? 8 : 10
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
