import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// One incoming-funds card: the payer's avatar, the kind of the credit and
// "+$" with the amount, on a dark card with a teal edge and glow.
Item {
    id: root
    property var card: ({})
    property real scaleFactor: 1
    width: Math.min(384 * scaleFactor, parent ? parent.width : 384)
    height: Math.max(100 * scaleFactor, row.implicitHeight + 28 * scaleFactor)

    Repeater {
        model: [{ grow: 1, alpha: 50 }, { grow: 2, alpha: 30 }, { grow: 6, alpha: 18 }]
        delegate: Rectangle {
            required property var modelData
            anchors.fill: parent
            anchors.margins: -modelData.grow * root.scaleFactor
            radius: 20 * root.scaleFactor + modelData.grow
            color: "transparent"
            border.width: 2
            border.color: Theme.alpha(Theme.appColors.teal, modelData.alpha)
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 20 * root.scaleFactor
        color: Theme.appColors.deepInk
        border.width: 1.6
        border.color: Theme.alpha(Theme.appColors.teal, 90)
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 20 * root.scaleFactor
        anchors.rightMargin: 20 * root.scaleFactor
        spacing: 16 * root.scaleFactor
        Rectangle {
            Layout.preferredWidth: 44 * root.scaleFactor
            Layout.preferredHeight: 44 * root.scaleFactor
            radius: width / 2
            clip: true
            color: Theme.alpha(Theme.components.wallet.incomingText, 20)
            AppIcon {
                anchors.centerIn: parent
                visible: avatar.status !== ServerPicture.Ready
                glyph: WalletGlyphs.person
                size: 24 * root.scaleFactor
                color: Theme.alpha(Theme.components.wallet.incomingText, 70)
            }
            ServerPicture {
                id: avatar
                anchors.fill: parent
                address: root.card.avatar || ""
                cornerRadius: -1
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 244 * root.scaleFactor
            spacing: 4 * root.scaleFactor
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withSize(22 * root.scaleFactor).withWeight(500).withColor(Theme.alpha(Theme.components.wallet.incomingText, 75))
                text: root.card.typeLabel || ""
                elide: Text.ElideRight
            }
            AppText {
                objectName: "incomingAmount"
                Layout.fillWidth: true
                textStyle: Theme.titleLargeStyle.withSize(26 * root.scaleFactor).withWeight(700).withColor(Theme.appColors.teal)
                text: root.card.amountText || ""
                elide: Text.ElideRight
            }
        }
    }
}
