import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// The searchable country dialog of the phone field: the rows with their
// flags and their names in `languageCode`, narrowed as the user types.
// Every opening starts from the full list. Picking a row emits picked(isoCode)
// and closes the dialog.
Popup {
    id: dialog
    property int table: CountryTables.PhoneField
    property string languageCode: "en"
    property string selectedIsoCode
    signal picked(string isoCode)

    parent: Overlay.overlay
    modal: true
    Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
    padding: 0
    width: Math.min(parent ? parent.width - 32 : 400, 440)
    height: Math.min(parent ? parent.height - 64 : 600, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    onAboutToShow: search.text = ""
    onOpened: search.inputItem.forceActiveFocus()

    background: Rectangle {
        color: Theme.components.dialog.background
        radius: Theme.components.dialog.radius
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        FormTextField {
            id: search
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 0
            hint: qsTrId("Search country")
            alwaysFloatLabel: true
            leading: Component { AppIcon { glyph: Glyphs.search; size: 20; color: Theme.onSurfaceVariantColor } }
        }
        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: CountryListModel {
                table: dialog.table
                languageCode: dialog.languageCode.toLowerCase()
                query: search.text
            }
            ScrollBar.vertical: ScrollBar {}
            delegate: Tappable {
                id: row
                required property string flag
                required property string isoCode
                required property string localizedName
                required property string dialPrefix
                width: ListView.view.width
                height: 52
                onClicked: {
                    dialog.picked(row.isoCode)
                    dialog.close()
                }
                InkOverlay { button: row }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    spacing: 12
                    Text {
                        textFormat: Text.PlainText
                        font.family: Theme.emojiFontFamily
                        font.pixelSize: 22
                        text: row.flag
                    }
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceColor)
                        text: row.localizedName
                        elide: Text.ElideRight
                    }
                    AppText {
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        text: row.dialPrefix
                    }
                    AppIcon {
                        visible: row.isoCode === dialog.selectedIsoCode
                        glyph: Glyphs.check
                        size: 20
                        color: Theme.primaryColor
                    }
                }
            }
        }
    }
}
