import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui

// The frame of the desktop workspace pages: a header card with a back
// button, an icon, a title and a subtitle, over the body and an optional
// side panel (320 wide, at the start). The content is at most 1440 wide,
// centred. The back button emits backClicked() and closes the page that
// holds this frame: a StackView's top page, or the navigator's page
// (AppNavigator.closePage), so an embedded frame closes the page it is in.
Rectangle {
    id: page
    property string title
    property string subtitle
    property string icon
    property Component body
    property Component sidePanel
    signal backClicked()

    color: Theme.surfaceColor

    Item {
        id: area
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 24
        anchors.bottomMargin: 28

        ColumnLayout {
            width: Math.min(area.width, 1440)
            height: area.height
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 18

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 40
                color: Theme.alpha(Theme.appCanvasColor, 34)
                radius: 28
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 16)

                RowLayout {
                    id: header
                    anchors.fill: parent
                    anchors.leftMargin: 22
                    anchors.rightMargin: 22
                    anchors.topMargin: 20
                    anchors.bottomMargin: 20
                    spacing: 16

                    AbstractButton {
                        id: back
                        implicitWidth: 48
                        implicitHeight: 48
                        hoverEnabled: true
                        onClicked: {
                            page.backClicked()
                            if (page.StackView.view)
                                page.StackView.view.pop()
                            else
                                AppNavigator.closePage(page)
                        }
                        background: Rectangle {
                            radius: 16
                            color: Theme.alpha(Theme.appCanvasColor, 34)
                            InkOverlay { button: back }
                        }
                        contentItem: AppIcon { glyph: Glyphs.back; mirrored: true; size: 20 }
                    }
                    Rectangle {
                        implicitWidth: 48
                        implicitHeight: 48
                        radius: 16
                        color: Theme.alpha(Theme.primaryColor, 12)
                        border.width: 1
                        border.color: Theme.alpha(Theme.primaryColor, 16)
                        AppIcon { anchors.centerIn: parent; glyph: page.icon; size: 22; color: Theme.primaryColor }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.headlineSmallStyle.withSize(30).withWeight(900).withColor(Theme.onSurfaceColor)
                            text: page.title
                            elide: Text.ElideRight
                        }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                            text: page.subtitle
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 18
                Loader {
                    active: page.sidePanel !== null
                    visible: active
                    sourceComponent: page.sidePanel
                    Layout.preferredWidth: 320
                    Layout.fillHeight: true
                }
                Loader {
                    sourceComponent: page.body
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }
    }
}
