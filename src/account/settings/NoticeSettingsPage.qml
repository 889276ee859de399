import QtQuick
import Quorvi.Ui
import Quorvi.Account

// The notice switches. A change is stored and sent with the social
// switches; the page closes at once and the result shows as a toast.
SwitchesPage {
    id: page
    objectName: "noticeSettingsPage"
    titleKey: "settingPage_notice_title"
    icon: Glyphs.notificationsOn
    deskSubtitle: "Tune login, price and transaction notice preferences in one desktop notification center."
    mainDescription: "Choose which alerts should remain active on this account."
    sideTitle: "Alerts"
    sideDescription: "These switches control how the app surfaces account and market events."
    sideLabels: ["settingPage_notice_login", "settingPage_notice_trading"]
    rows: [
        { name: "loginNotice", label: "settingPage_notice_login", icon: Glyphs.login,
          description: "Notify when the account signs in from a new session." },
        { name: "focusPriceNotice", label: "settingPage_notice_price", icon: Glyphs.showChart,
          description: "Enable watchlist price notices and market moves." },
        { name: "tradingNotice", label: "settingPage_notice_trading", icon: Glyphs.trade,
          description: "Receive trade execution and status notifications." },
        { name: "acceptBillNotice", label: "settingPage_notice_acceptBill", icon: Glyphs.receipt,
          description: "Keep bill and transfer notices active." },
        { name: "acceptWaveWarning", label: "settingPage_notice_acceptWave", icon: Glyphs.waves,
          description: "Receive wave and volatility notices." },
        { name: "acceptAdvertising", label: "settingPage_notice_acceptAd", icon: Glyphs.campaign,
          description: "Allow promotional updates and campaigns." }
    ]
    onFlipRequested: (name) => {
        if (!page.controller || page.busy)
            return
        page.controller.toggleNoticeSwitch(name)
        AppNavigator.closePage(page)
    }
}
