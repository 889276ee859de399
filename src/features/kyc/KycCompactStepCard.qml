import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Kyc

// A KYC step in the compact layout: a dark card with its title, the review
// icon with the status, the checklist (with an optional lead line), the note
// and a full-width button.
Rectangle {
    id: card
    property string title
    property string leadText
    property var step: ({})
    signal activated()

    // The note in the current language (KycPage composes it).
    property string noteText
    readonly property real iconSize: step.icon === "close" ? 48 : 32

    color: Theme.components.verificationStep.compactCard
    radius: 16
    implicitHeight: column.implicitHeight + 2 * DesignSize.byWidth(20)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: DesignSize.byWidth(20)
        spacing: DesignSize.byHeight(14)

        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleMediumStyle.withWeight(700).withColor(Theme.components.verificationStep.compactText)
            text: card.title
            wrapMode: Text.Wrap
        }
        RowLayout {
            visible: (card.step.icon || "") !== ""
            spacing: 12
            KycStepIcon { kind: card.step.icon || ""; size: card.iconSize }
            AppText {
                visible: (card.step.statusTextKey || "") !== ""
                textStyle: Theme.bodyLargeStyle.withWeight(600).withColor(Theme.components.verificationStep.compactText)
                text: card.step.statusTextKey ? qsTrId(card.step.statusTextKey) : ""
            }
        }
        AppText {
            Layout.fillWidth: true
            visible: card.leadText !== "" && card.step.showChecklist === true
            textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.components.verificationStep.compactText, 72))
            text: card.leadText
            wrapMode: Text.Wrap
        }
        KycChecklist {
            Layout.fillWidth: true
            visible: card.step.showChecklist === true
            keys: card.step.checklistKeys || []
            textColor: Theme.alpha(Theme.components.verificationStep.compactText, 88)
            dotColor: Theme.components.verificationStep.accent
        }
        AppText {
            Layout.fillWidth: true
            visible: card.noteText !== ""
            textStyle: card.step.icon === "spinner"
                       ? Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.components.verificationStep.compactText, 62))
                       : Theme.bodyMediumStyle.withWeight(600).withColor(Theme.components.verificationStep.compactText)
            text: card.noteText
            wrapMode: Text.Wrap
        }
        KycStepButton {
            objectName: "stepButton"
            visible: (card.step.buttonLabelKey || "") !== ""
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            label: card.step.buttonLabelKey ? qsTrId(card.step.buttonLabelKey) : ""
            enabled: card.step.buttonEnabled !== false
            onClicked: card.activated()
        }
    }
}
