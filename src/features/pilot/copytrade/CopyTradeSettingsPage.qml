import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
import Quorvi.Ui
import Quorvi.PilotRanking
import Quorvi.CopyTrade

// The copy-trade settings of one pilot ("/pilot/copy-trade", {userId,
// userName, avatarUrl, rank}): how the copying is sized, its period,
// currency, wallet, direction, market kind and margin ratio, the terms and
// the confirmation. The page makes its own controller (under a tag of its
// own) and releases it when it goes; both layouts are views of it. The
// pilot agreement shows first until the user has accepted it.
Item {
    id: page
    objectName: "copyTradeSettingsPage"

    property var routeArguments: ({})
    property CopyTradeSettingsController controller: null

    readonly property color accent: Theme.components.copyTrade.accent
    readonly property color accentInk: Theme.components.copyTrade.onAccent
    readonly property color teal: Theme.appTealColor
    readonly property color errorColor: Theme.components.copyTrade.error

    function start() {
        if (controller || !routeArguments || routeArguments.userId === undefined)
            return
        controller = CopyTradePages.createSettingsController(routeArguments)
        if (!controller.isSelf && !controller.hasAgreedPilotAgreement())
            Qt.callLater(page.offerAgreement)
    }
    // After the first frame, unless another dialog is open already (the
    // submission asks again then).
    function offerAgreement() {
        if (!page.visible || !Overlay.overlay)
            return
        for (let i = 0; i < Overlay.overlay.children.length; ++i) {
            const child = Overlay.overlay.children[i]
            if (child.visible && child.width > 0)
                return
        }
        agreement.open()
    }
    function back() { AppNavigator.closePage(page) }
    function openMarginMenu(anchorItem) { marginMenu.popup(anchorItem, 0, anchorItem.height + 4) }
    function pickPeriod() {
        const today = new Date()
        today.setHours(0, 0, 0, 0)
        const end = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 30)
        // Copying runs ahead: no day before today can be picked.
        periodPicker.firstDate = today
        periodPicker.openWith({ start: today, end: end })
    }

    onRouteArgumentsChanged: start()
    Component.onCompleted: start()
    Component.onDestruction: if (controller) CopyTradePages.releaseSettingsController(controller.tag)

    Connections {
        target: page.controller
        function onLeaveRequested() { page.back() }
        function onAgreementRequired() { agreement.open() }
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    // A tap outside an input takes the keyboard focus away.
    MouseArea { anchors.fill: parent; onPressed: (mouse) => { page.forceActiveFocus(); mouse.accepted = false } }

    Loader {
        anchors.fill: parent
        active: page.controller !== null
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    PilotAgreementDialog {
        id: agreement
        onAccepted: page.controller.acceptPilotAgreement()
    }
    FollowCompleteDialog {
        id: complete
        visible: page.controller !== null && page.controller.completeDialogVisible
        onDone: page.controller.closeFollowCompleteDialog()
    }
    DateRangePicker {
        id: periodPicker
        objectName: "periodPicker"
        onFinished: (range) => { if (range && page.controller) page.controller.setPeriod(range.start, range.end) }
    }
    Menu {
        id: marginMenu
        objectName: "marginMenu"
        background: Rectangle { implicitWidth: 140; radius: 12; color: Theme.appCanvasColor }
    }
    Instantiator {
        model: page.controller ? page.controller.marginRatioOptions : []
        delegate: MenuItem {
            required property var modelData
            objectName: "marginOption" + modelData.value
            text: modelData.label
            onTriggered: page.controller.selectMarginRate(modelData.value)
        }
        onObjectAdded: (index, object) => marginMenu.insertItem(index, object)
        onObjectRemoved: (index, object) => marginMenu.removeItem(object)
    }

    // ---- pieces of both layouts -----------------------------------------------------------

    component Pill: Tappable {
        id: pill
        property string label
        property bool selected: false
        property color selectedColor: page.accent
        property color selectedText: page.accentInk
        implicitWidth: pillText.implicitWidth + 28
        implicitHeight: 34
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: pill.selected ? pill.selectedColor : Theme.surfaceVariantColor
            border.width: pill.selected ? 0 : 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 30)
            Behavior on color { ColorAnimation { duration: 180 } }
            InkOverlay { button: pill; tint: Theme.onSurfaceColor }
        }
        AppText {
            id: pillText
            anchors.centerIn: parent
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(pill.selected ? pill.selectedText : Theme.onSurfaceColor)
            text: pill.label
        }
    }

    component Heading: RowLayout {
        property string label
        default property alias trailing: trailingSlot.data
        spacing: 6
        AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: parent.label }
        AppIcon { glyph: Glyphs.info; size: 14; color: Theme.onSurfaceVariantColor }
        Item { Layout.fillWidth: true }
        Item { id: trailingSlot; implicitWidth: childrenRect.width; implicitHeight: childrenRect.height }
    }

    component PeriodBox: Tappable {
        id: periodBox
        objectName: "periodBox"
        implicitWidth: periodRow.implicitWidth + 24
        implicitHeight: 36
        onClicked: page.pickPeriod()
        Rectangle { anchors.fill: parent; radius: 12; color: "transparent"; border.width: 1; border.color: Theme.alpha(Theme.outlineVariantColor, 40) }
        RowLayout {
            id: periodRow
            anchors.centerIn: parent
            spacing: 8
            AppText { objectName: "periodText"; textStyle: Theme.labelLargeStyle.withWeight(700); text: page.controller.periodText }
            AppIcon { glyph: Glyphs.calendar; size: 16; color: Theme.onSurfaceVariantColor }
        }
    }

    component CoinPills: Flow {
        spacing: 8
        Repeater {
            model: page.controller.coinOptions
            Pill {
                required property var modelData
                objectName: "coin" + modelData.value
                label: modelData.label
                selected: page.controller.coinType === modelData.value
                onClicked: page.controller.selectFollowCoinType(modelData.value)
            }
        }
    }

    component WalletCards: Flow {
        id: wallets
        spacing: 10
        Repeater {
            model: page.controller.walletOptions
            Tappable {
                id: card
                required property var modelData
                readonly property bool selected: page.controller.walletType === modelData.value
                objectName: "wallet" + modelData.value
                width: (wallets.width - wallets.spacing) / 2
                implicitHeight: 64
                onClicked: page.controller.selectWalletType(modelData.value)
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: card.selected ? Theme.alpha(page.accent, 90) : Theme.surfaceVariantColor
                    border.width: card.selected ? 0 : 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 30)
                }
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 2
                    AppText { textStyle: Theme.labelLargeStyle.withWeight(700).withColor(card.selected ? page.accentInk : Theme.onSurfaceColor); text: card.modelData.label }
                    AppText {
                        objectName: "walletNetValue"
                        Layout.fillWidth: true
                        textStyle: Theme.bodySmallStyle.withColor(card.selected ? page.accentInk : Theme.onSurfaceVariantColor)
                        text: qsTrId("pilotCopyTrade_netValue") + "  " + page.controller.netValueText
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    component AmountField: ColumnLayout {
        id: amountField
        readonly property bool fixed: page.controller.followType === 0
        readonly property bool invalid: fixed ? page.controller.fixedAmountInvalid : page.controller.percentageInvalid
        spacing: 6
        Heading { Layout.fillWidth: true; label: qsTrId(amountField.fixed ? "pilotCopyTrade_fixedAmount" : "pilotCopyTrade_followPercentage") }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 44
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: amountField.invalid ? page.errorColor : Theme.alpha(Theme.outlineVariantColor, 40)
            TextField {
                id: amountInput
                objectName: "amountInput"
                anchors.fill: parent
                anchors.rightMargin: 36
                leftPadding: 12
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                background: Item {}
                placeholderText: qsTrId(amountField.fixed ? "pilotCopyTrade_inputAmount" : "pilotCopyTrade_inputPercentage")
                inputMethodHints: amountField.fixed ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
                validator: RegularExpressionValidator {
                    regularExpression: amountField.fixed ? /^[0-9]*\.?[0-9]{0,6}$/ : /^[0-9]{0,3}$/
                }
                text: amountField.fixed ? page.controller.fixedAmountInput : page.controller.percentageInput
                onTextEdited: {
                    if (amountField.fixed)
                        page.controller.fixedAmountInput = text
                    else
                        page.controller.percentageInput = text
                }
            }
            AppIcon {
                visible: amountField.invalid
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                glyph: Glyphs.info
                size: 18
                color: page.errorColor
            }
        }
        AppText {
            objectName: "amountError"
            visible: amountField.invalid
            textStyle: Theme.bodySmallStyle.withColor(page.errorColor)
            text: qsTrId(amountField.fixed ? "pilotCopyTrade_amountRangeError" : "pilotCopyTrade_percentageRangeError")
        }
    }

    component DirectionChips: RowLayout {
        spacing: 10
        Repeater {
            model: [{ value: 0, key: "pilotCopyTrade_forward" }, { value: 1, key: "pilotCopyTrade_reverse" }]
            Pill {
                required property var modelData
                objectName: "direction" + modelData.value
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                selectedColor: page.teal
                selectedText: Theme.components.copyTrade.onSelected
                label: qsTrId(modelData.key)
                selected: page.controller.orderSide === modelData.value
                onClicked: page.controller.selectOrderSide(modelData.value)
            }
        }
    }

    component MarketPills: Flow {
        spacing: 8
        Repeater {
            model: page.controller.marketOptions
            Pill {
                required property var modelData
                objectName: "market" + modelData.value
                label: modelData.label
                selected: page.controller.marketType === modelData.value
                onClicked: page.controller.selectMarketType(modelData.value)
            }
        }
    }

    component MarginSelector: Tappable {
        id: selector
        objectName: "marginSelector"
        implicitWidth: Math.max(120, marginRow.implicitWidth + 24)
        implicitHeight: 36
        onClicked: page.openMarginMenu(selector)
        Rectangle { anchors.fill: parent; radius: 12; color: "transparent"; border.width: 1; border.color: Theme.alpha(Theme.outlineVariantColor, 40) }
        RowLayout {
            id: marginRow
            anchors.centerIn: parent
            spacing: 6
            AppText {
                objectName: "marginText"
                textStyle: Theme.labelLargeStyle.withWeight(700)
                               .withColor(page.controller.marginRate > 0 ? Theme.onSurfaceColor : Theme.onSurfaceVariantColor)
                text: page.controller.marginRate > 0 ? String(page.controller.marginRate) : qsTrId("pilotCopyTrade_pleaseSelect")
            }
            AppIcon { glyph: Glyphs.arrowDropDown; size: 18; color: Theme.onSurfaceVariantColor }
        }
    }

    component Notice: ColumnLayout {
        id: notice
        property string titleKey
        property string bodyKey
        property bool open: false
        signal toggled()
        spacing: 6
        Tappable {
            Layout.fillWidth: true
            implicitHeight: 40
            onClicked: notice.toggled()
            RowLayout {
                anchors.fill: parent
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(notice.open ? page.accent : Theme.onSurfaceColor)
                    text: qsTrId(notice.titleKey)
                    elide: Text.ElideRight
                }
                AppText { textStyle: Theme.titleMediumStyle.withWeight(700); text: notice.open ? "−" : "+" }
            }
        }
        AppText {
            visible: notice.open
            Layout.fillWidth: true
            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId(notice.bodyKey)
            wrapMode: Text.Wrap
        }
    }

    component Terms: ColumnLayout {
        spacing: 10
        Notice {
            objectName: "environmentNotice"
            Layout.fillWidth: true
            titleKey: "pilotCopyTrade_environmentNoticeTitle"
            bodyKey: "pilotCopyTrade_environmentNoticeContent"
            open: page.controller.environmentNoticeExpanded
            onToggled: page.controller.toggleEnvironmentNotice()
        }
        Notice {
            objectName: "syncRuleNotice"
            Layout.fillWidth: true
            titleKey: "pilotCopyTrade_syncCalculationRuleTitle"
            bodyKey: "pilotCopyTrade_syncCalculationRuleContent"
            open: page.controller.syncRuleNoticeExpanded
            onToggled: page.controller.toggleSyncRuleNotice()
        }
        Tappable {
            objectName: "profitShareRow"
            Layout.fillWidth: true
            implicitHeight: shareRow.implicitHeight
            onClicked: page.controller.toggleProfitShareConfirmed()
            RowLayout {
                id: shareRow
                width: parent.width
                CheckBox { checkable: false; checked: page.controller.profitShareConfirmed; onClicked: page.controller.toggleProfitShareConfirmed() }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodySmallStyle
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    // Our own texts and a decimal, marked up for the rate's colour only.
                    text: qsTrId("pilotCopyTrade_confirmProfitShare") + "<b><font color=\"" + page.accent + "\">"
                          + page.controller.sharingRateText + "</font></b>" + qsTrId("pilotCopyTrade_toPilot")
                }
            }
        }
        Tappable {
            objectName: "agreementsRow"
            Layout.fillWidth: true
            implicitHeight: termsRow.implicitHeight
            onClicked: page.controller.toggleAgreementsAccepted()
            RowLayout {
                id: termsRow
                width: parent.width
                CheckBox { checkable: false; checked: page.controller.agreementsAccepted; onClicked: page.controller.toggleAgreementsAccepted() }
                Flow {
                    Layout.fillWidth: true
                    spacing: 4
                    AppText { textStyle: Theme.bodySmallStyle; text: qsTrId("pilotCopyTrade_agreeTermsPrefix") }
                    LinkText { objectName: "userGuideLink"; text: qsTrId("pilotCopyTrade_userGuide"); onClicked: page.controller.openUserGuide() }
                    AppText { textStyle: Theme.bodySmallStyle; text: qsTrId("pilotCopyTrade_and") }
                    LinkText { objectName: "pilotAgreementLink"; text: qsTrId("pilotCopyTrade_pilotAgreement"); onClicked: page.controller.openPilotAgreement() }
                }
            }
        }
    }

    component LinkText: Tappable {
        property alias text: linkLabel.text
        implicitWidth: linkLabel.implicitWidth
        implicitHeight: linkLabel.implicitHeight
        AppText { id: linkLabel; textStyle: Theme.bodySmallStyle.withWeight(700).withColor(page.accent) }
    }

    component ConfirmButton: Tappable {
        id: confirm
        objectName: "confirmButton"
        implicitHeight: 48
        implicitWidth: 220
        enabled: !page.controller.isSubmitting
        onClicked: page.controller.submitFollowSettings()
        opacity: page.controller.isSubmitting ? 0.8 : 1
        Rectangle { anchors.fill: parent; radius: height / 2; color: page.accent; InkOverlay { button: confirm; tint: page.accentInk } }
        AppText {
            visible: !page.controller.isSubmitting
            anchors.centerIn: parent
            textStyle: Theme.labelLargeStyle.withWeight(800).withColor(page.accentInk)
            text: qsTrId("pilotCopyTrade_confirmFollow")
        }
        BusyIndicator { visible: page.controller.isSubmitting; running: visible; anchors.centerIn: parent; width: 26; height: 26 }
    }

    component FollowButton: Tappable {
        id: follow
        objectName: "followButton"
        visible: !page.controller.isSelf
        implicitWidth: followText.implicitWidth + 28
        implicitHeight: 34
        onClicked: page.controller.toggleFollowFromHeader()
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: page.controller.isFollowed ? Theme.surfaceVariantColor : Theme.components.pilot.follow
            InkOverlay { button: follow; tint: Theme.onSurfaceColor }
        }
        AppText {
            id: followText
            anchors.centerIn: parent
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(page.controller.isFollowed ? Theme.onSurfaceColor : Theme.components.pilot.onFollow)
            text: page.controller.isFollowed ? qsTrId("common_following") : qsTrId("pilotRanking_followButton")
        }
    }

    component TraderHeader: RowLayout {
        spacing: 12
        PilotAvatar { radius: 28; address: page.controller.avatarSource; name: page.controller.userName }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(800)
                text: page.controller.userName
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            AppText {
                objectName: "pilotDescription"
                visible: text !== ""
                Layout.fillWidth: true
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: page.controller.pilotDescription
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }

    component ModeTabs: RowLayout {
        spacing: 10
        Repeater {
            model: [{ value: 0, key: "pilotCopyTrade_fixedRatio" }, { value: 1, key: "pilotCopyTrade_percentageFollow" }]
            Pill {
                required property var modelData
                objectName: "mode" + modelData.value
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTrId(modelData.key)
                selected: page.controller.followType === modelData.value
                onClicked: page.controller.selectFollowType(modelData.value)
            }
        }
    }

    component ModeHint: AppText {
        objectName: "modeHint"
        textStyle: Theme.bodySmallStyle.withColor(page.accent)
        text: qsTrId(page.controller.followType === 0 ? "pilotCopyTrade_fixedCalculationMethod" : "pilotCopyTrade_percentageCalculationMethod")
        wrapMode: Text.Wrap
    }

    component Card: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.childrenRect.height + 36
        radius: 22
        color: Theme.alpha(Theme.appCanvasColor, 42)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        Item { id: inner; x: 18; y: 18; width: parent.width - 36; height: childrenRect.height }
    }

    // ---- compact -----------------------------------------------------------------------

    Component {
        id: compactLayout
        Item {
            RowLayout {
                id: topBar
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 56
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                ToolButton {
                    objectName: "settingsBack"
                    contentItem: AppIcon { glyph: Glyphs.back; size: 22 }
                    onClicked: page.back()
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.titleMediumStyle.withWeight(800)
                    text: qsTrId("pilotCopyTrade_title")
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "followCentreButton"
                    contentItem: AppIcon { glyph: Glyphs.watchlist; size: 22 }
                    onClicked: page.controller.openFollowCentre()
                }
            }
            Flickable {
                anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom }
                contentHeight: column.implicitHeight + 32
                clip: true
                ColumnLayout {
                    id: column
                    x: 16
                    width: parent.width - 32
                    spacing: 16
                    RowLayout {
                        Layout.fillWidth: true
                        TraderHeader { Layout.fillWidth: true }
                        FollowButton {}
                    }
                    ModeTabs { Layout.fillWidth: true }
                    ModeHint { Layout.fillWidth: true }
                    Heading { Layout.fillWidth: true; label: qsTrId("pilotCopyTrade_customPeriod"); PeriodBox {} }
                    Heading { Layout.fillWidth: true; label: qsTrId("pilotCopyTrade_selectCoin"); CoinPills {} }
                    Heading { Layout.fillWidth: true; label: qsTrId("pilotCopyTrade_selectWallet") }
                    WalletCards { Layout.fillWidth: true }
                    AmountField { Layout.fillWidth: true; Layout.topMargin: 6 }
                    Heading { Layout.fillWidth: true; Layout.topMargin: 6; label: qsTrId("pilotCopyTrade_tradeDirectionLabel") }
                    DirectionChips { Layout.fillWidth: true }
                    Heading { Layout.fillWidth: true; Layout.topMargin: 6; label: qsTrId("pilotCopyTrade_selectFollowMarket") }
                    MarketPills { Layout.fillWidth: true }
                    Heading {
                        visible: page.controller.followType === 0
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        label: qsTrId("pilotCopyTrade_marginRatio")
                        MarginSelector {}
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: qsTrId("pilotCopyTrade_profitShareRate") }
                        AppText { objectName: "sharingRate"; textStyle: Theme.titleSmallStyle.withWeight(800).withColor(page.accent); text: page.controller.sharingRateText }
                        Item { Layout.fillWidth: true }
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.outlineColor, 30) }
                    Terms { Layout.fillWidth: true }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.outlineColor, 30) }
                    ConfirmButton { Layout.fillWidth: true }
                }
            }
        }
    }

    // ---- desktop -----------------------------------------------------------------------

    Component {
        id: desktopLayout
        ColumnLayout {
            spacing: 18
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 20
                spacing: 14
                HeaderIconButton { objectName: "settingsBack"; onClicked: page.back() }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText { Layout.fillWidth: true; textStyle: Theme.headlineSmallStyle.withWeight(900); text: qsTrId("pilotCopyTrade_title"); elide: Text.ElideRight }
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        text: "Configure a compact desktop copy-trading profile."
                        elide: Text.ElideRight
                    }
                }
                DesktopActionTile { objectName: "followCentreButton"; glyph: Glyphs.watchlist; label: qsTrId("common_following"); onClicked: page.controller.openFollowCentre() }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.bottomMargin: 24
                spacing: 18
                Flickable {
                    Layout.preferredWidth: 332
                    Layout.fillHeight: true
                    contentHeight: leftColumn.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: leftColumn
                        width: parent.width
                        spacing: 18
                        Card {
                            ColumnLayout {
                                width: parent.width
                                spacing: 12
                                AppText { textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceVariantColor); text: "Trader" }
                                TraderHeader { Layout.fillWidth: true }
                                FollowButton { Layout.fillWidth: true }
                            }
                        }
                        Card {
                            ColumnLayout {
                                width: parent.width
                                spacing: 12
                                AppText { textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceVariantColor); text: "Mode" }
                                ModeTabs { Layout.fillWidth: true }
                                ModeHint { Layout.fillWidth: true }
                            }
                        }
                        Card {
                            ColumnLayout {
                                width: parent.width
                                spacing: 12
                                AppText { textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceVariantColor); text: "Overview" }
                                RowLayout {
                                    Layout.fillWidth: true
                                    AppText { Layout.fillWidth: true; textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId("pilotCopyTrade_customPeriod") }
                                    AppText { objectName: "overviewPeriod"; textStyle: Theme.labelLargeStyle.withWeight(700); text: page.controller.periodText }
                                }
                                AppText { textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId("pilotCopyTrade_selectCoin") }
                                Flow {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Repeater {
                                        model: page.controller.coinOptions
                                        Pill { required property var modelData; enabled: false; label: modelData.label; selected: page.controller.coinType === modelData.value }
                                    }
                                }
                                AppText { textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId("pilotCopyTrade_selectWallet") }
                                Flow {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Repeater {
                                        model: page.controller.walletOptions
                                        Pill { required property var modelData; enabled: false; label: modelData.label; selected: page.controller.walletType === modelData.value }
                                    }
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    AppText { Layout.fillWidth: true; textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: qsTrId("pilotCopyTrade_profitShareRate") }
                                    AppText { objectName: "sharingRate"; textStyle: Theme.labelLargeStyle.withWeight(800).withColor(page.accent); text: page.controller.sharingRateText }
                                }
                            }
                        }
                    }
                }
                Flickable {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentHeight: rightColumn.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: rightColumn
                        width: parent.width
                        spacing: 18
                        Card {
                            ColumnLayout {
                                width: parent.width
                                spacing: 18
                                ColumnLayout {
                                    spacing: 2
                                    AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: "Execution Settings" }
                                    AppText { textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: "Compact desktop controls for period, wallet, amount and market scope." }
                                }
                                Heading { Layout.fillWidth: true; label: qsTrId("pilotCopyTrade_customPeriod"); PeriodBox {} }
                                Heading { Layout.fillWidth: true; label: qsTrId("pilotCopyTrade_selectCoin") }
                                CoinPills { Layout.fillWidth: true }
                                Heading { Layout.fillWidth: true; label: qsTrId("pilotCopyTrade_selectWallet") }
                                WalletCards { Layout.fillWidth: true }
                                AmountField { Layout.fillWidth: true }
                                Heading { Layout.fillWidth: true; label: qsTrId("pilotCopyTrade_tradeDirectionLabel") }
                                DirectionChips { Layout.fillWidth: true }
                                Heading { Layout.fillWidth: true; label: qsTrId("pilotCopyTrade_selectFollowMarket") }
                                MarketPills { Layout.fillWidth: true }
                                Heading {
                                    visible: page.controller.followType === 0
                                    Layout.fillWidth: true
                                    label: qsTrId("pilotCopyTrade_marginRatio")
                                    MarginSelector {}
                                }
                            }
                        }
                        Card {
                            ColumnLayout {
                                width: parent.width
                                spacing: 12
                                AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: "Terms & Notices" }
                                Terms { Layout.fillWidth: true }
                            }
                        }
                        Card {
                            RowLayout {
                                width: parent.width
                                spacing: 14
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                                    text: "Submit this trader profile to start desktop copy-trading."
                                    wrapMode: Text.Wrap
                                }
                                ConfirmButton {}
                            }
                        }
                    }
                }
            }
        }
    }
}
