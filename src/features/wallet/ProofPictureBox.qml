import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The remittance proof of a deposit form: a dashed box that asks for the
// picture until there is one, then the picture; a spinner covers it while
// an upload runs (taps are ignored then). The proof's message stands below.
//
// A proof that will be sent (`attached`) never shows the request for one:
// when its picture cannot be shown (the file went, the address is one the
// app does not load) the box says the upload succeeded and names the
// address that is sent.
ColumnLayout {
    id: box
    property url picture          // what shows the proof; empty while there is none to show
    property bool attached: picture.toString() !== "" // a proof is there (and is what the form sends)
    property string sentAddress   // the uploaded address the form sends
    property bool uploading: false
    property string errorText
    signal pickClicked()

    Layout.fillWidth: true
    spacing: 6

    Item {
        objectName: "proofBox"
        Layout.fillWidth: true
        Layout.preferredHeight: 200
        readonly property bool empty: !box.attached && box.picture.toString() === ""
        readonly property bool pictureShown: box.picture.toString() !== "" && proofPicture.status !== Image.Error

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
        ColumnLayout {
            objectName: "proofAttached"
            anchors.centerIn: parent
            width: parent.width - 40
            visible: !parent.empty && !parent.pictureShown && !box.uploading
            spacing: 8
            AppIcon { Layout.alignment: Qt.AlignHCenter; glyph: Glyphs.done; size: 32; color: Theme.primaryColor }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodyMediumStyle.withWeight(600)
                text: qsTrId("uploadSuccess")
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 56))
                text: box.sentAddress
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
        }
        DashedRoundedBorder {
            anchors.fill: parent
            visible: !parent.empty && !parent.pictureShown
            dashLength: 5
            gapLength: 3
            strokeWidth: 2
            borderRadius: 12
            color: Theme.alpha(Theme.primaryColor, 60)
        }
        Image {
            id: proofPicture
            objectName: "proofPicture"
            anchors.fill: parent
            visible: parent.pictureShown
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
