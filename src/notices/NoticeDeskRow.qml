import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Notices

// One notice in the desk's inbox: its small tile, its title ("System" when
// the template gives none; red for a forced liquidation) with an unread dot
// after it, the subtitle when it has one, then the category pill and the
// time-ago text. The selected row is tinted; read rows are not dimmed.
Item {
    id: row
    property string title
    property string subtitle
    property bool subtitleIsWarning: false
    property bool isRead: false
    property int category: 0
    property int styleType: 0
    property string timeAgo
    property bool selected: false
    signal tapped()

    implicitHeight: content.implicitHeight + 20

    Rectangle {
        objectName: "deskRowBackground"
        anchors.fill: parent
        radius: 14
        color: row.selected ? Theme.alpha(Theme.primaryColor, 12)
             : tap.hovered ? Theme.alpha(Theme.onSurfaceColor, 4) : "transparent"
        border.width: 1
        border.color: row.selected ? Theme.alpha(Theme.primaryColor, 45) : Theme.alpha(Theme.outlineVariantColor, 25)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        NoticeIconTile {
            Layout.alignment: Qt.AlignTop
            category: row.category
            side: 30
            cornerRadius: 10
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            // The title as wide as it needs (at most the row), the dot after it.
            Item {
                Layout.fillWidth: true
                implicitHeight: titleText.implicitHeight
                AppText {
                    id: titleText
                    objectName: "deskRowTitle"
                    width: Math.min(implicitWidth, Math.max(0, parent.width - 13))
                    textStyle: Theme.labelLargeStyle.withWeight(700)
                                   .withColor(row.styleType === 8 ? Theme.appColors.fall : Theme.onSurfaceColor)
                    text: row.title !== "" ? row.title : "System"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Rectangle {
                    objectName: "unreadDot"
                    visible: !row.isRead
                    x: titleText.width + 6
                    anchors.verticalCenter: titleText.verticalCenter
                    width: 7
                    height: 7
                    radius: 3.5
                    color: Theme.primaryColor
                }
            }
            AppText {
                objectName: "deskRowSubtitle"
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                textStyle: Theme.bodySmallStyle.withColor(row.subtitleIsWarning ? Theme.themeErrorColor
                                                                                 : Theme.alpha(Theme.onSurfaceColor, 60))
                text: row.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    implicitWidth: pillText.implicitWidth + 14
                    implicitHeight: pillText.implicitHeight + 6
                    radius: height / 2
                    color: Theme.alpha(Theme.primaryColor, 10)
                    AppText {
                        id: pillText
                        objectName: "deskRowCategory"
                        anchors.centerIn: parent
                        textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.primaryColor)
                        text: NoticePages.categoryLabel(row.category)
                    }
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.labelSmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 55))
                    text: row.timeAgo
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }

    Tappable {
        id: tap
        anchors.fill: parent
        onClicked: row.tapped()
    }
}
