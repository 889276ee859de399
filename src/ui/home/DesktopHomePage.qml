import QtQuick
import Quorvi.Ui

// The page of "/home". A window at least 960 wide shows the desktop frame
// (the rail of seven sections over a workspace), a narrower one the
// compact frame (four pages under a floating tab bar); the switch is live
// and keeps the selected index, which both read from the one
// HomeController. The commission notices show over either.
Item {
    id: page
    readonly property HomeController home: HomeFrame.controller()
    readonly property bool desktopLayout: ScreenAdapter.desktop

    Component.onCompleted: HomeFrame.prepareFramePages()

    Loader {
        id: frame
        objectName: "homeFrame"
        anchors.fill: parent
        sourceComponent: page.desktopLayout ? desktopFrame : compactFrame
    }
    Component {
        id: desktopFrame
        DesktopFrame { objectName: "desktopFrame"; home: page.home }
    }
    Component {
        id: compactFrame
        CompactFrame { objectName: "compactFrame"; home: page.home }
    }

    HomeSlot {
        objectName: "commissionBanner"
        anchors.left: parent.left
        anchors.right: parent.right
        y: page.desktopLayout ? 22 : ScreenAdapter.w(12)
        height: implicitHeight
        visible: registered
        pageName: "CommissionNoticeBanner"
        pageProperties: ({ padding: 0, displayTimeMs: 3200 })
        placeholder: null
    }
}
