import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// A question about one member of a group: the title, the group (its
// avatar and name), a divider and the member (avatar and name); OK answers
// confirmed and leaves closing to the asker, Cancel closes.
T.Popup {
    id: question

    property string title
    property string groupName
    property string groupAvatar
    property string memberName
    property string memberAvatar
    signal confirmed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    width: Math.min(parent ? parent.width - 48 : 360, 400)
    padding: 24
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    T.Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
    background: Rectangle {
        radius: Theme.components.dialog.radius
        color: Theme.components.dialog.background
    }
    contentItem: QuestionBody {}

    component QuestionBody: ColumnLayout {
        spacing: 14
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withWeight(700)
            wrapMode: Text.Wrap
            text: question.title
        }
        RowLayout {
            spacing: 10
            ChatAvatar {
                size: 20
                url: question.groupAvatar
                initial: "#"
                initialStyle: Theme.labelSmallStyle.withWeight(700)
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyLargeStyle.withWeight(600)
                text: question.groupName
                elide: Text.ElideRight
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariantColor }
        RowLayout {
            spacing: 10
            ChatAvatar {
                visible: question.memberAvatar !== ""
                size: 28
                url: question.memberAvatar
                initial: "#"
                initialStyle: Theme.labelMediumStyle.withWeight(700)
            }
            AppText {
                objectName: question.objectName + "Member"
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle
                text: question.memberName
                wrapMode: Text.Wrap
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancel
                objectName: question.objectName + "Cancel"
                implicitWidth: cancelLabel.implicitWidth + 32
                implicitHeight: 40
                onClicked: question.close()
                InkOverlay { button: cancel }
                AppText {
                    id: cancelLabel
                    anchors.centerIn: parent
                    textStyle: Theme.labelLargeStyle.withWeight(600)
                    text: qsTrId("Cancel")
                }
            }
            ChatActionButton {
                objectName: question.objectName + "Ok"
                label: qsTrId("OK")
                onClicked: question.confirmed()
            }
        }
    }
}
