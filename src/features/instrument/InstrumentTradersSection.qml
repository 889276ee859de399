import QtQuick
import Quorvi.Ui
import Quorvi.Instrument

// The desktop Top Traders card: the first four top traders of the
// instrument, placeholders while they load, or the empty text.
InstrumentCard {
    id: section
    objectName: "tradersSection"
    property InstrumentDetailController controller
    readonly property var traders: controller ? controller.topTraders : []

    AppText { text: "Top Traders"; textStyle: Theme.titleMediumStyle.withWeight(800) }
    ShimmerBars { visible: section.controller && section.controller.topTradersLoading && section.traders.length === 0 }
    InstrumentEmptyBox {
        visible: !(section.controller && section.controller.topTradersLoading) && section.traders.length === 0
        text: "No pilot data for this product yet."
    }
    Column {
        width: parent.width
        spacing: 10
        Repeater {
            model: section.traders.slice(0, 4)
            delegate: TopTraderRow {
                required property var modelData
                card: modelData
            }
        }
    }
}
