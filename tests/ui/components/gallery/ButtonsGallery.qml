import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

GalleryPage {
    title: "Buttons"
    FilledPillButton { label: "Submit"; color: Theme.primaryColor }
    PillButton { label: "Open an account" }
    PillButton { label: "Open an account"; busy: true }
    Flow {
        Layout.fillWidth: true
        spacing: 10
        CoinChip { coin: ChoiceLabels.Usd; selected: true }
        CoinChip { coin: ChoiceLabels.Usd; selected: false }
        CoinChip { coin: ChoiceLabels.Usdt; selected: true }
        CoinChip { coin: ChoiceLabels.Usdt; selected: false }
        StatusPill { text: "Pending review" }
        HeaderIconButton {}
    }
    Flow {
        Layout.fillWidth: true
        spacing: 28
        Repeater {
            model: [0, 1, 9, 10, 99, 100]
            UnreadBadge {
                count: modelData
                Rectangle { width: 40; height: 40; radius: 12; color: Theme.alpha(Theme.appCanvasColor, 80)
                    AppIcon { anchors.centerIn: parent; glyph: Glyphs.person; size: 22 } }
            }
        }
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: 96
        DashedRoundedBorder {
            anchors.fill: parent
            color: Theme.outlineColor
        }
        AppText { anchors.centerIn: parent; text: "Drop the remittance proof here" }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: ["back", "backNew", "forward", "chevronRight", "chevronLeft", "arrowDropDown", "arrowUp", "arrowDown",
                    "close", "clear", "check", "visibility", "visibilityOff", "info", "emptyBox", "market",
                    "search", "calendar", "person", "brokenImage", "copy", "reply", "deleteItem"]
            AppIcon { glyph: Glyphs[modelData]; size: 22; color: Theme.primaryColor }
        }
    }
}
