import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui

// The loading and error faces of a wallet page that loads its records
// first: a centred spinner while "loading", the error's text on "error";
// nothing once loaded (the page shows its body then).
ColumnLayout {
    id: view
    property string pageState: "loading"
    property string errorText

    Layout.fillWidth: true
    visible: pageState !== "success"
    spacing: 0

    BusyIndicator {
        objectName: "pageLoading"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 80
        visible: view.pageState === "loading"
        running: visible
    }
    AppText {
        objectName: "pageError"
        Layout.fillWidth: true
        Layout.topMargin: 60
        visible: view.pageState === "error"
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        textStyle: Theme.bodyLargeStyle
        text: view.errorText
        wrapMode: Text.Wrap
    }
}
