pragma Singleton
import QtQuick

// The chart panel's icons: glyphs of the icon font (Theme.iconFontFamily).
QtObject {
    readonly property string lineChart: "\ue6e1"      // show_chart: switch to the price line
    readonly property string candleChart: "\ue26b"    // bar_chart: back to candles
    readonly property string gridOn: "\ue3ec"
    readonly property string gridOff: "\ue3eb"
    readonly property string drawTool: "\ue3c9"       // edit
    readonly property string trendLine: "\ue8e5"      // trending_up
    readonly property string horizontalLine: "\uf108" // horizontal_rule
    readonly property string verticalLine: "\uea16"   // height
    readonly property string undo: "\ue166"
    readonly property string clearDrawings: "\ue16c"  // delete_sweep
    readonly property string indicators: "\uef3b"     // addchart
    readonly property string fullScreen: "\ue5d0"
    readonly property string fullScreenExit: "\ue5d1"
    readonly property string check: "\ue5ca"
}
