import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The user's account card: the avatar row (name, title, verification
// mark), the share and copy-link buttons of the invite link, and the
// Follow, Fans and Article counters.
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

    signal shareTapped()
    signal copyLinkTapped()
    signal profileTapped()
    signal followTapped()
    signal fansTapped()

    implicitWidth: content.implicitWidth + 32
    implicitHeight: content.implicitHeight + 28
    radius: 18
    color: HomeStyle.neutralFill
    border.width: 1
    border.color: HomeStyle.hairline

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        spacing: 10

        AppText {
            textStyle: Theme.labelSmallStyle.withWeight(600).withColor(HomeStyle.faintText)
            text: "Account"
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            Tappable {
                id: profileRow
                objectName: "profileRow"
                Layout.fillWidth: true
                Layout.minimumWidth: 160
                implicitHeight: profile.implicitHeight
                onClicked: card.profileTapped()

                RowLayout {
                    id: profile
                    anchors.fill: parent
                    spacing: 12
                    NetworkAvatar {
                        radius: 26
                        url: card.avatar
                        fallbackText: card.name.trim().charAt(0).toUpperCase()
                        fallbackStyle: Theme.titleMediumStyle.withWeight(700).withColor(Theme.primaryColor)
                        backgroundColor: Theme.alpha(Theme.primaryColor, 14)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            AppText {
                                objectName: "accountName"
                                Layout.fillWidth: true
                                Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                                textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                text: card.name
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            AppIcon {
                                objectName: "verifiedMark"
                                visible: card.verified
                                glyph: Glyphs.verified
                                size: 18
                                color: Theme.primaryColor
                            }
                            Item { Layout.fillWidth: true }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: card.title !== "" || card.titleIcon !== ""
                            spacing: 6
                            ServerPicture {
                                visible: card.titleIcon !== ""
                                address: card.titleIcon
                                Layout.preferredWidth: 16
                                Layout.preferredHeight: 16
                                fillMode: ServerPicture.Fit
                            }
                            AppText {
                                Layout.fillWidth: true
                                Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                                textStyle: Theme.bodySmallStyle.withColor(HomeStyle.dimText)
                                text: card.title
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            ToolbarButton {
                objectName: "shareQrCode"
                glyph: Glyphs.qrCode
                label: qsTrId("myPage_shareQrCode")
                onClicked: card.shareTapped()
            }
            ToolbarButton {
                objectName: "copyLink"
                glyph: Glyphs.link
                label: qsTrId("myPage_copyLink")
                onClicked: card.copyLinkTapped()
            }

            Rectangle {
                Layout.fillHeight: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                implicitWidth: 1
                color: HomeStyle.hairline
            }

            Repeater {
                model: [
                    { value: card.followCount, caption: qsTrId("Follow"), which: "follow" },
                    { value: card.fansCount, caption: qsTrId("Fans"), which: "fans" },
                    { value: card.articleCount, caption: qsTrId("Article"), which: "" }
                ]
                Tappable {
                    id: countEntry
                    required property var modelData
                    objectName: "count_" + (modelData.which || "article")
                    implicitWidth: Math.max(64, counter.implicitWidth + 12)
                    implicitHeight: counter.implicitHeight
                    onClicked: {
                        if (modelData.which === "follow")
                            card.followTapped()
                        else if (modelData.which === "fans")
                            card.fansTapped()
                    }
                    CountCaptionText {
                        id: counter
                        anchors.fill: parent
                        value: countEntry.modelData.value
                        caption: countEntry.modelData.caption
                    }
                }
            }
        }
    }
}
