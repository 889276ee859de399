import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// A request was taken: a green check, the title, the message and OK (the
// copy-trade settings' texts unless told otherwise).
Popup {
    id: dialog
    objectName: "followCompleteDialog"
    property string title: qsTrId("pilotCopyTrade_settingCompleteTitle")
    property string message: qsTrId("pilotCopyTrade_settingCompleteMessage")
    signal done()
    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 48 : 360)
    padding: 24
    background: Rectangle { radius: 24; color: Theme.appPanelColor }

    ColumnLayout {
        objectName: "followCompleteContent"
        width: parent.width
        spacing: 14
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 56
            height: 56
            radius: 28
            color: Theme.components.copyTrade.success
            AppIcon { anchors.centerIn: parent; glyph: Glyphs.check; size: 30; color: Theme.components.copyTrade.onSuccess }
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.titleMediumStyle.withWeight(800)
            text: dialog.title
            wrapMode: Text.Wrap
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            text: dialog.message
            wrapMode: Text.Wrap
        }
        Tappable {
            id: ok
            objectName: "followCompleteOk"
            Layout.fillWidth: true
            implicitHeight: 46
            onClicked: dialog.done()
            Rectangle { anchors.fill: parent; radius: 23; color: Theme.components.copyTrade.accent }
            AppText { anchors.centerIn: parent; textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.components.copyTrade.onAccent); text: qsTrId("common_ok") }
        }
    }
}
