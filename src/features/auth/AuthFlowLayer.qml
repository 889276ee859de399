import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Auth

// The modal parts of the sign-in flows over the page that holds this layer:
// the auth dialog, the recovery chooser, the code page as a modal sheet and
// the success snackbar; the security-question and reset pages (in an
// AuthFlowPage) and the agreement links (the in-app web page) go on the
// navigator's page stack above the page. It answers AuthFlowHost while it
// is the top layer.
Item {
    id: layer

    anchors.fill: parent
    z: 900

    // The stack entries of the pages this layer pushed, newest last.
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
        const name = String(pageUrl).split("/").pop().split(".")[0]
        const entry = bare ? AppNavigator.pushPage(pageUrl, props, name)
                           : AppNavigator.pushPage(Qt.resolvedUrl("AuthFlowPage.qml"),
                                                   { pageUrl: pageUrl, pageProperties: props }, name)
        if (entry !== 0)
            pages = pages.concat([entry])
    }
    function popPage() {
        if (pages.length > 0)
            AppNavigator.closeEntry(pages[pages.length - 1])
    }

    Component.onCompleted: AuthFlowHost.attachLayer(layer)
    Component.onDestruction: AuthFlowHost.detachLayer(layer)

    Connections {
        target: AppNavigator
        function onEntryLeft(entryId) {
            layer.pages = layer.pages.filter(p => p !== entryId)
        }
    }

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
            color: Theme.components.snackbar.background
        }
        contentItem: Row {
            spacing: 10
            Rectangle {
                width: 22
                height: 22
                radius: 11
                color: Theme.components.snackbar.mark
                anchors.verticalCenter: parent.verticalCenter
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.check; size: 16; color: Theme.components.snackbar.foreground }
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.bodyLargeStyle.withColor(Theme.components.snackbar.foreground)
                text: AuthFlowHost.successText
            }
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }
    }
}
