import QtQuick
import Quorvi.Ui

// The compact frame: four pages (Market, Community, Trade, My) in a pager
// that does not react to swipes, under the floating tab bar. A page is
// built the first time it shows and kept while another one does.
// A page that declares bottomClearance is given the room the tab bar takes
// at the window's bottom, as the bottom margin of its scrolling content, so
// that its last row can scroll clear of the bar (the bar grows above 600 px).
Item {
    id: frame
    property HomeController home
    readonly property real tabBarClearance: tabBar.height + tabBar.anchors.bottomMargin + 12

    Item {
        id: pager
        objectName: "compactPager"
        anchors.fill: parent
        readonly property int currentIndex: frame.home ? frame.home.pagerPage : 0

        Repeater {
            model: HomeFrame.compactTabs
            KeepAlivePage {
                id: keep
                required property int index
                required property var modelData
                objectName: "compactPage" + index
                anchors.fill: parent
                visible: index === pager.currentIndex
                child: Component {
                    HomeSlot {
                        pageName: keep.modelData.page
                        pageProperties: keep.modelData.properties
                        bottomClearance: frame.tabBarClearance
                    }
                }
            }
        }

        Component.onCompleted: if (frame.home) frame.home.attachPager()
        Component.onDestruction: if (frame.home) frame.home.detachPager()
    }

    CompactTabBar {
        id: tabBar
        objectName: "compactTabBar"
        home: frame.home
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: ScreenAdapter.w(24)
        anchors.rightMargin: ScreenAdapter.w(24)
        anchors.bottomMargin: 14
    }
}
