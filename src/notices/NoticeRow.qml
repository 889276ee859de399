import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One notice in the compact list: its tile, its title (two lines, bold; red
// for a forced liquidation), an unread dot above the time-ago text, and the
// subtitle when it has one (in the error colour for a warning). A read
// notice is drawn at 62 %.
Item {
    id: row
    property string title
    property string subtitle
    property bool subtitleIsWarning: false
    property bool isRead: false
    property int category: 0
    property int styleType: 0
    property string timeAgo
    signal tapped()

    implicitHeight: content.implicitHeight + 24
    opacity: isRead ? 0.62 : 1

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.alpha(Theme.surfaceColor, 70)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 30)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        NoticeIconTile {
            Layout.alignment: Qt.AlignTop
            category: row.category
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    objectName: "noticeTitle"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    textStyle: Theme.titleSmallStyle.withWeight(700)
                                   .withColor(row.styleType === 8 ? Theme.appColors.fall : Theme.onSurfaceColor)
                    text: row.title
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop | Qt.AlignRight
                    spacing: 4
                    Rectangle {
                        objectName: "unreadDot"
                        Layout.alignment: Qt.AlignRight
                        visible: !row.isRead
                        implicitWidth: 8
                        implicitHeight: 8
                        radius: 4
                        color: Theme.primaryColor
                    }
                    AppText {
                        Layout.alignment: Qt.AlignRight
                        textStyle: Theme.labelSmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 55))
                        text: row.timeAgo
                    }
                }
            }
            AppText {
                objectName: "noticeSubtitle"
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                textStyle: Theme.bodySmallStyle.withColor(row.subtitleIsWarning ? Theme.themeErrorColor
                                                                                 : Theme.alpha(Theme.onSurfaceColor, 60))
                text: row.subtitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }

    Tappable {
        anchors.fill: parent
        onClicked: row.tapped()
    }
}
