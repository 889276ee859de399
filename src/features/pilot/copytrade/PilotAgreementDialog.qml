import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// The pilot agreement before copy trading: the disclaimer (scrolling when
// long), a box the user must tick and OK, which stores the acceptance
// (accepted()) and closes. Nothing closes it but OK.
Popup {
    id: dialog
    objectName: "pilotAgreementDialog"
    property bool ticked: false
    signal accepted()

    readonly property bool desktop: ScreenAdapter.desktop
    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: desktop ? 640 : (parent ? parent.width - 32 : 360)
    height: Math.min(column.implicitHeight + 48, parent ? parent.height - (desktop ? 96 : 48) : 600)
    padding: 24
    onAboutToShow: ticked = false

    background: Rectangle {
        radius: 24
        color: Theme.appPanelColor
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
    }

    ColumnLayout {
        id: column
        objectName: "pilotAgreementContent"
        anchors.fill: parent
        spacing: 16
        ColumnLayout {
            visible: dialog.desktop
            spacing: 4
            AppText { textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.components.copyTrade.accent); text: qsTrId("pilotRanking_homeTitle") }
            AppText { textStyle: Theme.headlineSmallStyle.withWeight(900).withColor(Theme.onSurfaceColor); text: qsTrId("pilotRanking_pageTitle") }
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: disclaimer.implicitHeight
            Layout.minimumHeight: 60
            contentHeight: disclaimer.implicitHeight
            clip: true
            AppText {
                id: disclaimer
                width: parent.width
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceColor)
                text: qsTrId("pilotRanking_entryDisclaimerText")
                wrapMode: Text.Wrap
            }
        }
        Tappable {
            id: acceptRow
            objectName: "agreementAccept"
            Layout.fillWidth: true
            implicitHeight: acceptContent.implicitHeight + 20
            onClicked: dialog.ticked = !dialog.ticked
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: "transparent"
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 24)
            }
            RowLayout {
                id: acceptContent
                anchors.fill: parent
                anchors.margins: 10
                spacing: 10
                CheckBox {
                    objectName: "agreementCheck"
                    checkable: false
                    checked: dialog.ticked
                    onClicked: dialog.ticked = !dialog.ticked
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceColor)
                    text: qsTrId("pilotRanking_entryDisclaimerConfirm")
                    wrapMode: Text.Wrap
                }
            }
        }
        Tappable {
            id: okButton
            objectName: "agreementOk"
            Layout.fillWidth: true
            implicitHeight: 48
            onClicked: if (dialog.ticked) { dialog.accepted(); dialog.close() }
            Rectangle {
                anchors.fill: parent
                radius: 24
                color: dialog.ticked ? Theme.components.copyTrade.accent : Theme.alpha(Theme.onSurfaceVariantColor, 40)
                Behavior on color { ColorAnimation { duration: 200 } }
            }
            AppText {
                anchors.centerIn: parent
                textStyle: Theme.labelLargeStyle.withWeight(800).withColor(dialog.ticked ? Theme.components.copyTrade.onAccent : Theme.components.copyTrade.onDisabled)
                text: qsTrId("common_ok")
            }
        }
    }
}
