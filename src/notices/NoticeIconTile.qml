import QtQuick
import Quorvi.Ui

// The category tile of a notice: a rounded square with the category's
// glyph (system, trade, social, event; the notification glyph for any
// other code) in the primary colour. Without a given size: 48 and 16 in
// the compact layout, 36 and 12 at desktop width.
Rectangle {
    id: tile
    property int category: 0
    property real side: ScreenAdapter.desktop ? 36 : 48
    property real cornerRadius: ScreenAdapter.desktop ? 12 : 16

    implicitWidth: side
    implicitHeight: side
    radius: cornerRadius
    color: Theme.alpha(Theme.primaryColor, 14)

    AppIcon {
        anchors.centerIn: parent
        size: ScreenAdapter.desktop ? 15 : 20
        color: Theme.primaryColor
        glyph: tile.category === 1 ? Glyphs.noticeSystem
             : tile.category === 2 ? Glyphs.noticeTrade
             : tile.category === 3 ? Glyphs.noticeSocial
             : tile.category === 4 ? Glyphs.noticeEvent : Glyphs.notification
    }
}
