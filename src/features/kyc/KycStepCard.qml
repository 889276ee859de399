import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Kyc

// A KYC step in the desktop layout: the review icon and status pill, the
// checklist, the note and the step's button, each only when the step view
// (KycPageController.kycStep / accountStep) has it.
WorkspaceGroupCard {
    id: card
    property var step: ({})
    signal activated()

    // The note in the current language (KycPage composes it).
    property string noteText

    child: ColumnLayout {
        spacing: 14
        RowLayout {
            visible: (card.step.icon || "") !== "" || (card.step.statusTextKey || "") !== ""
            spacing: 10
            KycStepIcon { kind: card.step.icon || ""; size: 18 }
            StatusPill {
                visible: (card.step.statusTextKey || "") !== ""
                text: card.step.statusTextKey ? qsTrId(card.step.statusTextKey) : ""
            }
        }
        KycChecklist {
            Layout.fillWidth: true
            visible: card.step.showChecklist === true
            keys: card.step.checklistKeys || []
        }
        AppText {
            Layout.fillWidth: true
            visible: card.noteText !== ""
            textStyle: card.step.icon === "spinner"
                       ? Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                       : Theme.bodyMediumStyle.withWeight(600).withColor(Theme.onSurfaceColor)
            text: card.noteText
            wrapMode: Text.Wrap
        }
        KycStepButton {
            objectName: "stepButton"
            visible: (card.step.buttonLabelKey || "") !== ""
            Layout.preferredWidth: 240
            Layout.preferredHeight: 44
            label: card.step.buttonLabelKey ? qsTrId(card.step.buttonLabelKey) : ""
            enabled: card.step.buttonEnabled !== false
            onClicked: card.activated()
        }
    }
}
