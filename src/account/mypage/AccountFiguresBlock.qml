import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The figures of an opened account in the selected coin: the USD / USDT
// switch, the net worth (counting up) with the floating profit or loss,
// and the available balance with the profit-and-loss rate as a pill.
ColumnLayout {
    id: figures
    property MyPageController controller
    readonly property bool desktop: ScreenAdapter.desktop

    spacing: desktop ? 14 : ScreenAdapter.h(12)

    CoinTypeToggle {
        objectName: "coinToggle"
        selected: figures.controller && figures.controller.usdSelected ? ChoiceLabels.Usd : ChoiceLabels.Usdt
        onChanged: (coin) => { if (figures.controller) figures.controller.selectCoin(coin === ChoiceLabels.Usd) }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        AnimatedMoneyText {
            id: netWorth
            objectName: "netWorth"
            Layout.alignment: Qt.AlignBaseline
            // Room for every step of the count, so it never elides.
            Layout.preferredWidth: Math.ceil(netWorth.roomWidth) + 4
            value: figures.controller ? figures.controller.netWorth : "0"
            style: Theme.headlineSmallStyle.withSize(figures.desktop ? 30 : ScreenAdapter.r(26)).withWeight(800)
                       .withColor(Theme.onSurfaceColor)
            elide: Text.ElideRight
            Layout.maximumWidth: figures.width * 0.6
        }
        AppText {
            Layout.alignment: Qt.AlignBaseline
            textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("tradeOrder_netWorth")
        }
        Item { Layout.fillWidth: true }
        SignedNumberText {
            objectName: "floatingPnl"
            Layout.alignment: Qt.AlignVCenter
            value: figures.controller ? figures.controller.floatingPnl : "0"
            moneyFormat: true
            style: Theme.titleSmallStyle.withWeight(700)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        AnimatedMoneyText {
            id: balance
            objectName: "balance"
            Layout.alignment: Qt.AlignBaseline
            // Room for every step of the count, so it never elides.
            Layout.preferredWidth: Math.ceil(balance.roomWidth) + 4
            value: figures.controller ? figures.controller.balance : "0"
            style: Theme.titleMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
            elide: Text.ElideRight
            Layout.maximumWidth: figures.width * 0.6
        }
        AppText {
            Layout.alignment: Qt.AlignBaseline
            textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("tradeOrder_balance")
        }
        Item { Layout.fillWidth: true }
        SignedNumberText {
            objectName: "pnlRate"
            Layout.alignment: Qt.AlignVCenter
            value: figures.controller ? figures.controller.pnlPercent : "0"
            fractionDigits: 2
            suffix: "%"
            asBadge: true
            style: Theme.labelMediumStyle.withWeight(700)
        }
    }
}
