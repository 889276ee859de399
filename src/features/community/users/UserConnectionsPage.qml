import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// A user's fans (fans true) or following list, {fans, userId}, over the
// opening's own controller: pages of 30 loaded near the end, pulled down to
// start again. Compact: a bar, a header card and one card a row. Desktop:
// a top bar, a hero card with the number of entries loaded, and a grid of
// 1, 2 or 3 columns (from 1120 and 1440 px of width). Until the first page
// is in, a ring; an empty list "No data yet"; a failed first page its error
// with a retry.
Item {
    id: page
    objectName: "userConnectionsPage"

    property bool fans: true
    property string userId
    property UserConnectionsController controller: AppNavigator.controllerOf(page) as UserConnectionsController
    readonly property bool desktop: width >= 960
    readonly property string title: fans ? qsTrId("userDetail_fansList") : qsTrId("userDetail_followerList")
    readonly property int count: controller ? controller.entries.count : 0
    readonly property bool loading: controller !== null && controller.paging.loading
    readonly property bool failed: controller !== null && controller.failed && !loading
    readonly property real contentWidth: desktop ? Math.min(1360, width - 48) : width - 32
    readonly property int columns: desktop ? UserPages.connectionColumns(contentWidth) : 1

    function close() {
        Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
    }

    Rectangle { anchors.fill: parent; color: page.desktop ? Theme.surfaceColor : Theme.backgroundColor }

    // ---- The bar ----
    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: page.desktop ? 72 : 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: page.desktop ? (page.width - page.contentWidth) / 2 : 4
            anchors.rightMargin: 16
            spacing: 8
            HeaderGlyphButton { objectName: "connectionsBack"; glyph: Glyphs.back; onClicked: page.close() }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                AppText {
                    visible: page.desktop
                    text: "Profile Network"
                    textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
                AppText {
                    Layout.fillWidth: true
                    text: page.title
                    elide: Text.ElideRight
                    textStyle: Theme.titleMediumStyle.withWeight(700)
                }
            }
        }
    }

    GridView {
        id: list
        objectName: "connectionsList"
        anchors { top: bar.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: page.contentWidth
        clip: true
        model: page.controller ? page.controller.entries : null
        cellWidth: Math.floor(width / page.columns)
        cellHeight: page.desktop ? Math.floor((cellWidth - 14) / (page.columns === 1 ? 3.8 : 2.55)) + 14 : 88
        boundsBehavior: Flickable.DragOverBounds

        header: Column {
            width: list.width
            spacing: 14
            bottomPadding: 14
            // The kind: its icon, title and (desktop) subtitle and total.
            Rectangle {
                objectName: "connectionsHero"
                width: parent.width
                height: page.desktop ? 128 : 80
                radius: 20
                color: Theme.cardColor
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 40)
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 14
                    Rectangle {
                        implicitWidth: page.desktop ? 56 : 44
                        implicitHeight: implicitWidth
                        radius: 12
                        color: Theme.alpha(Theme.primaryColor, 14)
                        AppIcon {
                            anchors.centerIn: parent
                            glyph: page.fans ? Glyphs.people : Glyphs.personSearch
                            size: 26
                            color: Theme.primaryColor
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            visible: page.desktop
                            text: page.fans ? "Network" : "Connections"
                            textStyle: Theme.labelMediumStyle.withColor(Theme.primaryColor)
                        }
                        AppText {
                            text: page.title
                            textStyle: (page.desktop ? Theme.headlineSmallStyle : Theme.titleMediumStyle).withWeight(700)
                        }
                        AppText {
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            text: page.desktop ? (page.fans ? "Track everyone following this account in a desktop roster."
                                                            : "Review followed accounts in a desktop workspace roster.")
                                               : page.title
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                    }
                    Rectangle {
                        objectName: "connectionsTotal"
                        visible: page.desktop
                        implicitWidth: 96
                        implicitHeight: 64
                        radius: 14
                        color: Theme.alpha(Theme.primaryColor, 10)
                        Column {
                            anchors.centerIn: parent
                            AppText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: "Total"
                                textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                            }
                            AppText {
                                objectName: "connectionsTotalFigure"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: String(page.count)
                                textStyle: Theme.titleLargeStyle.withWeight(800)
                            }
                        }
                    }
                }
            }
        }

        delegate: Item {
            id: cell
            required property string userId
            required property string avatar
            required property string nickName
            required property bool isSubscribe
            required property bool busy
            width: list.cellWidth
            height: list.cellHeight
            UserConnectionCard {
                objectName: "connectionCard"
                x: 0
                width: cell.width - (page.columns > 1 ? 14 : 0)
                height: cell.height - (page.desktop ? 14 : 12)
                userId: cell.userId
                avatar: cell.avatar
                nickName: cell.nickName
                isSubscribe: cell.isSubscribe
                busy: cell.busy
                fans: page.fans
                onOpened: page.controller.openUser(cell.userId)
                onFollowToggled: page.controller.toggleFollow(cell.userId)
            }
        }

        footer: Item {
            width: list.width
            height: page.count > 0 && page.loading ? 56 : 16
            ProgressRing { anchors.centerIn: parent; visible: page.count > 0 && page.loading; width: 24; height: 24 }
        }

        // No entries: a ring while loading, the error with a retry, or "No data yet".
        Rectangle {
            objectName: "connectionsEmpty"
            visible: page.count === 0
            parent: list.contentItem
            y: list.headerItem ? list.headerItem.y + list.headerItem.height : 0
            width: list.width
            height: list.height * (page.loading ? 0.42 : 0.34)
            radius: 20
            color: page.loading ? "transparent" : Theme.alpha(Theme.onSurfaceColor, 4)
            ProgressRing { anchors.centerIn: parent; visible: page.loading }
            ColumnLayout {
                anchors.centerIn: parent
                width: parent.width - 48
                visible: !page.loading
                spacing: 12
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    glyph: page.failed ? Glyphs.info : Glyphs.emptyBox
                    size: 40
                    color: Theme.onSurfaceVariantColor
                }
                AppText {
                    objectName: "connectionsEmptyText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.failed ? qsTrId("errorTip_netError") : qsTrId("emptyData")
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                }
                FilledPillButton {
                    objectName: "connectionsRetry"
                    visible: page.failed
                    Layout.fillWidth: false
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 160
                    label: qsTrId("retry")
                    onClicked: page.controller.refresh()
                }
            }
        }

        // Pulled down past 72 px and let go: start again.
        property bool pulled: false
        onDraggingChanged: {
            if (dragging)
                return
            if (pulled && page.controller)
                page.controller.refresh()
            pulled = false
        }
        onVerticalOvershootChanged: if (dragging && verticalOvershoot < -72) pulled = true
    }
    PagedListFeed { flickable: list; paging: page.controller ? page.controller.paging : null; active: page.visible }
}
