import QtQuick
import Quorvi.Ui

// A signed figure on one line: "+" above zero, rise green above zero, fall
// red below, onSurfaceVariant at zero. `value` is a Decimal text. As a badge
// the text is white on a green or red box (no box colour at zero, where the
// light theme shows the text in onSurfaceVariant, since white would vanish).
Item {
    id: root
    property var value: "0"
    property appTextStyle style: Theme.bodyMediumStyle
    property string suffix
    property int fractionDigits: 2
    property bool moneyFormat: false
    property bool asBadge: false
    property real badgeRadius: 8
    property real badgePadding: DesignSize.byWidth(4)

    readonly property int sign: SignedNumberFormat.sign(value)
    readonly property color signColor: sign > 0 ? Theme.appColors.rise : sign < 0 ? Theme.appColors.fall : Theme.onSurfaceVariantColor
    readonly property string displayText: SignedNumberFormat.text(value, fractionDigits, moneyFormat, suffix)

    implicitWidth: label.implicitWidth + (asBadge ? 2 * badgePadding : 0)
    implicitHeight: label.implicitHeight + (asBadge ? 2 * badgePadding : 0)

    Rectangle {
        anchors.fill: parent
        visible: root.asBadge
        radius: root.badgeRadius
        color: root.sign > 0 ? Theme.appColors.rise : root.sign < 0 ? Theme.appColors.fall : "transparent"
    }
    AppText {
        id: label
        x: root.asBadge ? root.badgePadding : 0
        width: Math.min(implicitWidth, root.width - (root.asBadge ? 2 * root.badgePadding : 0))
        anchors.verticalCenter: parent.verticalCenter
        textStyle: root.style.withColor(!root.asBadge ? root.signColor
                                        : root.sign !== 0 || Theme.isDarkTheme ? Theme.components.signedBadge.text : Theme.onSurfaceVariantColor)
        text: root.displayText
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
