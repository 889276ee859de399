import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The floating bottom tab bar of the compact frame: four tabs of equal
// width on a rounded translucent bar. The tab at tabIndex is drawn as a
// filled pill; with tabIndex outside the four (a section chosen in the
// desktop frame) no tab is. The My tab carries the unread badge.
Item {
    id: bar
    property HomeController home
    readonly property int selected: home ? home.tabIndex : 0
    readonly property real iconSize: ScreenAdapter.wide ? ScreenAdapter.w(20) : 24

    // 64 high, taller when the icons grown with a wide window need it (the
    // icon over its label, with the pill's inset above and below).
    implicitHeight: Math.max(64, tabs.implicitHeight + 2 * tabs.anchors.margins)

    BoxShadow {
        target: background
        color: Theme.alpha(Theme.shadowColor, Theme.isDarkTheme ? 30 : 12)
        offsetY: 8
        blur: 24
    }
    Rectangle {
        id: background
        anchors.fill: parent
        radius: ScreenAdapter.w(22)
        color: Theme.components.compactTabBar.background
        border.width: 1
        border.color: HomeStyle.panelBorder
    }

    RowLayout {
        id: tabs
        anchors.fill: parent
        anchors.margins: 6
        spacing: 4

        Repeater {
            model: HomeFrame.compactTabs
            Tappable {
                id: tab
                required property int index
                required property var modelData
                objectName: "compactTab" + index
                readonly property bool selected: index === bar.selected
                readonly property color content: !selected ? HomeStyle.dimText
                                               : Theme.isDarkTheme ? Theme.onPrimaryColor : Theme.primaryColor
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                implicitHeight: tabContent.implicitHeight + 8
                Accessible.role: Accessible.PageTab
                Accessible.name: qsTrId(modelData.labelKey)
                onClicked: if (bar.home) bar.home.switchHomeTab(index)

                BoxShadow {
                    target: pill
                    color: Theme.alpha(Theme.shadowColor, tab.selected ? 14 : 0)
                    offsetY: 2
                    blur: 8
                }
                Rectangle {
                    id: pill
                    anchors.fill: parent
                    radius: Math.min(height / 2, ScreenAdapter.w(18))
                    color: !tab.selected ? "transparent"
                         : Theme.isDarkTheme ? Theme.primaryColor : Theme.onPrimaryColor
                    Behavior on color { ColorAnimation { duration: HomeStyle.selectDuration; easing.type: Easing.Bezier; easing.bezierCurve: HomeStyle.easeOutCurve } }
                }
                ColumnLayout {
                    id: tabContent
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 2
                    UnreadBadge {
                        Layout.alignment: Qt.AlignHCenter
                        count: tab.index === 3 && bar.home ? bar.home.totalUnreadCount : 0
                        // A gold pill (the dark theme's selection) takes a dark badge.
                        readonly property bool onGold: tab.selected && Theme.isDarkTheme
                        color: onGold ? Theme.onPrimaryColor : Theme.primaryColor
                        textColor: onGold ? Theme.primaryColor : Theme.onPrimaryColor
                        AppIcon {
                            glyph: Glyphs[tab.modelData.icon] || ""
                            size: bar.iconSize
                            color: tab.content
                        }
                    }
                    AppText {
                        objectName: "compactTabLabel"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.labelSmallStyle.withWeight(tab.selected ? 700 : 500).withColor(tab.content)
                        text: qsTrId(tab.modelData.labelKey)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
