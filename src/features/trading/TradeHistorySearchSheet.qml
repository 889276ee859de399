import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The trade history's search: a date range and a direction, copied from
// the current filter when it opens. Only "Search" hands them back
// (searched(range, direction)); any other way of closing changes nothing.
DraggableSheet {
    id: sheet
    property var range: null
    property int direction: -1 // -1 both, 0 sell, 1 buy
    signal searched(var range, int direction)

    objectName: "tradeHistorySearchSheet"

    // Opens with the controller's current filter.
    function openWith(currentRange, currentDirection) {
        range = currentRange
        direction = currentDirection
        rangeLoader.active = false
        rangeLoader.active = true
        open()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 20
        spacing: 14

        AppText { text: qsTrId("Search"); textStyle: Theme.titleLargeStyle.withWeight(700) }
        AppText { text: qsTrId("tradeOrder_historySearch_dateRange"); textStyle: Theme.bodyMediumStyle.withColor(Theme.outlineColor) }
        Loader {
            id: rangeLoader
            Layout.fillWidth: true
            // Made again at each opening, so that it starts from the sheet's range.
            sourceComponent: DateRangeField {
                initialRange: sheet.range
                onChanged: (picked) => sheet.range = picked
            }
        }
        FilterDropdown {
            objectName: "directionField"
            Layout.fillWidth: true
            label: qsTrId("tradeOrder_historySearch_isBuy")
            options: [{ value: 1, label: qsTrId("buy") }, { value: 0, label: qsTrId("sell") }]
            currentValue: sheet.direction < 0 ? undefined : sheet.direction
            onChanged: (value) => sheet.direction = value === undefined ? -1 : value
        }
        Item { Layout.fillHeight: true }
        PillButton {
            objectName: "searchButton"
            Layout.fillWidth: true
            label: qsTrId("Search")
            onClicked: {
                const r = sheet.range, d = sheet.direction
                sheet.close()
                sheet.searched(r, d)
            }
        }
    }
}
