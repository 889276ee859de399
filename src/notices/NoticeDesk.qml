import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Notices

// The desktop notice centre: the inbox column (header, category chips, the
// notices) beside the reading pane, which shows the selected notice with
// its whole detail, so notices are read without leaving the page. Dense
// (narrower than 1180 or lower than 720): a narrower column and shorter
// texts.
//
// The selection lives in the page state: the notice whose id it holds, else
// the first notice (which then becomes the selection), none while the list
// is empty. A selected notice is shown, not marked read; a tap on a row
// marks it read and selects it, and never opens a page.
Item {
    id: desk
    objectName: "noticeDesk"
    property NoticeCenterController controller
    property NoticePageState pageState

    readonly property bool dense: width < 1180 || height < 720
    readonly property NoticeListModel notices: controller ? controller.notices : null
    readonly property int noticeCount: notices ? notices.count : 0

    // The row of the selected notice, -1 for none; read anew with every
    // change of the list.
    readonly property int selectedIndex: {
        if (!notices || !pageState)
            return -1
        notices.revision
        if (notices.count === 0)
            return -1
        const i = pageState.selectedNoticeId === null ? -1 : notices.indexOfId(pageState.selectedNoticeId)
        return i >= 0 ? i : 0
    }
    readonly property var selected: {
        if (!notices)
            return ({})
        notices.revision
        return selectedIndex >= 0 ? notices.rowAt(selectedIndex) : ({})
    }
    readonly property bool hasSelection: selectedIndex >= 0

    // Writes the resolved selection back to the page state, after the
    // bindings that read it have settled.
    function resolveSelection() {
        if (!pageState)
            return
        const id = hasSelection ? selected.noticeId : null
        if (pageState.selectedNoticeId !== id)
            pageState.selectedNoticeId = id
    }
    onSelectedChanged: Qt.callLater(resolveSelection)
    Component.onCompleted: Qt.callLater(resolveSelection)

    component Chip: Rectangle {
        id: chip
        property string text
        property bool highlighted: false
        implicitWidth: chipText.implicitWidth + 20
        implicitHeight: chipText.implicitHeight + 10
        radius: height / 2
        color: highlighted ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceColor, 6)
        border.width: highlighted ? 0 : 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)
        AppText {
            id: chipText
            anchors.centerIn: parent
            textStyle: Theme.labelMediumStyle.withWeight(700)
                           .withColor(chip.highlighted ? Theme.onPrimaryColor : Theme.alpha(Theme.onSurfaceColor, 72))
            text: chip.text
        }
    }

    component Pill: Rectangle {
        id: pill
        property string glyph
        property string text
        implicitWidth: pillRow.implicitWidth + 18
        implicitHeight: pillRow.implicitHeight + 8
        radius: height / 2
        color: Theme.alpha(Theme.primaryColor, 10)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 5
            AppIcon { anchors.verticalCenter: parent.verticalCenter; glyph: pill.glyph; size: 13; color: Theme.primaryColor }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.primaryColor)
                text: pill.text
            }
        }
    }

    component Frame: Rectangle {
        radius: 22
        color: Theme.alpha(Theme.surfaceColor, 82)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 35)
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        // ---- Inbox column ----
        Frame {
            objectName: "inboxColumn"
            Layout.preferredWidth: desk.dense ? 286 : 316
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle {
                        implicitWidth: 36
                        implicitHeight: 36
                        radius: 12
                        color: Theme.alpha(Theme.primaryColor, 14)
                        AppIcon { anchors.centerIn: parent; glyph: Glyphs.inbox; size: 17; color: Theme.primaryColor }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            textStyle: Theme.titleMediumStyle.withWeight(800)
                            text: "Inbox"
                        }
                        AppText {
                            objectName: "inboxCaption"
                            Layout.fillWidth: true
                            textStyle: Theme.labelSmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                            text: desk.dense ? desk.noticeCount + " messages"
                                             : "Scan the inbox and keep the selected detail open on the right."
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                    Chip {
                        objectName: "inboxCount"
                        Layout.alignment: Qt.AlignTop
                        text: String(desk.noticeCount)
                    }
                }

                Flickable {
                    objectName: "deskChips"
                    Layout.fillWidth: true
                    implicitHeight: chipRow.implicitHeight
                    contentWidth: chipRow.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: chipRow
                        spacing: 6
                        Repeater {
                            model: 5
                            Chip {
                                id: categoryChip
                                required property int index
                                objectName: "deskChip" + index
                                highlighted: desk.controller !== null && desk.controller.categoryIndex === index
                                text: qsTrId(NoticePages.categoryTabKey(index))
                                Tappable {
                                    objectName: "chipTap"
                                    anchors.fill: parent
                                    onClicked: {
                                        if (desk.pageState)
                                            desk.pageState.selectedNoticeId = null
                                        if (desk.controller)
                                            desk.controller.selectCategory(categoryChip.index)
                                    }
                                }
                            }
                        }
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ListView {
                        id: inbox
                        objectName: "deskList"
                        anchors.fill: parent
                        clip: true
                        spacing: 6
                        boundsBehavior: Flickable.DragOverBounds
                        model: desk.notices
                        ScrollBar.vertical: ScrollBar {}
                        onDragEnded: if (contentY < originY - 64 && desk.controller) desk.controller.refreshNotices()
                        delegate: NoticeDeskRow {
                            id: deskRow
                            required property int index
                            required property string noticeId
                            required title
                            required subtitle
                            required subtitleIsWarning
                            required isRead
                            required category
                            required styleType
                            required timeAgo
                            objectName: "deskRow" + index
                            width: ListView.view.width
                            selected: desk.hasSelection && desk.selectedIndex === index
                            onTapped: {
                                desk.controller.markNoticeRead(deskRow.index)
                                desk.pageState.selectedNoticeId = deskRow.noticeId
                            }
                        }
                        footer: NoticeListFooter {
                            width: inbox.width
                            noMore: desk.controller !== null && desk.controller.noMore && desk.noticeCount > 0
                        }
                    }

                    EmptyStateView {
                        objectName: "deskEmpty"
                        anchors.fill: parent
                        visible: inbox.count === 0
                        loading: desk.controller !== null && desk.controller.isLoading
                        onDragEnded: if (contentY < originY - 64 && desk.controller) desk.controller.refreshNotices()
                    }

                    PagedListFeed {
                        flickable: inbox
                        paging: desk.controller ? desk.controller.paging : null
                        active: desk.visible
                    }
                }
            }
        }

        // ---- Reading pane ----
        Frame {
            objectName: "readingPane"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 18
                spacing: 14

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        AppText {
                            textStyle: Theme.labelSmallStyle.withWeight(800).withColor(Theme.primaryColor)
                            font.letterSpacing: 1.2
                            text: "Selected Notice"
                        }
                        AppText {
                            objectName: "paneCaption"
                            Layout.fillWidth: true
                            textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                            text: desk.dense ? "Pinned in the reading pane." : "Keep the selected notice open in the reading pane."
                            elide: Text.ElideRight
                        }
                        Row {
                            spacing: 6
                            topPadding: 4
                            Chip {
                                objectName: "paneCategory"
                                text: qsTrId(NoticePages.categoryTabKey(desk.controller ? desk.controller.categoryIndex : 0))
                            }
                            Chip {
                                objectName: "paneItems"
                                text: desk.noticeCount + " items"
                            }
                            Chip {
                                objectName: "paneUnread"
                                text: (desk.notices ? desk.notices.unreadCount : 0) + " unread"
                            }
                        }
                    }
                    T.AbstractButton {
                        id: markAll
                        objectName: "deskMarkAll"
                        Layout.alignment: Qt.AlignTop
                        readonly property bool busy: desk.controller !== null && desk.controller.isLoading
                        hoverEnabled: true
                        padding: 10
                        leftPadding: 14
                        rightPadding: 16
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        background: Rectangle {
                            radius: height / 2
                            color: markAll.pressed ? Theme.alpha(Theme.primaryColor, 24)
                                 : markAll.hovered ? Theme.alpha(Theme.primaryColor, 18) : Theme.alpha(Theme.primaryColor, 12)
                        }
                        contentItem: Row {
                            spacing: 6
                            ProgressRing {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: markAll.busy
                                width: 14
                                height: 14
                                strokeWidth: 2
                            }
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !markAll.busy
                                glyph: Glyphs.markAllRead
                                size: 16
                                color: Theme.primaryColor
                            }
                            AppText {
                                objectName: "deskMarkAllLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                                text: markAll.busy ? "Loading" : "Mark all"
                            }
                        }
                        onClicked: if (desk.controller) desk.controller.markAllNoticesRead()
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.alpha(Theme.outlineVariantColor, 45)
                }

                // Nothing selected: the list is empty.
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: !desk.hasSelection
                    Frame {
                        objectName: "selectNotification"
                        anchors.centerIn: parent
                        width: Math.min(parent.width, 420)
                        height: emptyColumn.implicitHeight + 48
                        ColumnLayout {
                            id: emptyColumn
                            anchors.centerIn: parent
                            width: parent.width - 48
                            spacing: 10
                            AppIcon {
                                Layout.alignment: Qt.AlignHCenter
                                glyph: Glyphs.notices
                                size: 40
                                color: Theme.alpha(Theme.primaryColor, 70)
                            }
                            AppText {
                                Layout.alignment: Qt.AlignHCenter
                                textStyle: Theme.titleMediumStyle.withWeight(700)
                                text: "Select a notification"
                            }
                            AppText {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                                text: "Choose a message from the list to review its details here."
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }

                // The selected notice.
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: desk.hasSelection
                    spacing: 12

                    AppText {
                        objectName: "paneTitle"
                        Layout.fillWidth: true
                        textStyle: Theme.titleLargeStyle.withWeight(800)
                        text: desk.selected.title !== undefined && desk.selected.title !== "" ? desk.selected.title
                                                                                              : qsTrId("noticeCenter_detail")
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Row {
                        spacing: 8
                        Pill {
                            objectName: "paneCategoryPill"
                            glyph: desk.selected.category === 1 ? Glyphs.noticeSystem
                                 : desk.selected.category === 2 ? Glyphs.noticeTrade
                                 : desk.selected.category === 3 ? Glyphs.noticeSocial
                                 : desk.selected.category === 4 ? Glyphs.noticeEvent : Glyphs.notification
                            text: NoticePages.categoryLabel(desk.selected.category !== undefined ? desk.selected.category : 0)
                        }
                        Pill {
                            glyph: Glyphs.clock
                            text: desk.selected.timeAgo !== undefined ? desk.selected.timeAgo : ""
                        }
                        Pill {
                            objectName: "paneReadPill"
                            glyph: desk.selected.isRead === true ? Glyphs.markedRead : Glyphs.notification
                            text: desk.selected.isRead === true ? "Read" : "Unread"
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Theme.alpha(Theme.outlineVariantColor, 45)
                    }

                    // An event's detail is its web page, in the pane; a
                    // page of its own for each address (the repeater makes
                    // it anew when the address changes).
                    Item {
                        id: eventPane
                        objectName: "paneEventPage"
                        readonly property bool isEvent: desk.hasSelection && desk.selected.styleType === 16
                        readonly property string address: isEvent ? NoticePages.detail(desk.selected.notice, "").webUrl : ""
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        visible: isEvent
                        Repeater {
                            model: eventPane.isEvent ? [eventPane.address] : []
                            StackView {
                                required property string modelData
                                width: eventPane.width
                                height: eventPane.height
                                // In a stack of its own, the page's close
                                // button cannot close the page the desk is on.
                                Component.onCompleted: push(HomeFrame.pageUrl("InAppWebPage"),
                                                            {url: modelData, withSession: true, allowExternal: false},
                                                            StackView.Immediate)
                            }
                        }
                    }

                    Flickable {
                        id: paneScroll
                        objectName: "paneScroll"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        visible: !eventPane.isEvent
                        clip: true
                        contentWidth: width
                        contentHeight: paneColumn.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}

                        ColumnLayout {
                            id: paneColumn
                            width: paneScroll.width
                            spacing: 12
                            Rectangle {
                                objectName: "paneSubtitle"
                                Layout.fillWidth: true
                                visible: desk.selected.subtitle !== undefined && desk.selected.subtitle !== ""
                                Layout.preferredHeight: subtitleText.implicitHeight + 24
                                radius: 14
                                color: Theme.alpha(Theme.surfaceVariantColor, 35)
                                border.width: 1
                                border.color: Theme.alpha(Theme.outlineVariantColor, 40)
                                AppText {
                                    id: subtitleText
                                    anchors.fill: parent
                                    anchors.margins: 12
                                    textStyle: Theme.bodyMediumStyle.withColor(desk.selected.subtitleIsWarning === true
                                                                                   ? Theme.themeErrorColor : Theme.onSurfaceColor)
                                    text: desk.selected.subtitle !== undefined ? desk.selected.subtitle : ""
                                    wrapMode: Text.Wrap
                                }
                            }
                            Rectangle {
                                objectName: "paneDetail"
                                // A number without a template: nothing at all.
                                visible: detailView.drawn
                                Layout.fillWidth: true
                                Layout.preferredHeight: detailView.implicitHeight + 24
                                radius: 18
                                color: "transparent"
                                border.width: 1
                                border.color: Theme.alpha(Theme.outlineVariantColor, 35)
                                NoticeDetailView {
                                    id: detailView
                                    x: 12
                                    y: 12
                                    width: Math.max(0, parent.width - 24)
                                    desktop: true
                                    notice: desk.selected.notice !== undefined ? desk.selected.notice : ({})
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
