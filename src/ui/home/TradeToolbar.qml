import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The tools of the Trade section: four tool buttons, right-aligned and
// wrapping, then the strip of the orders workspace's market buckets with
// its edit button. Every page opens on top of the home frame.
ColumnLayout {
    id: toolbar
    property HomeController home
    property bool compact: false

    spacing: 10

    TradeBucketStrip { id: buckets }

    Item {
        Layout.fillWidth: true
        implicitHeight: tools.implicitHeight

        Flow {
            id: tools
            readonly property real naturalWidth: {
                let w = 0
                for (let i = 0; i < repeater.count; ++i)
                    w += repeater.itemAt(i).implicitWidth + (i > 0 ? spacing : 0)
                return w
            }
            anchors.right: parent.right
            width: Math.min(parent.width, naturalWidth)
            spacing: 8

            Repeater {
                id: repeater
                model: [
                    { label: "Pilot", glyph: Glyphs.pilot, route: "/pilot/home", page: "" },
                    { label: "Focus", glyph: Glyphs.watchlist, route: "", page: "WatchlistPage" },
                    { label: "History", glyph: Glyphs.history, route: "", page: "TradeHistoryPage" },
                    { label: "Search", glyph: Glyphs.search, route: "", page: "SearchDeskPage" }
                ]
                ToolbarButton {
                    required property var modelData
                    objectName: "tool" + modelData.label
                    label: modelData.label
                    glyph: modelData.glyph
                    onClicked: {
                        if (!toolbar.home)
                            return
                        if (modelData.route !== "")
                            toolbar.home.openRoute(modelData.route)
                        else
                            toolbar.home.openPage(modelData.page)
                    }
                }
            }
        }
    }

    OptionStrip {
        Layout.fillWidth: true
        compact: toolbar.compact
        buckets: buckets
        onEdit: orderDialog.open()
    }

    TradeTabOrderDialog {
        id: orderDialog
        buckets: buckets
    }
}
