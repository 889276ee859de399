import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// A currency chip: the coin's icon and label. Selected, USDT sits on teal
// and USD on deep ink; unselected chips are outlined. USDT stays white in
// both states (in teal when unselected on the light theme, where white would
// vanish), USD turns gold when selected.
T.AbstractButton {
    id: control
    property int coin: ChoiceLabels.Usd
    property bool selected: false
    // The label; the coin's own name unless the caller passes the
    // configured one.
    property string label: ChoiceLabels.coinLabel(coin)

    readonly property bool usdt: coin === ChoiceLabels.Usdt
    readonly property color contentColor: usdt ? (selected || Theme.isDarkTheme ? Theme.appOnTealColor : Theme.appTealColor)
                                               : selected ? Theme.appGoldColor : Theme.onSurfaceColor

    text: label
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    leftPadding: 14
    rightPadding: 14
    topPadding: 9
    bottomPadding: 9
    hoverEnabled: true

    background: Rectangle {
        radius: 8
        color: !control.selected ? "transparent" : control.usdt ? Theme.appTealColor : Theme.appDeepInkColor
        border.width: 1
        border.color: control.selected ? "transparent" : Theme.outlineColor
        InkOverlay { button: control; tint: control.contentColor }
    }
    contentItem: Row {
        spacing: 5
        TintedImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: ChoiceLabels.coinIcon(control.coin)
            color: control.contentColor
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.labelSmallStyle.withWeight(700).withSize(13).withColor(control.contentColor)
            text: control.label
        }
    }
}
