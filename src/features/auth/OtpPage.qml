import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth

// The code page of a one-time-code flow for one OtpSessionController. It
// asks for a code when it opens (not while an earlier 60 s wait runs),
// takes six characters and checks them; the sixth submits at once.
// finished(true) after a successful check (unless the session has a
// follow-up action of its own).
Item {
    id: page

    property OtpSessionController session
    // Made with the page for its session; it asks for a code once complete.
    readonly property OtpCodeEntryController entry: OtpCodeEntryController { session: page.session }
    // Room at the top right for the holder's close button.
    property real titleEndMargin: 0

    signal finished(bool ok)

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 28 + 24


    Connections {
        target: page.entry
        function onFinished(ok) { page.finished(ok) }
        function onShakeRequested() { codeField.shake() }
        function onInvalid() { codeField.interacted = true }
    }

    ColumnLayout {
        id: column
        x: 32
        y: 28
        width: Math.min(560, page.width) - 64
        spacing: 0

        AppText {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Layout.rightMargin: page.titleEndMargin
            textStyle: Theme.headlineSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
            text: qsTrId("login_otpPage_title")
            wrapMode: Text.Wrap
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("login_otpPage_desc")
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "otpAccountLine"
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.bottomMargin: 20
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.titleMediumStyle.withColor(Theme.onSurfaceColor)
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            readonly property bool mobile: page.session && page.session.mobileAccount
            readonly property string identifier: page.session ? (mobile ? page.session.mobile : page.session.email) : ""
            text: qsTrId(mobile ? "Mobile" : "Email") + ": <font color=\"" + Theme.primaryColor + "\">"
                  + identifier.replace(/&/g, "&amp;").replace(/</g, "&lt;") + "</font>"
        }

        OtpCodeField {
            id: codeField
            objectName: "otpCodeField"
            Layout.fillWidth: true
            errorText: interacted && page.entry ? page.entry.codeError : ""
            onCodeEdited: (text) => {
                if (page.entry && page.entry.updateCode(text))
                    page.entry.submit()
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            Layout.topMargin: 18
            spacing: 6
            AppText {
                // Narrow sheets: the tip wraps; the link keeps its width.
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                horizontalAlignment: Text.AlignRight
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: qsTrId("login_otpPage_tip")
                wrapMode: Text.Wrap
            }
            Button {
                id: resend
                objectName: "otpResend"
                flat: true
                readonly property bool waiting: page.session ? page.session.sending : false
                enabled: !waiting
                opacity: waiting ? 0.5 : 1
                text: qsTrId("login_otpPage_resend") + (waiting ? "(" + page.session.countdown + "s)" : "")
                onClicked: if (page.entry) page.entry.resend()
            }
        }

        Button {
            id: submit
            objectName: "otpSubmit"
            Layout.fillWidth: true
            Layout.topMargin: 18
            Layout.preferredHeight: 52
            readonly property bool checking: page.session ? page.session.checking : false
            enabled: page.entry ? page.entry.codeComplete && !checking : false
            text: checking ? "" : qsTrId("login_otpPage_submit")
            onClicked: {
                codeField.interacted = true
                if (page.entry)
                    page.entry.submit()
            }
            BusyIndicator {
                anchors.centerIn: parent
                width: 20
                height: 20
                running: submit.checking
                visible: running
            }
        }
    }
}
