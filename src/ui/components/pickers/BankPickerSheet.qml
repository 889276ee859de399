import QtQuick
import QtQuick.Controls
import Quorvi.Ui

// The bank sheet of the bank-card form: one row per entry of `banks` (a
// list or model of entries with a name); the entry named `selected`
// carries a check mark. A tap emits selected(bank) and closes the sheet.
DraggableSheet {
    id: sheet
    property var banks: []
    property string selectedName
    signal selected(var bank)

    function nameOf(bank) {
        if (bank === undefined || bank === null)
            return ""
        return bank.name !== undefined ? String(bank.name)
             : bank.bankName !== undefined ? String(bank.bankName) : String(bank)
    }

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        model: sheet.banks
        boundsBehavior: Flickable.StopAtBounds
        TapHandler { onTapped: list.forceActiveFocus() }
        delegate: Tappable {
            id: row
            required property var modelData
            width: ListView.view.width
            height: 56
            onClicked: {
                sheet.selected(row.modelData)
                sheet.close()
            }
            InkOverlay { button: row }
            AppText {
                x: 16
                width: parent.width - 64
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceColor)
                text: sheet.nameOf(row.modelData)
                elide: Text.ElideRight
            }
            AppIcon {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.selectedName !== "" && sheet.nameOf(row.modelData) === sheet.selectedName
                glyph: Glyphs.check
                color: Theme.primaryColor
            }
        }
    }
}
