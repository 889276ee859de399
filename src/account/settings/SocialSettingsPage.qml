import QtQuick
import Quorvi.Ui
import Quorvi.Account

// The social switches: each change is stored and sent with the notice
// switches; a failure puts the switch back.
SwitchesPage {
    id: page
    objectName: "socialSettingsPage"
    titleKey: "settingPage_social"
    icon: Glyphs.publicVisibility
    deskSubtitle: "Control discoverability, follow permissions and public visibility from a desktop privacy panel."
    mainDescription: "Review and update the social toggles below."
    sideTitle: "Overview"
    sideDescription: "Social switches affect how your profile and activity are exposed to other users."
    sideLabels: ["settingPage_publicEmail", "settingPage_publicHistory"]
    rows: [
        { name: "publicEmail", label: "settingPage_publicEmail", icon: Glyphs.email,
          description: "Expose email details inside your public profile." },
        { name: "publicTradingHistory", label: "settingPage_publicHistory", icon: Glyphs.history,
          description: "Allow others to inspect public trading history." },
        { name: "verificationFriend", label: "settingPage_verifyFriend", icon: Glyphs.verifiedUser,
          description: "Require verification before someone can add you." },
        { name: "addFriend", label: "settingPage_addFriend", icon: Glyphs.addFriend,
          description: "Allow inbound friend requests from the community." },
        { name: "friendSearch", label: "settingPage_searchFriend", icon: Glyphs.personSearch,
          description: "Appear in search results when others look for you." }
    ]
    onFlipRequested: (name) => {
        if (page.controller && !page.busy)
            page.controller.toggleSocialSwitch(name)
    }
}
