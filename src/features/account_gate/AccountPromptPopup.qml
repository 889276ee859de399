import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The account gate's modal prompt (made by showAccountPrompt, which deletes
// it once it is closed). A tap outside does not close it; its close button
// and its action do. `prompt` is {message, messageStyleName ("error" or
// ""), headline, awardText, actionLabel}; actionTriggered() is emitted after
// the dialog has begun to close.
T.Popup {
    id: popup
    objectName: "accountPromptPopup"

    property var prompt: ({})
    signal actionTriggered()

    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 480, 480)
    padding: 0
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    T.Overlay.modal: Rectangle { color: Theme.components.modal.scrim }

    background: null
    contentItem: AccountPromptDialog {
        prompt: ({
            message: popup.prompt.message || "",
            messageStyle: popup.prompt.messageStyleName === "error"
                          ? Theme.bodyMediumStyle.withColor(Theme.themeErrorColor) : undefined,
            headline: popup.prompt.headline || "",
            awardText: popup.prompt.awardText || "",
            actionLabel: popup.prompt.actionLabel || ""
        })
        onCloseRequested: popup.close()
        onActionTriggered: {
            popup.close()
            popup.actionTriggered()
        }
    }
}
