import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The selected USDT deposit channel: its lines, the chain chips, its
// address with a QR code and a copy button. Without a channel everything
// is empty and the copy button is off.
WalletFormPage {
    id: page
    objectName: "depositNoticePage"
    title: qsTrId("Deposit")
    onBackClicked: WalletNavigation.back()

    property TradeDepositController controller: WalletNavigation.tradeDepositController()
    readonly property var lines: controller ? controller.channelLines : []
    readonly property string address: controller ? controller.channelAddress : ""
    readonly property string payload: controller ? controller.qrPayload : ""

    AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: qsTrId("tradeOrder_depWD_notice_title") }
    Repeater {
        model: page.lines
        AppText {
            required property string modelData
            Layout.fillWidth: true
            textFormat: Text.PlainText
            textStyle: Theme.bodyMediumStyle
            text: modelData
            wrapMode: Text.Wrap
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 16
        Repeater {
            model: page.controller ? page.controller.usdtChannelNames : []
            Rectangle {
                required property string modelData
                width: chip.implicitWidth + 24
                height: 32
                radius: 16
                color: Theme.alpha(Theme.primaryColor, 14)
                AppText { id: chip; anchors.centerIn: parent; textFormat: Text.PlainText; text: parent.modelData }
            }
        }
    }
    AppText {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        textStyle: Theme.titleSmallStyle.withWeight(700)
        text: page.controller ? page.controller.channelName : ""
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 16
        Rectangle {
            implicitWidth: 100
            implicitHeight: 100
            radius: 8
            color: Theme.components.qrCode.background
            QrCodeView {
                objectName: "noticeQrCode"
                anchors.fill: parent
                anchors.margins: 4
                text: page.payload
            }
        }
        AppText {
            Layout.maximumWidth: 220
            textFormat: Text.PlainText
            textStyle: Theme.bodySmallStyle
            text: page.lines.length > 0 ? page.lines[0] : ""
            wrapMode: Text.Wrap
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 8
        color: Theme.appCanvasColor
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 4
            AppText {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                font.family: "DejaVu Sans Mono"
                text: page.address
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            HeaderGlyphButton {
                objectName: "noticeCopy"
                enabled: page.address !== ""
                glyph: WalletGlyphs.copy
                onClicked: page.controller.copyNoticeAddress()
            }
        }
    }
    FilledPillButton {
        objectName: "noticeOk"
        Layout.preferredHeight: 48
        label: qsTrId("OK")
        onClicked: WalletNavigation.back()
    }
}
