import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Notices

// A notice's detail as a page of its own (the compact list opens it): a bar
// with the back control, the notice badge and the heading, then the detail
// frame scrolling under it. The frame follows the window's width on every
// build; the bar stays also at desktop width, since this page has no other
// way back, and there names the notice, which the desktop frame leaves to
// whoever embeds it.
Item {
    id: page
    objectName: "noticeDetailPage"

    // A NoticeListModel "notice" map.
    property var notice: ({})
    property string kind: ""

    Rectangle { anchors.fill: parent; color: Theme.surfaceColor }

    RowLayout {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 4; rightMargin: 16 }
        height: 56
        spacing: 8
        HeaderGlyphButton {
            objectName: "noticeDetailBack"
            glyph: Glyphs.back
            onClicked: Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
        }
        Rectangle {
            implicitWidth: 30
            implicitHeight: 30
            radius: 10
            color: Theme.alpha(Theme.primaryColor, 14)
            AppIcon { anchors.centerIn: parent; glyph: Glyphs.notices; size: 16; color: Theme.primaryColor }
        }
        AppText {
            objectName: "noticeDetailBarTitle"
            Layout.fillWidth: true
            textStyle: Theme.titleMediumStyle.withWeight(800)
            text: frame.desktop && frame.detail.title !== undefined && frame.detail.title !== "" ? frame.detail.title
                                                                                                  : qsTrId("noticeCenter_detail")
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Flickable {
        id: scroll
        objectName: "noticeDetailScroll"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
        contentWidth: width
        contentHeight: frame.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        NoticeDetailView {
            id: frame
            y: 8
            width: Math.min(scroll.width - 32, 860)
            x: (scroll.width - width) / 2
            notice: page.notice
            kind: page.kind
        }
    }
}
