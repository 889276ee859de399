import QtQuick
import Quorvi.Ui

// The desktop frame: the rail on the left, the selected section's
// workspace on the right. Section 0 shows the market workspace; 1 to 6
// share the section workspace with its stack of pages.
Item {
    id: frame
    property HomeController home

    // The breakpoints read the window's width, not the frame's: the route
    // background's panel around the frame is narrower than the window.
    readonly property real w: ScreenAdapter.windowWidth > 0 ? ScreenAdapter.windowWidth : width
    readonly property int selected: home ? Math.max(0, Math.min(6, home.tabIndex)) : 0
    readonly property real outerPadding: w >= 1560 ? 18 : 12
    readonly property real railWidth: w >= 1680 ? 232 : (w >= 1440 ? 216 : 196)
    readonly property real railGap: w >= 1560 ? 16 : 10

    DesktopRail {
        id: rail
        objectName: "desktopRail"
        x: frame.outerPadding
        y: frame.outerPadding
        width: frame.railWidth
        height: frame.height - 2 * frame.outerPadding
        home: frame.home
        selected: frame.selected
    }

    Loader {
        id: workspace
        objectName: "desktopWorkspace"
        x: rail.x + rail.width + frame.railGap
        y: frame.outerPadding
        width: Math.max(0, frame.width - x - frame.outerPadding)
        height: rail.height
        sourceComponent: frame.selected === 0 ? marketWorkspace : sectionWorkspace
    }

    Component {
        id: marketWorkspace
        HomeSlot {
            objectName: "marketWorkspace"
            pageName: "MarketWorkspace"
            placeholder: HomePanel {
                EmptyStateView { anchors.fill: parent }
            }
        }
    }
    Component {
        id: sectionWorkspace
        SectionWorkspace {
            home: frame.home
            section: frame.selected
            windowWidth: frame.w
        }
    }
}
