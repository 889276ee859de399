import QtQuick
import QtQuick.Controls
import Quorvi.Ui

// The country sheet of the bank-card form: the 243 countries of the table,
// each with its flag, code and English name; the row whose flag is
// `selectedFlag` carries a check mark. A tap emits selected(country) and
// then closes the sheet.
DraggableSheet {
    id: sheet
    property string selectedFlag
    signal selected(var country)

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        model: CountryListModel { table: CountryTables.BuiltIn }
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        TapHandler { onTapped: list.forceActiveFocus() }
        delegate: Tappable {
            id: row
            required property int index
            required property string flag
            required property string isoCode
            required property string name
            width: ListView.view.width
            height: Math.max(64, names.implicitHeight + 16)
            onClicked: {
                sheet.selected(list.model.get(index))
                sheet.close()
            }
            InkOverlay { button: row }
            Text {
                textFormat: Text.PlainText
                id: flagText
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.emojiFontFamily
                font.pixelSize: 32
                text: row.flag
            }
            Column {
                id: names
                anchors.left: flagText.right
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                AppText {
                    textStyle: Theme.bodyLargeStyle.withColor(Theme.primaryColor)
                    text: row.isoCode
                }
                AppText {
                    width: 100
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceColor)
                    text: row.name
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            AppIcon {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.selectedFlag !== "" && row.flag === sheet.selectedFlag
                glyph: Glyphs.check
                color: Theme.primaryColor
            }
        }
    }
}
