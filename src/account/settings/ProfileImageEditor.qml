import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Account

// The editor of a profile picture (the avatar or the background): the
// current picture and one action, pick a new picture, upload it and save
// it. The page closes once a picture went up; the saved picture shows on
// the personal information page when the server confirmed it. One pick and
// upload at a time, across both pictures (the controller's uploading).
Item {
    id: page
    objectName: "profileImageEditor"

    property string title
    property string imageUrl
    property string actionLabel
    // The background picture; the avatar otherwise.
    property bool background: false

    readonly property ProfileSettingsController controller: AccountPages.profileController()
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property bool uploading: controller !== null && controller.uploading
    readonly property int target: background ? ProfileSettingsController.BackgroundImage : ProfileSettingsController.AvatarImage

    function startUpload() {
        if (page.controller && !page.uploading)
            page.controller.pickAndSaveImage(page.target)
    }

    Connections {
        target: page.controller
        function onImageUploadFinished(which, uploaded) {
            if (which !== page.target || !uploaded)
                return
            sheet.close()
            AppNavigator.closePage(page)
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    component Picture: Rectangle {
        id: picture
        property real cornerRadius: 22
        color: Theme.alpha(Theme.onSurfaceColor, 6)
        radius: cornerRadius
        ServerPicture {
            anchors.fill: parent
            cornerRadius: picture.cornerRadius
            address: AccountPages.pictureUrl(page.imageUrl)
        }
    }
    component ActionButton: BusyButton {
        objectName: "imageAction"
        implicitHeight: 52
        busy: page.uploading
        label: page.actionLabel
        font.weight: Font.Bold
    }

    // ---- compact: the picture and a sheet with the action -------------------------

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: page.title
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: DesignSize.byHeight(360) + 32
                radius: DesignSize.bySmaller(24)
                color: Theme.alpha(Theme.appCanvasColor, 42)
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                Picture {
                    x: 16
                    y: 16
                    width: parent.width - 32
                    height: DesignSize.byHeight(360)
                    cornerRadius: 18
                }
            }
            ActionButton {
                Layout.fillWidth: true
                onClicked: sheet.open()
            }
        }
    }

    T.Popup {
        id: sheet
        objectName: "imageSheet"
        parent: T.Overlay.overlay
        modal: true
        focus: true
        closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
        width: parent ? parent.width : 0
        y: parent ? parent.height - height : 0
        implicitHeight: sheetContent.implicitHeight + 24
        padding: 0
        background: Rectangle {
            radius: 24
            color: Theme.appPanelColor
            // Square lower corners: the sheet sits on the window's edge.
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 24; color: parent.color }
        }
        T.Overlay.modal: Rectangle { color: Theme.alpha(Theme.scheme.scrim, 50) }

        ColumnLayout {
            id: sheetContent
            anchors.fill: parent
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            spacing: 0
            ProgressRing {
                objectName: "sheetProgress"
                visible: page.uploading
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: 24
            }
            SettingsOptionRow {
                objectName: "sheetPick"
                visible: !page.uploading
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                icon: Glyphs.photoLibrary
                title: page.actionLabel
                onClicked: page.startUpload()
            }
            SettingsOptionRow {
                objectName: "sheetCancel"
                visible: !page.uploading
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                icon: Glyphs.close
                title: qsTrId("Cancel")
                onClicked: sheet.close()
            }
        }
    }

    // ---- desktop: the picture, a preview and a dialog with the action -------------

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: page.title
            subtitle: "Preview the current image asset and replace it from a desktop editing workflow."
            icon: Glyphs.image
            body: Component {
                Flickable {
                    id: mainScroll
                    contentWidth: width
                    contentHeight: mainCard.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    WorkspaceGroupCard {
                        id: mainCard
                        width: mainScroll.width
                        title: page.title
                        subtitle: "Inspect the current image and replace it when needed."
                        child: Component {
                            ColumnLayout {
                                spacing: 20
                                Picture {
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 480
                                    cornerRadius: 22
                                }
                                ActionButton {
                                    Layout.preferredWidth: 240
                                    onClicked: dialog.open()
                                }
                            }
                        }
                    }
                }
            }
            sidePanel: Component {
                Item {
                    WorkspaceGroupCard {
                        width: parent.width
                        title: "Asset preview"
                        subtitle: "A compact view of the current image."
                        child: Component {
                            Picture {
                                implicitHeight: width
                                cornerRadius: 20
                            }
                        }
                    }
                }
            }
        }
    }

    T.Popup {
        id: dialog
        objectName: "imageDialog"
        parent: T.Overlay.overlay
        modal: true
        focus: true
        closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
        anchors.centerIn: parent
        width: Math.min(460, (parent ? parent.width : 460) - 48)
        implicitHeight: dialogContent.implicitHeight + 48
        padding: 24
        background: Rectangle { radius: 24; color: Theme.appPanelColor }
        T.Overlay.modal: Rectangle { color: Theme.alpha(Theme.scheme.scrim, 50) }

        ColumnLayout {
            id: dialogContent
            anchors.fill: parent
            spacing: 0
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                text: page.title
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 20
                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                text: "Choose how you want to update this image asset."
                wrapMode: Text.Wrap
            }
            ProgressRing {
                visible: page.uploading
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                Layout.bottomMargin: 24
            }
            WorkspaceTileCard {
                objectName: "dialogPick"
                visible: !page.uploading
                Layout.fillWidth: true
                icon: Glyphs.photoLibrary
                accent: Theme.primaryColor
                title: page.actionLabel
                subtitle: "Open the desktop picker and upload a new image."
                showChevron: true
                onClicked: {
                    dialog.close()
                    // The picker opens once the dialog has gone from the frame.
                    Qt.callLater(page.startUpload)
                }
            }
            WorkspaceTileCard {
                objectName: "dialogCancel"
                visible: !page.uploading
                Layout.fillWidth: true
                Layout.topMargin: 12
                icon: Glyphs.close
                title: qsTrId("Cancel")
                subtitle: "Close this dialog without making changes."
                onClicked: dialog.close()
            }
        }
    }
}
