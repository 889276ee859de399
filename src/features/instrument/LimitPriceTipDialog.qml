import QtQuick
import Quorvi.Ui

// The tip on limit prices: the short form, or the short form followed by
// the longer explanation in the same paragraph.
InstrumentTipDialog {
    id: dialog
    property bool shortForm: true

    AppText {
        width: parent.width
        wrapMode: Text.WordWrap
        text: dialog.shortForm ? qsTrId("marketPage_limitPriceTip")
                               : qsTrId("marketPage_limitPriceTip") + qsTrId("marketPage_limitPriceTip2")
        textStyle: Theme.bodyMediumStyle
    }
}
