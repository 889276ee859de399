import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui

GalleryPage {
    title: "Settings"
    SettingsSectionCard {
        Layout.fillWidth: true
        title: "Security"
        icon: Glyphs.person
        SettingsOptionRow { title: "Change password"; icon: Glyphs.visibility; showChevron: true }
        SettingsOptionRow { title: "Sound"; subtitle: "Play a sound for order results"; icon: Glyphs.info
            trailing: Switch { checked: true } }
        SettingsOptionRow { title: "Close account"; icon: Glyphs.deleteItem; color: Theme.themeErrorColor; showChevron: true }
    }
    DebugSettingRow { Layout.fillWidth: true; title: "Show logger"; trailing: Switch { checked: false } }
    WorkspaceGroupCard {
        Layout.fillWidth: true
        title: "Funding"
        subtitle: "Move money between your wallets and trading account."
        child: ColumnLayout {
            spacing: 10
            WorkspaceTileCard { Layout.fillWidth: true; title: "Deposit"; subtitle: "Crypto or wire transfer"; icon: Glyphs.market; showChevron: true; accent: Theme.primaryColor }
            WorkspaceTileCard { Layout.fillWidth: true; title: "Withdraw"; subtitle: "To a bound bank card"; icon: Glyphs.copy; showChevron: true
                trailing: StatusPill { text: "2 pending" } }
        }
    }
    EmptyDataPlaceholder { Layout.fillWidth: true }
}
