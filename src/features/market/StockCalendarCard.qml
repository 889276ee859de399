import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The desktop workspace's calendar panel: the stock home's counts as two
// compact entry cards.
WorkspaceCard {
    id: card
    objectName: "stockCalendarCard"
    property StockHomeController controller: MarketBoards.stockHome()
    readonly property var financial: controller ? controller.financialCounts : null
    readonly property var economic: controller ? controller.economicCounts : null
    title: qsTrId("calendars")

    CalendarCard {
        width: parent.width
        compact: true
        withTitle: false
        loading: !card.controller || card.controller.countsLoading
        financialCount: card.financial ? card.financial.number : 0
        financialIcons: card.financial ? card.financial.icons : []
        economicCount: card.economic ? card.economic.number : 0
        economicIcons: card.economic ? card.economic.icons : []
        onEconomicTapped: MarketBoards.openCalendar(0)
        onFinancialTapped: MarketBoards.openCalendar(1)
    }
}
