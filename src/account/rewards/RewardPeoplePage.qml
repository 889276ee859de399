import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The people behind a summary tile: a header with their number, then one
// card per person (picture and name); the empty-state block when there is
// nobody. Opened on top of the rewards with the tile's title key and its
// people ({name, avatarUrl}, distinct and with their defaults).
Item {
    id: page
    objectName: "rewardPeoplePage"
    property string titleKey
    property var people: []
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property real pad: desktop ? 24 : ScreenAdapter.w(16)

    Rectangle {
        anchors.fill: parent
        color: Theme.surfaceColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SettingsAppBar {
            Layout.fillWidth: true
            title: qsTrId(page.titleKey)
        }

        Flickable {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: column.implicitHeight + 2 * page.pad
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: column
                x: (scroll.width - width) / 2
                y: page.pad
                width: Math.min(scroll.width - 2 * page.pad, 720)
                spacing: 12

                Rectangle {
                    objectName: "peopleHeader"
                    Layout.fillWidth: true
                    implicitHeight: header.implicitHeight + 32
                    radius: page.desktop ? 20 : ScreenAdapter.r(18)
                    color: Theme.alpha(Theme.components.rewards.gold, 10)
                    border.width: 1
                    border.color: Theme.alpha(Theme.components.rewards.gold, 24)
                    RowLayout {
                        id: header
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 14
                        Rectangle {
                            implicitWidth: 44
                            implicitHeight: 44
                            radius: 12
                            color: Theme.alpha(Theme.components.rewards.gold, 18)
                            AppIcon {
                                anchors.centerIn: parent
                                glyph: Glyphs.people
                                size: 24
                                color: Theme.components.rewards.gold
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                text: qsTrId(page.titleKey)
                                elide: Text.ElideRight
                            }
                            AppText {
                                objectName: "peopleCount"
                                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                text: page.people.length + " " + qsTrId("commissionPage_people")
                            }
                        }
                    }
                }

                Repeater {
                    model: page.people
                    Rectangle {
                        id: person
                        required property var modelData
                        objectName: "rewardPerson"
                        Layout.fillWidth: true
                        implicitHeight: 72
                        radius: page.desktop ? 18 : ScreenAdapter.r(16)
                        color: Theme.alpha(Theme.appCanvasColor, 42)
                        border.width: 1
                        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 14
                            Item {
                                implicitWidth: 48
                                implicitHeight: 48
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 12
                                    color: Theme.alpha(Theme.components.rewards.gold, 14)
                                    visible: picture.status !== ServerPicture.Ready
                                    AppIcon {
                                        anchors.centerIn: parent
                                        glyph: Glyphs.person
                                        size: 24
                                        color: Theme.components.rewards.gold
                                    }
                                }
                                ServerPicture {
                                    id: picture
                                    anchors.fill: parent
                                    cornerRadius: 12
                                    address: AccountPages.pictureUrl(person.modelData.avatarUrl)
                                }
                            }
                            AppText {
                                objectName: "personName"
                                Layout.fillWidth: true
                                textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                                text: person.modelData.name
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                    }
                }

                EmptyDataPlaceholder {
                    objectName: "peopleEmpty"
                    visible: page.people.length === 0
                    Layout.fillWidth: true
                }
            }
        }
    }
}
