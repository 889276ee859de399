import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The developer access code: one obscured field, "取消" and "确定". A tap
// outside does not close it. The entry goes to the request once and is
// kept nowhere else.
Popup {
    id: dialog
    objectName: "developerUnlockDialog"

    required property DeveloperUnlockRequest request

    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(340, parent ? parent.width - 48 : 340)
    padding: 24
    background: Rectangle { radius: 20; color: Theme.appPanelColor }
    onOpened: codeField.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 16
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
            text: "请输入密码"
        }
        TextField {
            id: codeField
            objectName: "developerCodeField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            passwordCharacter: "•"
            placeholderText: "密码"
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            background: Rectangle {
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: codeField.activeFocus ? Theme.primaryColor : Theme.alpha(Theme.outlineColor, 70)
            }
            onAccepted: { dialog.close(); dialog.request.confirm(codeField.text) }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "developerCodeCancel"
                flat: true
                text: "取消"
                onClicked: { dialog.close(); dialog.request.cancel() }
            }
            Button {
                objectName: "developerCodeConfirm"
                highlighted: true
                text: "确定"
                onClicked: { dialog.close(); dialog.request.confirm(codeField.text) }
            }
        }
    }
}
