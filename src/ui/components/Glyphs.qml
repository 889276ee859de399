pragma Singleton
import QtQuick

// The one mapping from the icon names the app uses to glyphs of the icon
// font (Theme.iconFontFamily, "Material Icons"). Every page draws its icons
// through these names with AppIcon, so a glyph is changed in one place.
// The comment after each name gives the code point of the design's own
// icon font that the glyph stands for.
QtObject {
    // Navigation
    readonly property string back: "\ue5e0"               // 0xE092, back of workspace headers
    readonly property string backNew: "\ue2ea"            // 0xF572, back of dark header buttons
    readonly property string forward: "\ue5e1"            // 0xE09C, chevron of settings rows
    readonly property string chevronRight: "\ue5cc"       // 0xF579, chevron of workspace tiles
    readonly property string chevronLeft: "\ue5cb"
    readonly property string arrowDropDown: "\ue5c5"      // drop-down arrow of the phone field
    readonly property string arrowUp: "\ue316"            // open filter menu
    readonly property string arrowDown: "\ue313"          // closed filter menu
    readonly property string close: "\ue5cd"              // 0xE16A
    readonly property string clear: "\ue14c"              // clear button of fields

    // State and content
    readonly property string check: "\ue5ca"              // 0xE1F6, selected row
    readonly property string visibility: "\ue8f4"         // 0xE6BD, password shown
    readonly property string visibilityOff: "\ue8f5"      // 0xE6BE, password hidden
    readonly property string info: "\ue88f"               // 0xEABF, information button
    readonly property string emptyBox: "\ue1a1"           // 0xEB7E, empty list
    readonly property string market: "\uea12"             // 0xF339, closed market
    readonly property string search: "\ue8b6"
    readonly property string calendar: "\ue935"
    readonly property string person: "\ue7fd"
    readonly property string brokenImage: "\ue3ad"

    // Actions
    readonly property string copy: "\ue14d"
    readonly property string reply: "\ue15e"
    readonly property string deleteItem: "\ue872"

    // Home frame: rail sections, bottom tabs and section tools
    readonly property string quotes: "\uead4"             // 0xEC13, Market
    readonly property string trade: "\ue8d4"              // 0xE93C, Trade
    readonly property string copyTrade: "\uf20c"          // 0xE9F4, Copy Trade
    readonly property string community: "\uea14"         // 0x00B5, Community
    readonly property string chat: "\ue0cb"              // 0xEB02, Chat
    readonly property string notices: "\ue7f5"           // 0xEB55, notice centre
    readonly property string account: "\ue7ff"           // 0xEB7D, My
    readonly property string support: "\uf0e2"           // material 0xE621, Support
    readonly property string logout: "\ue9ba"            // 0xEAEA, Logout
    readonly property string pilot: "\ue905"             // material 0xF03C0, pilot rankings
    readonly property string watchlist: "\ue83a"         // 0xEC0F, Focus and followed pilots
    readonly property string history: "\ue889"           // 0xEB9D, trade history
    readonly property string pilotProgramme: "\uea3f"    // 0xEBDE, become a pilot, pilot settings
    readonly property string edit: "\ue3c9"              // 0xE9B4, edit the bucket order
    readonly property string dragHandle: "\ue945"        // material 0xE206, reorderable row
    readonly property string addFriend: "\ue7fe"         // material 0xF0D8
    readonly property string contacts: "\ue0ba"          // 0xEB7B
    readonly property string verified: "\uef76"          // verification mark
    readonly property string qrCode: "\uef6b"
    readonly property string link: "\ue157"

    // Account opening
    readonly property string verifiedUser: "\ue8e8"      // KYC page
    readonly property string assignment: "\ue85d"        // account review
    readonly property string accountBalance: "\ue84f"    // account opening
    readonly property string assignmentInd: "\ue85e"     // identity verification
    readonly property string security: "\ue32a"          // compliance review
    readonly property string trendingUp: "\ue8e5"        // trading access
}
