import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.KlineChart

// Development builds: the chart panel of one instrument on a page of its
// own, until the instrument pages host it. Arguments: marketType (a market
// kind's key, "crypto" without one) and ticker ("BTCUSDT").
Rectangle {
    id: page
    property var routeArguments: ({})
    readonly property string marketType: routeArguments.marketType || "crypto"
    readonly property string ticker: routeArguments.ticker || "BTCUSDT"

    objectName: "klineChartDevPage"
    color: Theme.scaffoldBackground

    KlineChartSource { id: kinds; marketType: page.marketType }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        RowLayout {
            spacing: 8
            HeaderIconButton { onClicked: AppNavigator.pop() }
            AppText { textStyle: Theme.titleMediumStyle.withWeight(700); text: page.ticker }
        }
        KlineChartPanel {
            Layout.fillWidth: true
            Layout.fillHeight: true
            marketType: page.marketType
            ticker: page.ticker
            isCrypto: page.marketType === "crypto"
            intervals: kinds.marketIntervals
        }
    }
}
