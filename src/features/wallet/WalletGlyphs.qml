pragma Singleton
import QtQuick

// Material Icons code points of the wallet pages.
QtObject {
    readonly property string wallet: "\ue850"          // account_balance_wallet
    readonly property string visibility: "\ue8f4"
    readonly property string visibilityOff: "\ue8f5"
    readonly property string transfer: "\ue8d4"        // swap_horiz
    readonly property string history: "\ue889"
    readonly property string more: "\ue5d3"            // more_horiz
    readonly property string moreApps: "\ue5c3"        // apps
    readonly property string creditCard: "\ue870"
    readonly property string bank: "\ue84f"            // account_balance
    readonly property string lock: "\ue897"
    readonly property string frozen: "\ueb3b"          // ac_unit
    readonly property string chart: "\ue6e1"           // show_chart
    readonly property string tag: "\ue54e"             // local_offer
    readonly property string settings: "\ue8b8"
    readonly property string back: "\ue5c4"            // arrow_back
    readonly property string close: "\ue5cd"
    readonly property string forward: "\ue5cc"         // chevron_right
    readonly property string copy: "\ue14d"            // content_copy
    readonly property string download: "\ue2c4"        // file_download
    readonly property string info: "\ue88e"            // info
    readonly property string add: "\ue145"
    readonly property string addPhoto: "\ue439"        // add_photo_alternate
    readonly property string error: "\ue000"
    readonly property string refresh: "\ue5d5"
    readonly property string deposit: "\ue8a1"         // payment
    readonly property string withdraw: "\ue263"        // monetization_on
    readonly property string exchange: "\ue8d5"        // swap_vert
    readonly property string person: "\ue7fd"
    readonly property string crypto: "\uebc5"          // currency_bitcoin
    readonly property string warning: "\ue002"
    readonly property string filter: "\ue152"          // filter_list
    readonly property string dropDown: "\ue5c5"        // arrow_drop_down
    readonly property string check: "\ue5ca"
}
