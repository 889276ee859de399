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
    readonly property string play: "\ue037"               // voice message: play
    readonly property string pause: "\ue034"              // voice message: pause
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
    readonly property string unverified: "\ue001"        // no verification yet
    readonly property string qrCode: "\uef6b"
    readonly property string link: "\ue157"

    // Notice centre: the category tiles, marks and pills
    readonly property string noticeSystem: "\ue88e"    // system notices
    readonly property string noticeTrade: "\ue8d4"     // trade notices
    readonly property string noticeSocial: "\ue7fb"    // social notices
    readonly property string noticeEvent: "\ue878"     // event notices
    readonly property string notification: "\ue7f4"   // any other notice
    readonly property string markAllRead: "\ue877"
    readonly property string markedRead: "\ue151"
    readonly property string clock: "\ue8b5"
    readonly property string inbox: "\ue156"
    readonly property string article: "\ue873"

    // Account opening
    readonly property string verifiedUser: "\ue8e8"      // KYC page
    readonly property string assignment: "\ue85d"        // account review
    readonly property string accountBalance: "\ue84f"    // account opening
    readonly property string assignmentInd: "\ue85e"     // identity verification
    readonly property string security: "\ue32a"          // compliance review
    readonly property string trendingUp: "\ue8e5"        // trading access

    // Settings workspace and its section pages
    readonly property string settings: "\ue8b8"
    readonly property string tune: "\ue429"              // system settings
    readonly property string notificationsOn: "\ue7f4"   // notice switches
    readonly property string lock: "\ue897"              // security, password
    readonly property string publicVisibility: "\ue80b"  // social switches, visibility
    readonly property string language: "\ue894"
    readonly property string darkMode: "\ue51c"
    readonly property string volumeUp: "\ue050"
    readonly property string flash: "\ue3e7"
    readonly property string image: "\ue3f4"
    // Posts and comments
    readonly property string favorite: "\ue87d"         // liked
    readonly property string favoriteBorder: "\ue87e"   // not liked
    readonly property string bookmark: "\ue866"         // collected
    readonly property string bookmarkBorder: "\ue867"   // not collected
    readonly property string share: "\ue80d"
    readonly property string moreHoriz: "\ue5d3"        // a post's menu
    readonly property string commentBubble: "\ue0cb"
    readonly property string send: "\ue163"             // 0x236 of the line icons
    readonly property string playArrow: "\ue037"        // over a video tile
    readonly property string personAdd: "\ue7fe"        // follow
    readonly property string personRemove: "\ue15d"     // unfollow
    readonly property string photoLibrary: "\ue413"
    readonly property string wallpaper: "\ue1bc"
    readonly property string description: "\ue873"
    readonly property string gender: "\ue63d"
    readonly property string email: "\ue0be"
    readonly property string phone: "\ue0cd"
    readonly property string cake: "\ue7e9"
    readonly property string place: "\ue55f"
    readonly property string deleteForever: "\ue92b"
    readonly property string group: "\ue7ef"
    readonly property string personSearch: "\uf106"
    readonly property string checkCircle: "\ue86c"
    readonly property string radioUnchecked: "\ue836"
    readonly property string key: "\ue0da"
    readonly property string help: "\ue887"
    readonly property string sms: "\ue625"
    readonly property string mail: "\ue158"
    readonly property string dashboard: "\ue871"
    readonly property string badge: "\uea67"
    readonly property string login: "\uea77"
    readonly property string showChart: "\ue6e1"
    readonly property string receipt: "\ue8b0"
    readonly property string waves: "\ue176"
    readonly property string campaign: "\uef49"
    readonly property string devices: "\ue1b1"
    // The chat's lists and pages.
    readonly property string pin: "\uf10d"
    readonly property string notificationsOff: "\ue7f6"
    readonly property string done: "\ue876"
    readonly property string doneAll: "\ue877"
    readonly property string error: "\ue000"
    readonly property string add: "\ue145"
    readonly property string refresh: "\ue5d5"
    readonly property string videocam: "\ue04b"
    readonly property string photoCamera: "\ue412"
    readonly property string stop: "\ue047"
    readonly property string male: "\ue58e"
    readonly property string female: "\ue590"
    readonly property string forum: "\ue0bf"

    // The my page and the rewards
    readonly property string wallet: "\ue850"           // the wallet entry
    readonly property string rewards: "\ue8f6"          // rewards and commission
    readonly property string events: "\uea65"           // events and rewards
    readonly property string people: "\ue7fb"           // the people behind a reward

    // Another user's page
    readonly property string more: "\ue5d3"              // three dots of the friend menu
}
