import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The remittance proof of a deposit form: a dashed box that asks for the
// picture until there is one, then the picture; a spinner covers it while
// an upload runs (taps are ignored then). The proof's message stands below.
ColumnLayout {
    id: box
    property url picture          // empty while there is no proof
    property bool uploading: false
    property string errorText
    signal pickClicked()

    Layout.fillWidth: true
    spacing: 6

    Item {
        objectName: "proofBox"
        Layout.fillWidth: true
        Layout.preferredHeight: 200
        readonly property bool empty: box.picture.toString() === ""

        DashedRoundedBorder {
            anchors.fill: parent
            visible: parent.empty
            dashLength: 5
            gapLength: 3
            strokeWidth: 2
            borderRadius: 12
            color: Theme.outlineColor
        }
        ColumnLayout {
            anchors.centerIn: parent
            width: parent.width - 40
            visible: parent.empty
            spacing: 8
            AppIcon { Layout.alignment: Qt.AlignHCenter; glyph: WalletGlyphs.add; size: 32; color: Theme.primaryColor }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodyMediumStyle.withWeight(600)
                text: qsTrId("walletPage_remittanceProofTip")
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 56))
                text: qsTrId("walletPage_imgTip")
                wrapMode: Text.Wrap
            }
        }
        Image {
            objectName: "proofPicture"
            anchors.fill: parent
            visible: !parent.empty
            source: box.picture
            sourceSize: Qt.size(1080, 1080)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: box.uploading
            running: visible
        }
        Tappable {
            anchors.fill: parent
            enabled: !box.uploading
            onClicked: box.pickClicked()
        }
    }
    AppText {
        objectName: "proofError"
        Layout.fillWidth: true
        visible: text !== ""
        textStyle: Theme.bodySmallStyle.withColor(Theme.themeErrorColor)
        text: box.errorText
        wrapMode: Text.Wrap
    }
}
