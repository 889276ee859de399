pragma Singleton
import QtQuick

// Material Icons code points of the order sheet.
QtObject {
    readonly property string quantity: "\ue53b"      // layers
    readonly property string stops: "\ue32a"         // security
    readonly property string takeProfit: "\ue8e5"    // trending_up
    readonly property string stopLoss: "\ue8e3"      // trending_down
    readonly property string interest: "\ue8b5"      // schedule
    readonly property string limit: "\ue429"         // tune
    readonly property string coin: "\ue263"          // monetization_on
    readonly property string leverage: "\ue01d"      // equalizer
    readonly property string watchlist: "\ue83a"     // star_border
    readonly property string search: "\ue8b6"
    readonly property string back: "\ue5c4"          // arrow_back
    readonly property string chart: "\ue6e1"         // show_chart
    readonly property string info: "\ue88f"          // info_outline
    readonly property string minus: "\ue15b"         // remove
    readonly property string plus: "\ue145"          // add
    readonly property string dropDown: "\ue5c5"      // arrow_drop_down
}
