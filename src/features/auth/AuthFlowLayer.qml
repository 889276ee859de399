import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Auth

// The modal parts of the sign-in flows over the page that holds this layer:
// the auth dialog, the recovery chooser, the code page as a modal sheet,
// the security-question and reset pages over the page, and the success
// snackbar. It answers AuthFlowHost while it is the top layer.
Item {
    id: layer

    anchors.fill: parent
    z: 900

    // Pages over the current one (security question, reset), newest last.
    property var pages: []

    function showAuthDialog(pageUrl, properties) {
        const dialog = authDialog.createObject(layer, { pageUrl: pageUrl, pageProperties: properties || {} })
        dialog.open()
        return dialog
    }
    function showRecoveryChooser() {
        const chooser = recoveryChooser.createObject(layer)
        chooser.open()
    }
    function pushPage(pageUrl, properties) {
        const props = Object.assign({}, properties || {})
        const bare = props.bare === true
        delete props.bare
        const page = flowPage.createObject(layer, { pageUrl: pageUrl, pageProperties: props, bare: bare })
        pages = pages.concat([page])
        page.open()
    }
    function popPage() {
        if (pages.length === 0)
            return
        pages[pages.length - 1].close()
    }

    Component.onCompleted: AuthFlowHost.attachLayer(layer)
    Component.onDestruction: AuthFlowHost.detachLayer(layer)

    Connections {
        target: AuthFlowHost
        function onAuthDialogRequested(page, properties) {
            if (AuthFlowHost.isTopLayer(layer))
                layer.showAuthDialog(page, properties)
        }
        function onOtpPageRequested(requestId, session) {
            if (!AuthFlowHost.isTopLayer(layer))
                return
            const sheet = otpSheet.createObject(layer, { requestId: requestId, session: session })
            sheet.open()
        }
        function onPageRequested(page, properties) {
            if (AuthFlowHost.isTopLayer(layer))
                layer.pushPage(page, properties)
        }
        function onBackRequested() {
            if (AuthFlowHost.isTopLayer(layer))
                layer.popPage()
        }
    }

    Component {
        id: authDialog
        AuthDialog {
            id: dialog
            onClosed: dialog.destroy()
        }
    }
    Component {
        id: recoveryChooser
        RecoveryChooser {
            id: chooser
            // The chosen recovery opens after the chooser has gone.
            onChosen: (loginType) => Qt.callLater(() => layer.showAuthDialog(
                Qt.resolvedUrl("ForgotPasswordPage.qml"),
                { loginType: loginType, useSecurityQuestion: false, embedded: true }))
            onClosed: chooser.destroy()
        }
    }
    Component {
        id: otpSheet
        OtpSheet {
            id: sheet
            onClosed: sheet.destroy()
        }
    }
    Component {
        id: flowPage
        AuthFlowPage {
            id: page
            onClosed: {
                layer.pages = layer.pages.filter(p => p !== page)
                page.destroy()
            }
        }
    }

    // The floating success message, over every page and dialog.
    T.Popup {
        id: snackbar
        objectName: "successSnackbar"
        parent: T.Overlay.overlay
        visible: AuthFlowHost.successShowing && AuthFlowHost.isTopLayer(layer)
        modal: false
        focus: false
        closePolicy: T.Popup.NoAutoClose
        implicitWidth: contentWidth + leftPadding + rightPadding
        implicitHeight: contentHeight + topPadding + bottomPadding
        x: ((parent ? parent.width : 0) - width) / 2
        y: (parent ? parent.height : 0) - height - 32
        padding: 14
        leftPadding: 16
        rightPadding: 20
        background: Rectangle {
            radius: 14
            color: Theme.isDarkTheme ? "#E61F2A37" : "#F2222B36"
        }
        contentItem: Row {
            spacing: 10
            Rectangle {
                width: 22
                height: 22
                radius: 11
                color: "#0DB36B"
                anchors.verticalCenter: parent.verticalCenter
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.check; size: 16; color: "#FFFFFF" }
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.bodyLargeStyle.withColor("#FFFFFF")
                text: AuthFlowHost.successText
            }
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }
    }
}
