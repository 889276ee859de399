import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Kyc
import Quorvi.Wallet

// The user's two funding accounts, USD (cash) and USDT (crypto), each a card
// with its account number (hidden until revealed), its balances and its
// actions; side by side where there is room, else one above the other. The
// account desk's wallet form shows it (the wallet module registers it with
// the account gate's pages); it takes no properties.
//
// Money moves (transfer, the deposit methods) are offered only while the
// account gate is open; an account without a bound card sees its balances,
// its history and the card binding.
//
// Below the accounts stand the funds in process (the deposits, withdrawals
// and orders under review, with the way on to the account history), as
// high as the view, so that scrolling down brings them whole into view.
Item {
    id: view
    objectName: "walletAccountsView"

    readonly property bool sideBySide: width >= 720

    WalletAccounts { id: accounts }

    component AccountCard: WalletCard {
        id: card
        property var home: ({})
        property string title
        property bool accountShown: false
        readonly property bool desktop: ScreenAdapter.desktop
        readonly property bool moneyMovesOpen: AccountOpening.gateState === "opened"

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        emphasised: true

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            WalletLogo { usd: card.home.way === "wire" }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText { text: card.title; textStyle: Theme.titleSmallStyle.withWeight(800) }
                AppText {
                    objectName: "accountNumberText"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                    text: card.accountShown ? (card.home.accountNumber || "-")
                                            : ((card.desktop ? card.home.maskedDesktop : card.home.maskedCompact) || "")
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            AccountRevealButton { shown: card.accountShown; onClicked: card.accountShown = !card.accountShown }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                textStyle: Theme.labelMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                text: qsTrId("walletPage_totalBalance")
            }
            AppText {
                objectName: "totalBalanceText"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                textStyle: Theme.headlineSmallStyle.withWeight(800)
                text: card.home.totalMoney || ""
                elide: Text.ElideRight
            }
        }
        WalletInfoRow { label: "Available Balance"; value: card.home.availableMoney || "" }
        WalletInfoRow { label: "Used Margin"; value: card.home.usedMarginMoney || "" }
        WalletInfoRow { label: "Frozen Funds"; value: card.home.frozenMoney || "" }
        WalletInfoRow { label: "Floating PnL"; value: card.home.floatingPnlMoney || "" }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            WalletActionTile {
                objectName: "transferTile"
                visible: card.moneyMovesOpen && (card.desktop ? card.home.transferDesktop : card.home.transferCompact) === true
                glyph: WalletGlyphs.transfer
                label: qsTrId("Transfer")
                onClicked: WalletNavigation.openTransfer(card.home.way)
            }
            WalletActionTile {
                objectName: "historyTile"
                visible: (card.desktop ? card.home.historyDesktop : card.home.historyCompact) === true
                glyph: WalletGlyphs.history
                label: qsTrId("History")
                onClicked: WalletNavigation.openHistory(card.home.way)
            }
            WalletActionTile {
                objectName: "moreTile"
                visible: card.moneyMovesOpen && card.home.more === true
                glyph: WalletGlyphs.more
                label: qsTrId("More")
                onClicked: WalletNavigation.openDepositFlow()
            }
        }
        FilledPillButton {
            objectName: "addBankCardButton"
            Layout.fillWidth: true
            visible: card.home.addBankCard === true
            label: qsTrId("walletPage_addBankCard")
            onClicked: WalletNavigation.openBankBinding()
        }
    }

    Flickable {
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: funds.y + funds.height + 12
        boundsBehavior: Flickable.StopAtBounds
        GridLayout {
            id: cards
            x: 12
            y: 8
            width: parent.width - 24
            columns: view.sideBySide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 12
            AccountCard { objectName: "usdAccountCard"; home: accounts.usdHome; title: "USD Account" }
            AccountCard { objectName: "usdtAccountCard"; home: accounts.usdtHome; title: "USDT Account" }
        }
        FundsInProcessPage {
            id: funds
            embedded: true
            y: cards.y + cards.implicitHeight + 16
            width: parent.width
            height: Math.max(view.height - 16, 420)
        }
    }
}
