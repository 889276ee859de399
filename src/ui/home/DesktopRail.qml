import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The left rail of the desktop frame: the maker header, the seven
// sections, Support, and at the foot the version card and Logout. Its
// content scrolls when the window is too short for it.
HomePanel {
    id: rail
    property HomeController home
    // The highlighted section (tabIndex clamped to the seven).
    property int selected: 0

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 12
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: contentHeight > height
        interactive: contentHeight > height

        ColumnLayout {
            id: column
            width: flick.width
            height: Math.max(implicitHeight, flick.height)
            spacing: 0

            // The maker whose quotes the market section shows.
            RoundedGradientBox {
                Layout.fillWidth: true
                implicitHeight: makerRow.implicitHeight + 20
                radius: 16
                startColor: Theme.alpha(Theme.primaryColor, 18)
                midColor: Theme.alpha(Theme.primaryColor, 8)
                endColor: Theme.alpha(Theme.primaryColor, 2)
                borderColor: Theme.alpha(Theme.primaryColor, 14)
                borderWidth: 1
                RowLayout {
                    id: makerRow
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 10
                    MakerBadge {
                        objectName: "makerBadge"
                        logo: rail.home ? rail.home.makerLogo : ""
                        initials: rail.home ? rail.home.makerInitials : "MK"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            objectName: "makerName"
                            Layout.fillWidth: true
                            textStyle: Theme.labelLargeStyle.withWeight(800).withSize(13).withColor(Theme.onSurfaceColor)
                            text: rail.home ? rail.home.makerName : ""
                            elide: Text.ElideRight
                        }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.labelSmallStyle.withSize(11).withColor(HomeStyle.dimText)
                            text: "Live Quote Source"
                            elide: Text.ElideRight
                        }
                    }
                }
            }

            AppText {
                Layout.topMargin: 18
                Layout.bottomMargin: 8
                Layout.leftMargin: 6
                textStyle: Theme.labelSmallStyle.withWeight(700).withLetterSpacing(1.6).withColor(HomeStyle.faintText)
                text: "WORKSPACE"
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: HomeFrame.railSections
                    RailItem {
                        required property int index
                        required property var modelData
                        objectName: "railItem" + index
                        Layout.fillWidth: true
                        section: modelData
                        selected: index === rail.selected
                        badgeCount: index === 5 && rail.home ? rail.home.totalUnreadCount : 0
                        onClicked: if (rail.home) rail.home.switchHomeTab(index)
                    }
                }
                RailItem {
                    objectName: "railSupport"
                    Layout.fillWidth: true
                    section: HomeFrame.railSupport
                    onClicked: if (rail.home) rail.home.openSupportPage()
                }
            }

            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 16
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: versionColumn.implicitHeight + 22
                radius: 16
                color: HomeStyle.neutralFill
                border.width: 1
                border.color: HomeStyle.panelBorder
                ColumnLayout {
                    id: versionColumn
                    anchors.fill: parent
                    anchors.margins: 11
                    anchors.leftMargin: 14
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                        text: "Desktop baseline"
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "versionText"
                        Layout.fillWidth: true
                        textStyle: Theme.labelSmallStyle.withColor(HomeStyle.dimText)
                        text: rail.home ? rail.home.versionText : ""
                        elide: Text.ElideRight
                    }
                }
            }

            RailItem {
                objectName: "railLogout"
                Layout.topMargin: 6
                Layout.fillWidth: true
                section: HomeFrame.railLogout
                onClicked: if (rail.home) rail.home.signOutFromRail()
            }
        }
    }
}
