import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Notices

// The compact notice centre: a header (a back control when the page was
// pushed, the title, the mark-all button), the five category tabs, and the
// notices of the selected category; a pull from the top refreshes, the
// list's end loads the next page. A tap marks the notice read and opens its
// page, except for trade notices and numbers without a template.
ColumnLayout {
    id: view
    property NoticeCenterController controller
    property bool showBack: false
    signal backRequested()

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 8
        Layout.topMargin: 10
        spacing: 10
        HeaderGlyphButton {
            objectName: "noticeBack"
            visible: view.showBack
            glyph: Glyphs.back
            onClicked: view.backRequested()
        }
        Rectangle {
            implicitWidth: 34
            implicitHeight: 34
            radius: 11
            color: Theme.alpha(Theme.primaryColor, 14)
            AppIcon { anchors.centerIn: parent; glyph: Glyphs.notices; size: 18; color: Theme.primaryColor }
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withWeight(800)
            text: qsTrId("noticeCenter_title")
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        HeaderGlyphButton {
            objectName: "markAllButton"
            glyph: Glyphs.markAllRead
            color: Theme.primaryColor
            onClicked: if (view.controller) view.controller.markAllNoticesRead()
        }
    }

    Flickable {
        id: tabs
        objectName: "categoryTabs"
        Layout.fillWidth: true
        Layout.topMargin: 6
        implicitHeight: 44
        contentWidth: tabRow.implicitWidth + 24
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: tabRow
            x: 12
            height: parent.height
            spacing: 4
            Repeater {
                model: 5
                Item {
                    id: tab
                    required property int index
                    objectName: "categoryTab" + index
                    readonly property bool selected: view.controller !== null && view.controller.categoryIndex === index
                    width: label.implicitWidth + 24
                    height: tabRow.height
                    AppText {
                        id: label
                        anchors.centerIn: parent
                        textStyle: (tab.selected ? Theme.titleSmallStyle.withWeight(700) : Theme.titleSmallStyle)
                                       .withColor(tab.selected ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceColor, 60))
                        text: qsTrId(NoticePages.categoryTabKey(tab.index))
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: label.implicitWidth
                        height: 3
                        radius: 1.5
                        visible: tab.selected
                        color: Theme.primaryColor
                    }
                    Tappable {
                        objectName: "tabTap"
                        anchors.fill: parent
                        onClicked: if (view.controller) view.controller.selectCategory(tab.index)
                    }
                }
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        ListView {
            id: list
            objectName: "noticeList"
            anchors.fill: parent
            anchors.margins: 12
            // Shown also while empty: a page whose notices were all dropped
            // still lets the feed ask for the next one.
            clip: true
            spacing: 12
            boundsBehavior: Flickable.DragOverBounds
            model: view.controller ? view.controller.notices : null
            onDragEnded: if (contentY < originY - 64 && view.controller) view.controller.refreshNotices()
            delegate: NoticeRow {
                id: row
                required property int index
                required title
                required subtitle
                required subtitleIsWarning
                required isRead
                required category
                required styleType
                required timeAgo
                objectName: "noticeRow" + index
                width: ListView.view.width
                onTapped: {
                    view.controller.markNoticeRead(row.index)
                    NoticePages.openDetailPage(view.controller.notices.noticeAt(row.index))
                }
            }
            footer: NoticeListFooter {
                width: list.width
                noMore: view.controller !== null && view.controller.noMore && view.controller.notices.count > 0
            }
        }

        EmptyStateView {
            objectName: "noticesEmpty"
            anchors.fill: parent
            visible: list.count === 0
            loading: view.controller !== null && view.controller.isLoading
            onDragEnded: if (contentY < originY - 64 && view.controller) view.controller.refreshNotices()
        }

        PagedListFeed {
            flickable: list
            paging: view.controller ? view.controller.paging : null
            active: view.visible
        }
    }
}
