import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The workspace of rail sections 1 to 6: a header panel with the section's
// caption, title, description and tools over a panel with the section
// pages. All six pages are built together when the workspace appears and
// stay while the selected section changes; only the selected one shows.
// The notice centre (5) has no header panel.
Item {
    id: workspace
    property HomeController home
    property int section: 1
    property real windowWidth: width

    readonly property int shown: Math.max(1, Math.min(6, section))
    readonly property bool wide: windowWidth >= 1560
    // Narrower title rows below 1440.
    readonly property bool compactWidth: windowWidth < 1440

    HomePanel {
        id: header
        objectName: "sectionHeader"
        visible: workspace.shown !== 5
        width: parent.width
        height: visible ? headerRow.implicitHeight + 2 * headerRow.vPadding : 0

        RowLayout {
            id: headerRow
            readonly property real hPadding: workspace.wide ? 22 : 18
            readonly property real vPadding: workspace.wide ? 20 : 16
            anchors.fill: parent
            anchors.leftMargin: hPadding
            anchors.rightMargin: hPadding
            anchors.topMargin: vPadding
            anchors.bottomMargin: vPadding
            spacing: 14

            ColumnLayout {
                id: headerText
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 8

                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.labelSmallStyle.withWeight(700).withLetterSpacing(1.6)
                                   .withColor(Theme.primaryColor)
                    text: workspace.headerCaption.toUpperCase()
                    elide: Text.ElideRight
                }
                Loader {
                    id: titleLoader
                    objectName: "sectionTitle"
                    Layout.fillWidth: true
                    sourceComponent: workspace.shown === 6 ? accountTitle : plainTitle
                }
                AppText {
                    objectName: "sectionDescription"
                    visible: workspace.shown !== 6
                    Layout.fillWidth: true
                    textStyle: Theme.bodyMediumStyle.withColor(HomeStyle.dimText).withLineHeight(1.4)
                    text: workspace.headerDescription
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }

            Loader {
                objectName: "sectionTools"
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                // The tools never squeeze the header's text below 280, nor
                // below its title row.
                Layout.maximumWidth: Math.max(0, headerRow.width - headerRow.spacing
                                                 - Math.max(280, titleLoader.item ? titleLoader.item.implicitWidth : 0))
                Layout.preferredWidth: workspace.shown === 1
                                       ? (workspace.wide ? 760 : 680)
                                       : (item ? item.implicitWidth : 0)
                visible: item !== null
                sourceComponent: workspace.toolsFor(workspace.shown)
            }
        }
    }

    HomePanel {
        id: pages
        objectName: "sectionPages"
        y: header.visible ? header.height + 14 : 0
        width: parent.width
        height: parent.height - y
        clipContent: true

        Repeater {
            model: HomeFrame.sectionPages
            HomeSlot {
                required property int index
                required property var modelData
                objectName: "sectionPage" + (index + 1)
                anchors.fill: parent
                visible: index + 1 === workspace.shown
                pageName: modelData.page
                pageProperties: modelData.properties
            }
        }
    }

    readonly property string headerCaption: ["", "Trading Desk", "Copy Trade", "Pulse", "Messages", "", "Account"][shown]
    readonly property string headerDescription: [
        "",
        "Route positions, switch markets and jump into tools from one desktop control rail.",
        "Track copy-trade categories, compare pilots and inspect market distribution from one desktop workspace.",
        "Headlines, reports and market briefings.",
        "Direct messages, groups and recent conversations.",
        "",
        ""
    ][shown]

    function toolsFor(s) {
        switch (s) {
        case 1: return tradeTools
        case 2: return pilotTools
        case 3: return communityTools
        case 4: return chatTools
        default: return null
        }
    }

    Component {
        id: plainTitle
        SectionTitle {
            glyph: workspace.shown === 1 ? Glyphs.trade
                 : workspace.shown === 3 ? Glyphs.community
                 : workspace.shown === 4 ? Glyphs.chat : ""
            boxSize: workspace.shown === 1 ? (workspace.compactWidth ? 38 : 42) : (workspace.compactWidth ? 34 : 38)
            titleSize: workspace.shown === 1 ? (workspace.compactWidth ? 26 : 30) : (workspace.compactWidth ? 24 : 28)
            title: workspace.shown === 1 ? "Execution"
                 : workspace.shown === 2 ? "Copy Trade"
                 : workspace.shown === 3 ? qsTrId("Community") : qsTrId("Chat")
            pill: workspace.shown === 1 ? "Multi-Market" : ""
        }
    }
    Component {
        id: accountTitle
        AccountHeader { home: workspace.home }
    }
    Component {
        id: tradeTools
        TradeToolbar {
            home: workspace.home
            compact: workspace.compactWidth
        }
    }
    Component {
        id: pilotTools
        PilotShortcuts { home: workspace.home }
    }
    Component {
        id: communityTools
        RowLayout {
            spacing: 10
            LabelChip {
                objectName: "unreadChip"
                label: "Unread"
                value: String(workspace.home ? workspace.home.totalUnreadCount : 0)
            }
            LabelChip {
                objectName: "modeChip"
                label: "Mode"
                value: Theme.isDarkTheme ? "Dark" : "Light"
            }
        }
    }
    Component {
        id: chatTools
        ChatShortcuts { home: workspace.home }
    }
}
