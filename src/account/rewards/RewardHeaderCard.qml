import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The rewards' header: the page's title over the reward schemes' tip, on
// a card tinted with the gold accent, the primary colour and the surface.
Rectangle {
    id: card
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property color gold: Theme.components.rewards.gold
    readonly property real pad: desktop ? 22 : ScreenAdapter.w(18)

    implicitHeight: column.implicitHeight + 2 * pad
    radius: desktop ? 22 : ScreenAdapter.r(20)
    border.width: 1
    border.color: Theme.alpha(gold, 26)
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.alpha(card.gold, 22) }
        GradientStop { position: 0.6; color: Theme.alpha(Theme.primaryColor, 10) }
        GradientStop { position: 1; color: Theme.alpha(Theme.surfaceVariantColor, 40) }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.pad
        spacing: card.desktop ? 8 : ScreenAdapter.h(6)
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.headlineSmallStyle.withSize(card.desktop ? 26 : ScreenAdapter.r(24)).withWeight(900)
                           .withColor(Theme.onSurfaceColor)
            text: qsTrId("myPage_commission")
            elide: Text.ElideRight
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withLineHeight(1.5).withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("commissionPage_nativeRewardTip")
            wrapMode: Text.Wrap
        }
    }
}
