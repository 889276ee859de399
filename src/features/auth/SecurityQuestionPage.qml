import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth

// The security-question page: the account's question (a click asks for it
// again), the answer and the verify button. A granted answer opens the
// reset page; a refusal shows its message.
ColumnLayout {
    id: page

    // The account asked about: 0 e-mail, 1 mobile, and its identifiers.
    property int queryType: 0
    property string queryEmail
    property string queryMobile
    // Made with the page for its account; it asks for the question once complete.
    readonly property SecurityQuestionController controller: SecurityQuestionController {
        queryType: page.queryType
        queryEmail: page.queryEmail
        queryMobile: page.queryMobile
    }

    signal closeRequested()

    spacing: 0


    Connections {
        target: page.controller
        function onCloseRequested() { page.closeRequested() }
        function onValidationFailed() { answer.validate() }
    }

    AppText {
        Layout.fillWidth: true
        textStyle: Theme.headlineSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
        text: qsTrId("login_loginPage_securityQuestion")
        wrapMode: Text.Wrap
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 10
        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
        text: qsTrId("question_resetAccountTips")
        wrapMode: Text.Wrap
    }
    Flow {
        Layout.fillWidth: true
        Layout.topMargin: 40
        spacing: 0
        AppText {
            textStyle: Theme.bodyLargeStyle.withWeight(600).withColor(Theme.onSurfaceColor)
            text: qsTrId("question_title") + ": "
        }
        AppText {
            objectName: "questionText"
            readonly property string question: page.controller ? page.controller.question : ""
            width: Math.min(implicitWidth, page.width)
            textStyle: Theme.bodyLargeStyle.withWeight(600).withColor(Theme.primaryColor)
            textFormat: Text.StyledText
            text: "<u>" + question.replace(/&/g, "&amp;").replace(/</g, "&lt;") + "</u>"
            wrapMode: Text.Wrap
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: if (page.controller) page.controller.fetchSecurityQuestion()
            }
        }
    }
    FormTextField {
        id: answer
        objectName: "answerField"
        Layout.fillWidth: true
        Layout.topMargin: 40
        label: qsTrId("question_answer")
        validator: (value) => page.controller.answerError
        onTextChanged: page.controller.answer = text
    }
    Button {
        id: verify
        objectName: "verifyButton"
        Layout.fillWidth: true
        Layout.topMargin: 24
        Layout.preferredHeight: 50
        readonly property bool busy: page.controller ? page.controller.busy : false
        enabled: !busy
        text: busy ? "" : qsTrId("question_verify")
        onClicked: {
            if (answer.validate())
                page.controller.verify()
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: 20
            height: 20
            running: verify.busy
            visible: running
        }
    }
}
