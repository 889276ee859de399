import QtQuick
import Quorvi.Ui
import Quorvi.Trading

// The order sheet as a page of the stack (a window narrower than 960 when
// it opened); it follows the window's width across 960 at once. Its
// owner closes it when OK was pressed.
Rectangle {
    id: page
    objectName: "orderSheetPage"
    required property OrderSheetController sheet
    color: Theme.surfaceColor

    OrderSheetView {
        anchors.fill: parent
        sheet: page.sheet
        isDialog: false
        onDismissed: AppNavigator.closePage(page)
    }
}
