import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking
import Quorvi.CopyTrade

// The follow centre ("/pilot/followed-list"): the user's copy-trade
// settings (tab 0) and followed pilots (tab 1) in pages, pulled down to
// refresh, with cancel (both layouts) and unfollow (desktop cards) behind a
// confirmation. Its controller is its route's (it goes with the page).
Item {
    id: page
    objectName: "followCentrePage"

    property FollowCentreController controller: CopyTradePages.followCentreController(page)
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property int tab: controller ? controller.selectedTab : 0
    readonly property var rows: controller ? (tab === 0 ? controller.followSettings : controller.followedPilots) : null
    readonly property color rise: Theme.appColors.rise
    readonly property var tabKeys: ["pilotFollowedList_followedPilots", "pilotFollowedList_followedPilotsTab"]

    function back() { AppNavigator.closePage(page) }
    function openPilot(row) {
        PilotPages.openDetail({ userId: row.userId, userName: row.name, avatarUrl: row.avatarUrl, rank: 0 })
    }
    function directionColor(row) {
        return row.direction === 0 ? Theme.appColors.rise : row.direction === 1 ? Theme.appColors.fall : Theme.onSurfaceColor
    }
    function directionText(row) { return row.directionKey.length > 0 ? qsTrId(row.directionKey) : "--" }
    function walletText(row) { return row.walletKey.length > 0 ? qsTrId(row.walletKey) : "--" }
    function marketText(row) { return row.marketKey.length > 0 ? qsTrId(row.marketKey) : "" }
    function profitColor(loss) { return loss ? Theme.appColors.fall : page.rise }
    function confirmUnfollow(pilotId) {
        confirm.ask("pilotFollowedList_confirmUnfollowTitle", "pilotFollowedList_confirmUnfollowMessage",
                    () => page.controller.unfollowPilot(pilotId))
    }
    function confirmCancel(settingId) {
        confirm.ask("pilotFollowedList_confirmCancelTitle", "pilotFollowedList_confirmCancelMessage",
                    () => page.controller.cancelFollowSetting(settingId))
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    // One confirmation for both removals: the dialog closes before the request goes.
    Popup {
        id: confirm
        objectName: "followCentreConfirm"
        property string titleKey
        property string messageKey
        property var action: null
        function ask(title, message, onConfirm) {
            titleKey = title
            messageKey = message
            action = onConfirm
            open()
        }
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        anchors.centerIn: parent
        width: Math.min(360, parent ? parent.width - 48 : 360)
        padding: 24
        background: Rectangle { radius: 20; color: Theme.appPanelColor }
        ColumnLayout {
            objectName: "followCentreConfirmContent"
            width: parent.width
            spacing: 14
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(800)
                text: confirm.titleKey.length > 0 ? qsTrId(confirm.titleKey) : ""
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: confirm.messageKey.length > 0 ? qsTrId(confirm.messageKey) : ""
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                Button {
                    objectName: "confirmCancelButton"
                    flat: true
                    text: qsTrId("pilotFollowedList_cancel")
                    onClicked: confirm.close()
                }
                Button {
                    objectName: "confirmOkButton"
                    flat: true
                    text: qsTrId("pilotFollowedList_confirm")
                    onClicked: {
                        const act = confirm.action
                        confirm.action = null
                        confirm.close()
                        if (act)
                            act()
                    }
                }
            }
        }
    }

    // ---- pieces of both layouts ---------------------------------------------------------

    component TabPill: Tappable {
        id: pill
        property int index
        readonly property bool selected: page.tab === index
        objectName: "followTab" + index
        onClicked: page.controller.selectFollowCentreTab(index)
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: pill.selected ? Theme.primaryColor : "transparent"
            border.width: pill.selected ? 1 : 0
            border.color: Theme.primaryColor
            InkOverlay { button: pill; tint: Theme.onSurfaceColor }
        }
        AppText {
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(pill.selected ? Theme.onPrimaryColor : Theme.onSurfaceColor)
            text: qsTrId(page.tabKeys[pill.index])
            elide: Text.ElideRight
        }
    }

    component ColumnHeader: RowLayout {
        id: columnHeader
        spacing: 6
        readonly property var style: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onSurfaceVariantColor)
        readonly property var keys: page.tab === 1
            ? ["pilotFollowedList_pilot", "pilotFollowedList_profitShare", "pilotFollowedList_tradingProfit", "pilotFollowedList_profitShareRate"]
            : ["pilotFollowedList_pilot", "pilotFollowedList_profitShare", "pilotFollowedList_followMode", "pilotFollowedList_followDirection"]
        Repeater {
            model: 4
            AppText {
                required property int index
                Layout.fillWidth: true
                Layout.preferredWidth: [4, 3, 3, 2][index]
                horizontalAlignment: Text.AlignHCenter
                textStyle: columnHeader.style
                text: qsTrId(columnHeader.keys[index])
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                elide: Text.ElideRight
            }
        }
    }

    // Label above a bold value.
    component ValueTile: ColumnLayout {
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        spacing: 2
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        AppText { Layout.fillWidth: true; textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor); text: parent.label; elide: Text.ElideRight }
        AppText { Layout.fillWidth: true; textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(parent.valueColor); text: parent.value; elide: Text.ElideRight }
    }

    // An outlined button in the error colour.
    component DangerButton: Tappable {
        id: danger
        property string label
        implicitWidth: dangerText.implicitWidth + 28
        implicitHeight: 36
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: Theme.alpha(Theme.themeErrorColor, 40)
            InkOverlay { button: danger; tint: Theme.themeErrorColor }
        }
        AppText {
            id: dangerText
            anchors.centerIn: parent
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.themeErrorColor)
            text: danger.label
        }
    }

    // The list of one tab (shown while it is selected): pulled down to
    // refresh, the next page at the bottom. Each tab keeps its own list, so
    // a switch shows the rows the other tab held and its scroll position.
    component TabList: ListView {
        id: list
        property int tabIndex
        property real emptyHeight: 240
        objectName: "followCentreList" + tabIndex
        visible: page.tab === tabIndex
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: page.controller ? (tabIndex === 0 ? page.controller.followSettings : page.controller.followedPilots) : null
        onAtYEndChanged: if (visible && atYEnd && count > 0 && page.controller) page.controller.loadMore()
        onDragEnded: if (page.controller && contentY - originY < -64) page.controller.reload()
        footer: Item {
            width: list.width
            height: list.count === 0 ? list.emptyHeight : 16
            AppText {
                objectName: "followCentreEmpty"
                anchors.centerIn: parent
                visible: list.count === 0
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: qsTrId("emptyData")
            }
        }
    }

    // ---- compact ------------------------------------------------------------------------

    Component {
        id: compactLayout
        ColumnLayout {
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.leftMargin: 4
                Layout.rightMargin: 16
                spacing: 8
                ToolButton {
                    objectName: "followCentreBack"
                    contentItem: AppIcon { glyph: Glyphs.back; size: 22 }
                    onClicked: page.back()
                }
                Rectangle {
                    width: 28; height: 28; radius: 8
                    color: Theme.alpha(Theme.primaryColor, 20)
                    AppIcon { anchors.centerIn: parent; glyph: Glyphs.copyTrade; size: 16; color: Theme.primaryColor }
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleMediumStyle.withWeight(800)
                    text: qsTrId("pilotFollowedList_title")
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: 44
                radius: 22
                color: Theme.surfaceVariantColor
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 4
                    spacing: 4
                    TabPill { index: 0; Layout.fillWidth: true; Layout.fillHeight: true }
                    TabPill { index: 1; Layout.fillWidth: true; Layout.fillHeight: true }
                }
            }
            ColumnHeader { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16 }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                TabList { anchors.fill: parent; tabIndex: 0; spacing: 8; delegate: compactSetting }
                TabList { anchors.fill: parent; tabIndex: 1; spacing: 8; delegate: compactPilot }
            }
        }
    }

    Component {
        id: compactPilot
        Tappable {
            id: rowItem
            required property var row
            required property int index
            objectName: "followedPilotRow" + index
            width: ListView.view.width
            implicitHeight: 60
            onClicked: page.openPilot(row)
            RowLayout {
                anchors.fill: parent
                spacing: 6
                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 4
                    spacing: 8
                    PilotAvatar { radius: 16; address: rowItem.row.avatarUrl; name: rowItem.row.name }
                    WrappedFitText { objectName: "followedPilotName"; Layout.fillWidth: true; fullStyle: Theme.bodyMediumStyle.withWeight(700); text: rowItem.row.name }
                }
                // A figure stays on one line ("10.00" over "%" read as two
                // figures). Each column sets its figures at one size, the
                // largest at which its widest usual figure (`widest`) fits;
                // a wider one is set smaller still rather than cut.
                Repeater {
                    model: [
                        { text: rowItem.row.totalProfitText, color: page.profitColor(rowItem.row.totalProfitLoss), flex: 3, widest: "000.0K+" },
                        { text: rowItem.row.tradingProfitText, color: page.profitColor(rowItem.row.tradingProfitLoss), flex: 3, widest: "000.0K+" },
                        { text: rowItem.row.profitShareRateText, color: page.rise, flex: 2, widest: "00.00%" }
                    ]
                    AppText {
                        id: figure
                        required property var modelData
                        required property int index
                        objectName: "followedPilotFigure" + index
                        readonly property var fullStyle: Theme.bodyMediumStyle.withWeight(700).withColor(modelData.color)
                        readonly property real columnSize: width > 0 && figureMetrics.advanceWidth(modelData.widest) > width
                            ? Math.max(minimumPixelSize, Math.floor(fullStyle.size * width / figureMetrics.advanceWidth(modelData.widest)))
                            : fullStyle.size
                        Layout.fillWidth: true
                        Layout.preferredWidth: modelData.flex
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: columnSize < fullStyle.size ? fullStyle.withSize(columnSize) : fullStyle
                        text: modelData.text
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        elide: Text.ElideRight
                        FontMetrics { id: figureMetrics; font: figure.fullStyle.font }
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.components.copyTrade.divider }
        }
    }

    Component {
        id: compactSetting
        Rectangle {
            id: tile
            required property var row
            required property int index
            property bool expanded: false
            objectName: "followSettingTile" + index
            width: ListView.view.width
            implicitHeight: tileColumn.implicitHeight + 20
            radius: 14
            color: Theme.alpha(Theme.appCanvasColor, 42)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 12)
            ColumnLayout {
                id: tileColumn
                x: 10; y: 10
                width: parent.width - 20
                spacing: 8
                Tappable {
                    objectName: "followSettingSummary"
                    Layout.fillWidth: true
                    implicitHeight: 40
                    onClicked: tile.expanded = !tile.expanded
                    RowLayout {
                        anchors.fill: parent
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 4
                            spacing: 8
                            PilotAvatar { radius: 14; address: tile.row.avatarUrl; name: tile.row.pilotName }
                            WrappedFitText { objectName: "followSettingName"; Layout.fillWidth: true; fullStyle: Theme.bodyMediumStyle.withWeight(700); text: tile.row.pilotName }
                        }
                        AppText { Layout.fillWidth: true; Layout.preferredWidth: 3; horizontalAlignment: Text.AlignHCenter; textStyle: Theme.bodySmallStyle.withWeight(700).withColor(page.profitColor(tile.row.totalProfitLoss)); text: tile.row.totalProfitText; elide: Text.ElideRight }
                        // The mode and the direction ("Fixed Amount", "Same
                        // Direction") break between their words rather than end in "...".
                        WrappedFitText { objectName: "followSettingMode"; Layout.fillWidth: true; Layout.preferredWidth: 3; horizontalAlignment: Text.AlignHCenter; fullStyle: Theme.bodySmallStyle.withWeight(700).withColor(page.rise); text: qsTrId(tile.row.followModeKey) }
                        WrappedFitText { objectName: "followSettingDirection"; Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignHCenter; fullStyle: Theme.bodySmallStyle.withWeight(700).withColor(page.directionColor(tile.row)); text: page.directionText(tile.row) }
                    }
                }
                GridLayout {
                    objectName: "followSettingDetails"
                    visible: tile.expanded
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 8
                    DetailCell { label: qsTrId("pilotFollowedList_selectCoin"); value: tile.row.coinText }
                    DetailCell { label: qsTrId("pilotFollowedList_followDirection"); value: page.directionText(tile.row); valueColor: page.directionColor(tile.row) }
                    DetailCell { label: qsTrId("pilotFollowedList_selectMarket"); value: page.marketText(tile.row) }
                    DetailCell { label: qsTrId("pilotFollowedList_profitShareRate"); value: tile.row.profitShareRateText }
                    DetailCell { label: qsTrId("pilotFollowedList_followMode"); value: qsTrId(tile.row.followModeKey); valueColor: tile.row.isFixed ? Theme.onSurfaceColor : page.rise }
                    DetailCell {
                        label: tile.row.isFixed ? qsTrId("pilotFollowedList_fixedAmount") : qsTrId("pilotFollowedList_marginRatio")
                        value: tile.row.isFixed ? tile.row.amountText : tile.row.qtyRateText
                    }
                }
                ColumnLayout {
                    visible: tile.expanded
                    Layout.fillWidth: true
                    spacing: 6
                    DetailLine { visible: tile.row.isFixed; label: qsTrId("pilotFollowedList_marginRatio"); value: tile.row.marginRateText }
                    DetailLine { label: qsTrId("pilotFollowedList_selectWallet"); value: page.walletText(tile.row) }
                    DetailLine { label: qsTrId("pilotFollowedList_from") + ":"; value: tile.row.startText }
                    DetailLine { label: qsTrId("pilotFollowedList_to") + ":"; value: tile.row.endText }
                    FilledPillButton {
                        objectName: "cancelFollowSetting"
                        Layout.alignment: Qt.AlignRight
                        label: qsTrId("pilotFollowedList_cancelFollow")
                        onClicked: page.confirmCancel(tile.row.id)
                    }
                }
            }
        }
    }

    component DetailCell: Rectangle {
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: cellColumn.implicitHeight + 16
        radius: 10
        color: Theme.surfaceVariantColor
        ColumnLayout {
            id: cellColumn
            x: 10; y: 8
            width: parent.width - 20
            spacing: 2
            AppText { Layout.fillWidth: true; textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor); text: parent.parent.label; elide: Text.ElideRight }
            AppText { Layout.fillWidth: true; textStyle: Theme.labelMediumStyle.withWeight(700).withColor(parent.parent.valueColor); text: parent.parent.value; elide: Text.ElideRight }
        }
    }

    component DetailLine: RowLayout {
        property string label
        property string value
        Layout.fillWidth: true
        AppText { Layout.fillWidth: true; textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceVariantColor); text: parent.label; elide: Text.ElideRight }
        AppText { textStyle: Theme.labelMediumStyle.withWeight(700); text: parent.value }
    }

    // ---- desktop ------------------------------------------------------------------------

    Component {
        id: desktopLayout
        Item {
            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                anchors.topMargin: 24
                anchors.bottomMargin: 28
                spacing: 18
                DesktopPanelCard {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 1440
                    Layout.alignment: Qt.AlignHCenter
                    RowLayout {
                        width: parent.width
                        spacing: 14
                        HeaderIconButton {
                            objectName: "followCentreBack"
                            onClicked: page.back()
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText { textStyle: Theme.labelMediumStyle.withWeight(800).withColor(Theme.primaryColor); font.letterSpacing: 2; text: "FOLLOW CENTER" }
                            AppText { textStyle: Theme.headlineSmallStyle.withWeight(800); text: qsTrId("pilotFollowedList_title") }
                            AppText { objectName: "followCentreTabName"; textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId(page.tabKeys[page.tab]) }
                        }
                        Tappable {
                            id: search
                            objectName: "followCentreSearch"
                            implicitWidth: searchRow.implicitWidth + 28
                            implicitHeight: 44
                            onClicked: PilotPages.openSearch()
                            Rectangle { anchors.fill: parent; radius: 14; color: Theme.surfaceVariantColor; InkOverlay { button: search; tint: Theme.primaryColor } }
                            RowLayout {
                                id: searchRow
                                anchors.centerIn: parent
                                spacing: 8
                                AppIcon { glyph: Glyphs.search; size: 18 }
                                AppText { textStyle: Theme.labelLargeStyle.withWeight(700); text: qsTrId("pilotRanking_searchPilotTitle") }
                            }
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.maximumWidth: 1440
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 18
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        radius: 28
                        color: Theme.alpha(Theme.appCanvasColor, 34)
                        border.width: 1
                        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 20
                            spacing: 12
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                TabPill { index: 0; Layout.fillWidth: true; implicitHeight: 54 }
                                TabPill { index: 1; Layout.fillWidth: true; implicitHeight: 54 }
                            }
                            ColumnHeader { Layout.fillWidth: true }
                            Item {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                TabList { anchors.fill: parent; tabIndex: 0; spacing: 12; emptyHeight: 320; delegate: desktopSetting }
                                TabList { anchors.fill: parent; tabIndex: 1; spacing: 12; emptyHeight: 320; delegate: desktopPilot }
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.preferredWidth: 320
                        Layout.maximumWidth: 320
                        Layout.alignment: Qt.AlignTop
                        spacing: 18
                        DesktopPanelCard {
                            objectName: "followCentreSummary"
                            Layout.fillWidth: true
                            ColumnLayout {
                                width: parent.width
                                spacing: 10
                                AppText { textStyle: Theme.titleMediumStyle.withWeight(800); text: qsTrId("pilotFollowedList_title") }
                                AppText { textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId(page.tabKeys[page.tab]) }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 10
                                    CountTile { objectName: "settingsCount"; label: qsTrId("pilotFollowedList_followedPilots"); count: page.controller ? page.controller.followSettings.count : 0 }
                                    CountTile { objectName: "pilotsCount"; label: qsTrId("pilotFollowedList_followedPilotsTab"); count: page.controller ? page.controller.followedPilots.count : 0 }
                                }
                            }
                        }
                        DesktopPanelCard {
                            objectName: "followCentreHint"
                            Layout.fillWidth: true
                            ColumnLayout {
                                width: parent.width
                                spacing: 6
                                AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: qsTrId(page.tab === 1 ? "pilotFollowedList_tradingProfit" : "pilotFollowedList_followMode") }
                                AppText {
                                    objectName: "followCentreHintStatus"
                                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                                    text: page.controller && page.controller.isLoading ? "Loading..."
                                        : qsTrId(page.tab === 1 ? "pilotFollowedList_unfollowPilot" : "pilotFollowedList_cancelFollow")
                                }
                                AppText { textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId(page.tab === 1 ? "pilotFollowedList_profitShareRate" : "pilotFollowedList_followDirection") }
                            }
                        }
                        Item { Layout.fillHeight: true }
                    }
                }
            }
        }
    }

    component CountTile: Rectangle {
        property string label
        property int count
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 76
        radius: 16
        color: Theme.surfaceVariantColor
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 2
            AppText { Layout.fillWidth: true; textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor); text: parent.parent.label; elide: Text.ElideRight }
            AppText { textStyle: Theme.headlineSmallStyle.withWeight(800); text: String(parent.parent.count) }
        }
    }

    Component {
        id: desktopPilot
        Tappable {
            id: card
            required property var row
            required property int index
            objectName: "followedPilotCard" + index
            width: ListView.view.width
            implicitHeight: 84
            onClicked: page.openPilot(row)
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: Theme.alpha(Theme.appCanvasColor, 42)
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 12)
                InkOverlay { button: card; tint: Theme.primaryColor }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 8
                    spacing: 10
                    PilotAvatar { radius: 20; address: card.row.avatarUrl; name: card.row.name }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText { Layout.fillWidth: true; textStyle: Theme.bodyLargeStyle.withWeight(700); text: card.row.name.length > 0 ? card.row.name : "--"; elide: Text.ElideRight }
                        AppText { Layout.fillWidth: true; textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId("pilotFollowedList_followedPilotsTab"); elide: Text.ElideRight }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 7
                    spacing: 12
                    ValueTile { label: qsTrId("pilotFollowedList_profitShare"); value: card.row.totalProfitText; valueColor: page.profitColor(card.row.totalProfitLoss) }
                    ValueTile { label: qsTrId("pilotFollowedList_tradingProfit"); value: card.row.tradingProfitText; valueColor: page.profitColor(card.row.tradingProfitLoss) }
                    ValueTile { label: qsTrId("pilotFollowedList_profitShareRate"); value: card.row.profitShareRateText }
                }
                DangerButton {
                    objectName: "unfollowPilot"
                    label: qsTrId("pilotFollowedList_unfollowPilot")
                    onClicked: page.confirmUnfollow(card.row.pilotId)
                }
            }
        }
    }

    Component {
        id: desktopSetting
        Rectangle {
            id: card
            required property var row
            required property int index
            objectName: "followSettingCard" + index
            width: ListView.view.width
            implicitHeight: cardColumn.implicitHeight + 32
            radius: 18
            color: Theme.alpha(Theme.appCanvasColor, 42)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 12)
            ColumnLayout {
                id: cardColumn
                x: 16; y: 16
                width: parent.width - 32
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    PilotAvatar { radius: 20; address: card.row.avatarUrl; name: card.row.pilotName }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        AppText { Layout.fillWidth: true; textStyle: Theme.bodyLargeStyle.withWeight(700); text: card.row.pilotName.length > 0 ? card.row.pilotName : "--"; elide: Text.ElideRight }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Chip { label: qsTrId("pilotFollowedList_followMode"); value: qsTrId(card.row.followModeKey) }
                            Chip { label: qsTrId("pilotFollowedList_followDirection"); value: page.directionText(card.row); valueColor: page.directionColor(card.row) }
                            Chip { label: qsTrId("pilotFollowedList_profitShareRate"); value: card.row.profitShareRateText }
                        }
                    }
                    DangerButton {
                        objectName: "cancelFollowSetting"
                        label: qsTrId("pilotFollowedList_cancelFollow")
                        onClicked: page.confirmCancel(card.row.id)
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ValueTile { label: qsTrId("pilotFollowedList_profitShare"); value: card.row.totalProfitText; valueColor: page.profitColor(card.row.totalProfitLoss) }
                    ValueTile { label: qsTrId("pilotFollowedList_selectCoin"); value: card.row.coinText }
                    ValueTile { label: qsTrId("pilotFollowedList_selectWallet"); value: page.walletText(card.row) }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ValueTile { label: qsTrId("pilotFollowedList_selectMarket"); value: page.marketText(card.row) }
                    ValueTile {
                        label: card.row.isFixed ? qsTrId("pilotFollowedList_fixedAmount") : qsTrId("pilotFollowedList_marginRatio")
                        value: card.row.isFixed ? card.row.amountText : card.row.qtyRateText
                    }
                    ValueTile { label: qsTrId("pilotFollowedList_marginRatio"); value: card.row.marginRateText }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ValueTile { label: qsTrId("pilotFollowedList_from") + ":"; value: card.row.startText }
                    ValueTile { label: qsTrId("pilotFollowedList_to") + ":"; value: card.row.endText }
                }
            }
        }
    }

    component Chip: Rectangle {
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        implicitWidth: chipRow.implicitWidth + 20
        implicitHeight: 28
        radius: 14
        color: Theme.surfaceVariantColor
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            AppText { textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor); text: parent.parent.label }
            AppText { textStyle: Theme.labelSmallStyle.withWeight(800).withColor(parent.parent.valueColor); text: parent.parent.value }
        }
    }
}
