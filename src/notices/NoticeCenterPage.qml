import QtQuick
import Quorvi.Ui
import Quorvi.Notices

// The notice inbox: the desk at desktop width, else the compact list under
// category tabs; the layout is chosen anew at every resize, while the list,
// the category and the page state stay. The home frame shows it as its
// notice section; the my page pushes it (then it has a back control and
// paints its own background).
Item {
    id: page
    objectName: "noticeCenterPage"

    // Set only on a page of the route stack (AppNavigator.pushPage).
    property string routeKey
    readonly property bool pushed: routeKey !== ""
    // The signed-in user's list: the one still registered, else registered
    // (and loading) now.
    readonly property NoticeCenterController controller: NoticePages.controller()

    NoticePageState { id: noticeState }

    Rectangle {
        anchors.fill: parent
        visible: page.pushed
        color: Theme.surfaceColor
    }

    Component {
        id: deskLayout
        NoticeDesk {
            controller: page.controller
            pageState: noticeState
        }
    }

    Component {
        id: compactLayout
        NoticeCompactView {
            controller: page.controller
            showBack: page.pushed
            onBackRequested: Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
        }
    }

    Loader {
        objectName: "noticeLayout"
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? deskLayout : compactLayout
    }
}
