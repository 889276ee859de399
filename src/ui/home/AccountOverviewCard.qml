import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The desktop frame's account card: one row shared 7 : 6, on the left the
// caption "Account" over the identity row (AccountCard), on the right the
// two invite actions (share the QR code, copy the link) over the three
// counters. The Follow and Fans counters are tap targets only while their
// flags are set (the builder clears them without a user id); Article never.
Rectangle {
    id: card
    property string avatar
    property string name
    property string title
    property string titleIcon
    property bool verified: false
    property string followCount: "0"
    property string fansCount: "0"
    property string articleCount: "0"
    property bool followTappable: true
    property bool fansTappable: true

    signal shareTapped()
    signal copyLinkTapped()
    signal profileTapped()
    signal followTapped()
    signal fansTapped()

    readonly property real shareUnit: Math.max(0, content.width - content.spacing) / 13

    implicitWidth: 720
    implicitHeight: content.implicitHeight + 28
    radius: 18
    color: HomeStyle.neutralFill
    border.width: 1
    border.color: HomeStyle.hairline

    component ActionTile: Tappable {
        id: tile
        property string glyph
        property string label
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 54
        Accessible.role: Accessible.Button
        Accessible.name: label
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.alpha(Theme.primaryColor, 10)
            border.width: 1
            border.color: Theme.alpha(Theme.primaryColor, 22)
            InkOverlay { button: tile; tint: Theme.primaryColor }
        }
        Row {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, tile.width - 16)
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: tile.glyph
                size: 20
                color: Theme.primaryColor
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, tile.width - 44)
                textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                text: tile.label
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    component CountTile: Tappable {
        id: count
        property string caption
        property string value
        property bool tappable: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 72
        enabled: tappable
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.alpha(Theme.surfaceColor, 40)
            border.width: 1
            border.color: HomeStyle.hairline
            InkOverlay { button: count; tint: Theme.onSurfaceColor }
        }
        CountCaptionText {
            anchors.fill: parent
            anchors.margins: 10
            value: count.value
            caption: count.caption
        }
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        spacing: 16

        ColumnLayout {
            Layout.preferredWidth: card.shareUnit * 7
            Layout.maximumWidth: card.shareUnit * 7
            Layout.alignment: Qt.AlignVCenter
            spacing: 10
            AppText {
                textStyle: Theme.labelSmallStyle.withWeight(600).withColor(HomeStyle.faintText)
                text: "Account"
            }
            AccountCard {
                objectName: "profileRow"
                Layout.fillWidth: true
                avatar: card.avatar
                name: card.name
                title: card.title
                titleIcon: card.titleIcon
                verified: card.verified
                avatarRadius: 30
                nameSize: 30
                avatarTappable: true
                onAvatarTapped: card.profileTapped()
            }
        }

        ColumnLayout {
            Layout.preferredWidth: card.shareUnit * 6
            Layout.maximumWidth: card.shareUnit * 6
            Layout.alignment: Qt.AlignVCenter
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                ActionTile {
                    objectName: "shareQrCode"
                    glyph: Glyphs.qrCode
                    label: qsTrId("myPage_shareQrCode")
                    onClicked: card.shareTapped()
                }
                ActionTile {
                    objectName: "copyLink"
                    glyph: Glyphs.link
                    label: qsTrId("myPage_copyLink")
                    onClicked: card.copyLinkTapped()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                CountTile {
                    objectName: "count_follow"
                    caption: qsTrId("Follow")
                    value: card.followCount
                    tappable: card.followTappable
                    onClicked: card.followTapped()
                }
                CountTile {
                    objectName: "count_fans"
                    caption: qsTrId("Fans")
                    value: card.fansCount
                    tappable: card.fansTappable
                    onClicked: card.fansTapped()
                }
                CountTile {
                    objectName: "count_article"
                    caption: qsTrId("Article")
                    value: card.articleCount
                }
            }
        }
    }
}
