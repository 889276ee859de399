import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.KlineChart

// The secondary pane's indicator: one check row per indicator. Checking a
// row chooses it, unchecking the checked one chooses none; closing the
// dialog without a choice keeps the pane as it is.
Dialog {
    id: dialog
    property KlineChartController chart

    objectName: "klineIndicatorDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) - 48)
    title: qsTrId("marketPage_addChartTip")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function choose(name) {
        if (dialog.chart)
            dialog.chart.secondaryState = name
        dialog.close()
    }

    contentItem: ListView {
        implicitWidth: 280
        implicitHeight: Math.min(contentHeight, 320)
        clip: true
        model: ["MACD", "KDJ", "RSI", "WR", "CCI", "NONE"]
        delegate: CheckDelegate {
            required property string modelData
            required property int index
            objectName: "indicatorRow" + modelData
            width: ListView.view.width
            text: modelData
            LayoutMirroring.enabled: true // the box at the leading side
            LayoutMirroring.childrenInherit: false
            checked: dialog.chart !== null && dialog.chart.secondaryState === modelData
            onToggled: dialog.choose(checked ? modelData : "NONE")
        }
    }
}
