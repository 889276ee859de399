import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One entry of the desktop rail: an icon box, then the translated title
// over the description. The selected entry is filled with the primary
// colour; the others have a neutral fill. A count above 0 puts a badge on
// the icon.
Tappable {
    id: item
    property var section: ({})
    property bool selected: false
    property int badgeCount: 0

    readonly property color content: selected ? Theme.onPrimaryColor : Theme.onSurfaceColor

    implicitHeight: 52
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId(section.titleKey || "")

    BoxShadow {
        target: fill
        color: Theme.alpha(Theme.primaryColor, item.selected ? 30 : 0)
        offsetY: 6
        blur: 16
        Behavior on color { ColorAnimation { duration: HomeStyle.selectDuration; easing.type: Easing.Bezier; easing.bezierCurve: HomeStyle.easeOutCurve } }
    }
    Rectangle {
        id: fill
        anchors.fill: parent
        radius: 18
        color: item.selected ? Theme.primaryColor : HomeStyle.neutralFill
        Behavior on color { ColorAnimation { duration: HomeStyle.selectDuration; easing.type: Easing.Bezier; easing.bezierCurve: HomeStyle.easeOutCurve } }
        InkOverlay { button: item; tint: item.content }
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 7
        anchors.rightMargin: 10
        spacing: 10
        UnreadBadge {
            count: item.badgeCount
            color: item.selected ? Theme.onPrimaryColor : Theme.primaryColor
            textColor: item.selected ? Theme.primaryColor : Theme.onPrimaryColor
            Layout.alignment: Qt.AlignVCenter
            Rectangle {
                width: 38
                height: 38
                radius: 12
                color: item.selected ? Theme.alpha(Theme.onPrimaryColor, 12) : Theme.alpha(Theme.primaryColor, 12)
                Behavior on color { ColorAnimation { duration: HomeStyle.selectDuration; easing.type: Easing.Bezier; easing.bezierCurve: HomeStyle.easeOutCurve } }
                AppIcon {
                    anchors.centerIn: parent
                    glyph: Glyphs[item.section.icon] || ""
                    size: 18
                    color: item.selected ? Theme.onPrimaryColor : Theme.primaryColor
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 1
            // The title is never cut: on a narrow rail a long one is set
            // smaller; only the description ends in an ellipsis.
            AppText {
                objectName: "railTitle"
                Layout.fillWidth: true
                textStyle: Theme.labelLargeStyle.withWeight(700).withColor(item.content)
                text: qsTrId(item.section.titleKey || "")
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.labelSmallStyle.withColor(Theme.alpha(item.content, item.selected ? 74 : 52))
                text: item.section.description || ""
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
