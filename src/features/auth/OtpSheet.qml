import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Auth

// The modal sheet that holds OtpPage for one code request. Its result is
// true only after a successful check; closing it any other way (the cross,
// Escape, a tap outside) answers false.
T.Popup {
    id: sheet

    property int requestId: 0
    property OtpSessionController session
    property bool result: false

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(560, parent ? parent.width - 32 : 560)
    height: Math.min(otpPage.implicitHeight, parent ? parent.height - 32 : 640)
    padding: 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.OutCubic }
        NumberAnimation { property: "y"; from: sheet.y + 24; to: sheet.y; duration: 150; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 }
    }

    background: Rectangle {
        radius: 28
        color: Theme.appPanelColor
    }
    T.Overlay.modal: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 50)
    }

    Item {
        anchors.fill: parent
        implicitHeight: otpPage.implicitHeight

        OtpPage {
            id: otpPage
            objectName: "otpPage"
            width: parent.width
            session: sheet.session
            titleEndMargin: 36
            onFinished: (ok) => {
                sheet.result = ok
                sheet.close()
            }
        }
        T.AbstractButton {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
            width: 36
            height: 36
            onClicked: sheet.close()
            contentItem: AppIcon { glyph: Glyphs.close; size: 20; color: Theme.onSurfaceVariantColor }
        }
    }

    onClosed: AuthFlowHost.otpPageClosed(requestId, result)
    Component.onDestruction: AuthFlowHost.otpPageClosed(requestId, result)
}
