import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The invite to share: the user's identity, the QR code of the invite link
// (the inviter page followed by the short id) and the short id. On a
// desktop-width window it carries the title and the larger sizes; on a
// narrower one the Share button, which copies the link (the desktop has no
// share sheet). In the dialog (dialogForm) the column is the dialog's
// content; in the bottom sheet it stands centred on a plain page body.
// Every value is read when the content is built.
Item {
    id: share
    objectName: "shareInviteContent"
    property bool dialogForm: false

    readonly property bool desktop: ScreenAdapter.desktop
    readonly property var stored: MyPages.storedAccount()
    readonly property string inviteLink: MyPages.inviteLink()
    readonly property MyPageController controller: MyPages.controller()
    readonly property real qrSide: desktop ? 280 : ScreenAdapter.w(260)
    readonly property real cardPadding: desktop ? 20 : ScreenAdapter.w(16)
    readonly property real bodyPadding: dialogForm ? 0 : ScreenAdapter.w(20)

    implicitWidth: column.implicitWidth + 2 * bodyPadding
    implicitHeight: column.implicitHeight + 2 * bodyPadding

    Rectangle {
        anchors.fill: parent
        visible: !share.dialogForm
        color: Theme.surfaceColor
    }

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: share.dialogForm ? 0 : Math.max(share.bodyPadding, (share.height - implicitHeight) / 2)
        width: Math.max(0, share.width - 2 * share.bodyPadding)
        spacing: share.desktop ? 20 : ScreenAdapter.h(18)

        AppText {
            objectName: "shareTitle"
            visible: share.desktop
            Layout.alignment: Qt.AlignHCenter
            textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
            text: qsTrId("myPage_shareQrCode")
        }

        Rectangle {
            id: card
            objectName: "shareCard"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: share.qrSide + 2 * share.cardPadding
            implicitHeight: cardColumn.implicitHeight + 2 * share.cardPadding
            radius: share.desktop ? 24 : ScreenAdapter.r(20)
            color: Theme.alpha(Theme.appCanvasColor, 60)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 20)

            ColumnLayout {
                id: cardColumn
                anchors.fill: parent
                anchors.margins: share.cardPadding
                spacing: share.desktop ? 16 : ScreenAdapter.h(14)

                AccountCard {
                    objectName: "shareAccountCard"
                    Layout.fillWidth: true
                    avatar: share.stored.avatar
                    name: share.stored.nickName
                    title: share.stored.title
                    titleIcon: share.stored.titleIcon
                    verified: share.controller !== null && share.controller.verified
                    avatarRadius: share.desktop ? 42 : 34
                    nameSize: share.desktop ? 22 : 20
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: share.qrSide
                    implicitHeight: share.qrSide
                    radius: 12
                    color: Theme.components.qrCode.background
                    QrCodeView {
                        objectName: "inviteQrCode"
                        anchors.fill: parent
                        anchors.margins: 10
                        text: share.inviteLink
                        foreground: Theme.components.qrCode.foreground
                        background: Theme.components.qrCode.background
                    }
                }
                AppText {
                    objectName: "shareShortId"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.titleMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                    text: share.stored.shortId
                    elide: Text.ElideRight
                }
            }
        }

        FilledPillButton {
            objectName: "shareButton"
            visible: !share.desktop
            Layout.fillWidth: true
            implicitHeight: 50
            label: qsTrId("Share")
            onClicked: MyPages.copyInviteLink()
        }
    }
}
