import QtQuick
import Quorvi.Ui
import Quorvi.Instrument

// The price headline: the price over a row of its change and percent chips.
// `price`, `change` and `percent` are decimal texts; with `hasPrecision` the
// price shows `priceDigits` fraction digits, else exactly as its text.
Column {
    id: headline
    property string price: "0"
    property string change: "0"
    property string percent: "0"
    property bool hasPrecision: false
    property int priceDigits: 2
    property int changeDigits: 2
    property real priceSize: 28
    property real percentSize: 13
    property real changeSize: 13
    property bool compact: false
    property bool alignStart: true
    property bool showChange: true
    property bool showPercent: true
    property bool changeFilled: false
    property real chipRadius: 8
    property real chipPadding: 4

    spacing: 4

    AppText {
        id: priceText
        anchors.horizontalCenter: headline.alignStart ? undefined : parent.horizontalCenter
        text: headline.hasPrecision ? InstrumentPages.fixedDigits(headline.price, headline.priceDigits) : headline.price
        textStyle: Theme.titleLargeStyle.withSize(headline.priceSize).withWeight(700)
    }
    Row {
        anchors.horizontalCenter: headline.alignStart ? undefined : parent.horizontalCenter
        spacing: headline.compact ? 3 : 5
        SignedNumberText {
            visible: headline.showChange
            value: headline.change
            fractionDigits: headline.changeDigits
            asBadge: headline.changeFilled
            badgeRadius: headline.chipRadius
            badgePadding: headline.chipPadding
            style: Theme.bodyMediumStyle.withSize(headline.changeSize).withWeight(500)
        }
        SignedNumberText {
            visible: headline.showPercent
            value: headline.percent
            fractionDigits: 2
            suffix: "%"
            asBadge: true
            badgeRadius: headline.chipRadius
            badgePadding: headline.compact ? 3 : headline.chipPadding
            style: Theme.bodyMediumStyle.withSize(headline.percentSize).withWeight(500)
        }
    }
}
