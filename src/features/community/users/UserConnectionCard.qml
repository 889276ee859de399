import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// One person of a fans or following list: the avatar, the name (two lines
// at most) over the kind's chip, and the follow button (outlined "Follow",
// or filled "Unfollow" when followed; a ring while its request runs). A tap
// beside the button opens the person's page.
Rectangle {
    id: card
    property string userId
    property string avatar
    property string nickName
    property bool isSubscribe
    property bool busy
    property bool fans
    signal opened()
    signal followToggled()

    implicitHeight: 76
    radius: 16
    color: Theme.cardColor
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 40)

    Tappable {
        id: tap
        anchors.fill: parent
        onClicked: card.opened()
        InkOverlay { button: tap }
    }
    RowLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12
        UserAvatar { size: 44; address: card.avatar }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            AppText {
                objectName: "connectionName"
                Layout.fillWidth: true
                text: card.nickName
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: Theme.titleSmallStyle.withWeight(700)
            }
            Rectangle {
                implicitWidth: chipText.implicitWidth + 14
                implicitHeight: 20
                radius: 10
                color: Theme.alpha(Theme.primaryColor, 14)
                AppText {
                    id: chipText
                    anchors.centerIn: parent
                    text: card.fans ? qsTrId("Fans") : qsTrId("Following")
                    textStyle: Theme.labelSmallStyle.withColor(Theme.primaryColor)
                }
            }
        }
        Tappable {
            id: follow
            objectName: "connectionFollow"
            implicitWidth: Math.max(96, followText.implicitWidth + 28)
            implicitHeight: 34
            enabled: !card.busy
            onClicked: card.followToggled()
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: card.isSubscribe ? Theme.primaryColor : "transparent"
                border.width: 1
                border.color: Theme.primaryColor
                InkOverlay { button: follow }
            }
            AppText {
                id: followText
                objectName: "connectionFollowLabel"
                anchors.centerIn: parent
                visible: !card.busy
                text: card.isSubscribe ? qsTrId("UnFollow") : qsTrId("Follow")
                textStyle: Theme.labelMediumStyle.withWeight(700).withColor(card.isSubscribe ? Theme.onPrimaryColor : Theme.primaryColor)
            }
            ProgressRing {
                anchors.centerIn: parent
                visible: card.busy
                width: 18; height: 18; strokeWidth: 2
                color: card.isSubscribe ? Theme.onPrimaryColor : Theme.primaryColor
            }
        }
    }
}
