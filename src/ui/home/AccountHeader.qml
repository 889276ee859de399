import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// The title row of the desktop My section: the account card of the
// signed-in user with the share and copy actions of the invite link.
AccountOverviewCard {
    id: header
    property HomeController home

    AccountHeaderModel { id: account }

    avatar: account.avatar
    name: account.name
    title: account.title
    titleIcon: account.titleIcon
    verified: account.verified
    followCount: account.followCount
    fansCount: account.fansCount
    articleCount: account.articleCount
    followTappable: account.userId !== ""
    fansTappable: account.userId !== ""

    onShareTapped: account.openShareInvite()
    onCopyLinkTapped: account.copyInviteLink()
    onProfileTapped: account.openProfile()
    onFollowTapped: account.openConnections(false)
    onFansTapped: account.openConnections(true)

    Connections {
        target: account
        // A desktop-width window shows the invite in a dialog, any other a
        // bottom sheet, each with the share form of its own.
        function onShareInviteRequested(content) {
            if (ScreenAdapter.desktop) {
                shareDialog.contentUrl = content
                shareDialog.open()
            } else {
                shareSheet.contentUrl = content
                shareSheet.open()
            }
        }
    }

    // The invite's share dialog: centred, at most 520 wide, closed by a tap
    // outside or its close button.
    Popup {
        id: shareDialog
        objectName: "shareInviteDialog"
        property url contentUrl
        // Built afresh at every opening, so it shows the values stored then.
        onAboutToShow: shareContent.setSource(contentUrl, { dialogForm: true })
        onClosed: shareContent.source = ""

        parent: Overlay.overlay
        modal: true
        Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        padding: 0
        anchors.centerIn: parent
        width: Math.min(520, (parent ? parent.width : 568) - 48)
        height: Math.min(scroll.contentHeight + 52, (parent ? parent.height : 600) - 48)

        background: Rectangle {
            radius: 30
            color: Theme.surfaceColor
        }

        Item {
            anchors.fill: parent
            clip: true
            Flickable {
                id: scroll
                anchors.fill: parent
                anchors.leftMargin: 28
                anchors.rightMargin: 28
                anchors.topMargin: 28
                anchors.bottomMargin: 24
                contentWidth: width
                contentHeight: shareContent.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Loader {
                    id: shareContent
                    width: scroll.width
                }
            }
            Tappable {
                objectName: "shareInviteClose"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 12
                width: 36
                height: 36
                Accessible.role: Accessible.Button
                onClicked: shareDialog.close()
                AppIcon {
                    anchors.centerIn: parent
                    glyph: Glyphs.close
                    size: 22
                    color: HomeStyle.dimText
                }
            }
        }
    }

    // The same invite as a modal bottom sheet with rounded top corners.
    DraggableSheet {
        id: shareSheet
        objectName: "shareInviteSheet"
        property url contentUrl
        onAboutToShow: sheetContent.setSource(contentUrl, { dialogForm: false })
        onClosed: sheetContent.source = ""
        Loader {
            id: sheetContent
            anchors.fill: parent
        }
    }
}
