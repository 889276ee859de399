import QtQuick
import Quorvi.Ui
import Quorvi.MarketCalendar

// The importance of an economic event: one to three stars and "Low",
// "Medium" or "High", in the theme's tertiary colour over a 10 % tint.
Rectangle {
    id: badge
    property int level: 1
    readonly property int count: Math.max(1, Math.min(3, level))
    readonly property string label: count === 3 ? "High" : count === 2 ? "Medium" : "Low"

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 24
    radius: height / 2
    color: Theme.alpha(Theme.tertiaryColor, 10)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: badge.count
            AppIcon {
                required property int index
                anchors.verticalCenter: parent.verticalCenter
                glyph: CalendarStyle.star
                size: 13
                color: Theme.tertiaryColor
            }
        }
        AppText {
            objectName: "importanceLabel"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 3
            textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.tertiaryColor)
            text: badge.label
        }
    }
}
