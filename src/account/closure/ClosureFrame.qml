import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The frame of every closure page. Desktop: the workspace frame (back
// button, icon, title, subtitle) with the main card and an optional side
// card (320 wide). Compact: the top bar over a scrolling column, with the
// page's buttons at the foot above a 40-pixel margin.
Item {
    id: frame

    property string title
    property string subtitle
    property string icon: Glyphs.deleteForever
    property string mainTitle
    property string mainSubtitle
    // At most this wide and centred (0: the whole width).
    property real mainMaxWidth: 0
    property Component mainContent
    property string sideTitle
    property string sideSubtitle
    property Component sideContent
    property Component compactContent
    property Component compactFooter
    readonly property bool desktop: ScreenAdapter.desktop

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: frame.desktop ? desktopLayout : compactLayout
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: frame.title
            subtitle: frame.subtitle
            icon: frame.icon
            sidePanel: frame.sideContent === null ? null : sideCard
            body: Component {
                Flickable {
                    id: mainScroll
                    contentWidth: width
                    contentHeight: mainCard.height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    WorkspaceGroupCard {
                        id: mainCard
                        objectName: "closureMainCard"
                        width: frame.mainMaxWidth > 0 ? Math.min(frame.mainMaxWidth, mainScroll.width) : mainScroll.width
                        x: (mainScroll.width - width) / 2
                        title: frame.mainTitle
                        subtitle: frame.mainSubtitle
                        child: frame.mainContent
                    }
                }
            }
        }
    }

    Component {
        id: sideCard
        Item {
            WorkspaceGroupCard {
                objectName: "closureSideCard"
                width: parent.width
                title: frame.sideTitle
                subtitle: frame.sideSubtitle
                child: frame.sideContent
            }
        }
    }

    Component {
        id: compactLayout
        Item {
            SettingsAppBar {
                id: bar
                width: parent.width
                title: frame.title
            }
            Flickable {
                id: scroller
                anchors.top: bar.bottom
                anchors.bottom: footer.top
                anchors.bottomMargin: 12
                width: parent.width
                contentWidth: width
                contentHeight: content.height + 16
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Loader {
                    id: content
                    x: DesignSize.byWidth(16)
                    y: 8
                    width: scroller.width - 2 * x
                    sourceComponent: frame.compactContent
                }
            }
            Loader {
                id: footer
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 40
                x: DesignSize.byWidth(16)
                width: parent.width - 2 * x
                sourceComponent: frame.compactFooter
            }
        }
    }
}
