import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth

// The page of "/login". Desktop (at least 1120 wide and 760 high): one
// card with the hero panel, a divider and the sign-in column 448 wide.
// Compact: the hero over the sign-in column in a card at most 560 wide.
Item {
    id: page
    objectName: "loginPage"

    readonly property LoginController controller: AuthControllers.login()
    readonly property bool compact: width < 1120 || height < 760
    readonly property bool dark: Theme.isDarkTheme

    Rectangle {
        anchors.fill: parent
        color: Theme.components.login.background
        clip: true

        // Soft circles, partly outside the edges.
        Rectangle {
            width: page.width * 0.55
            height: width
            radius: width / 2
            x: -width * 0.3
            y: -width * 0.35
            color: Theme.alpha(Theme.primaryColor, page.dark ? 10 : 12)
        }
        Rectangle {
            width: page.width * 0.45
            height: width
            radius: width / 2
            x: page.width - width * 0.6
            y: page.height - width * 0.55
            color: Theme.alpha(Theme.components.login.green, page.dark ? 9 : 11)
        }
        Rectangle {
            width: page.width * 0.3
            height: width
            radius: width / 2
            x: page.width * 0.62
            y: -width * 0.5
            color: Theme.alpha(Theme.components.login.highlight, page.dark ? 3 : 35)
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, frame.implicitHeight + 2 * frame.margin)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: frame
            readonly property real margin: page.compact ? 24 : 32
            width: scroller.width
            height: scroller.contentHeight
            implicitHeight: card.implicitHeight

            Rectangle {
                id: card
                objectName: page.compact ? "loginCardCompact" : "loginCardDesktop"
                anchors.centerIn: parent
                width: Math.min(page.compact ? 560 : 1220, frame.width - 2 * frame.margin)
                height: implicitHeight
                implicitHeight: grid.implicitHeight
                radius: 36
                color: Theme.appPanelColor
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, page.dark ? 30 : 50)
                clip: true

                Rectangle {
                    z: -1
                    anchors.fill: parent
                    anchors.topMargin: 10
                    anchors.leftMargin: -2
                    anchors.rightMargin: -2
                    anchors.bottomMargin: -14
                    radius: 38
                    color: Theme.components.login.cardShadow
                    opacity: page.dark ? 0.35 : 0.08
                }

                // One hero and one sign-in column for both layouts, so what
                // was typed stays when the window crosses the breakpoint.
                GridLayout {
                    id: grid
                    width: parent.width
                    columns: page.compact ? 1 : 3
                    columnSpacing: 0
                    rowSpacing: 0

                    LoginHeroPanel {
                        objectName: "loginHero"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        compact: page.compact
                    }
                    Rectangle {
                        visible: !page.compact
                        Layout.fillHeight: true
                        implicitWidth: 1
                        color: Theme.alpha(Theme.outlineVariantColor, 50)
                    }
                    LoginSignInCard {
                        objectName: "loginSignInCard"
                        Layout.preferredWidth: page.compact ? grid.width : 448
                        Layout.fillWidth: page.compact
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: page.compact ? 22 : 0
                        Layout.bottomMargin: page.compact ? 28 : 0
                        compact: page.compact
                        controller: page.controller
                        flowLayer: flows
                    }
                }
            }
        }
    }

    AuthFlowLayer {
        id: flows
    }
}
