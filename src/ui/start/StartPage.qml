import QtQuick
import Quorvi.Ui

// The first page: the logo on amber while the app decides between the
// login page and the home page.
Rectangle {
    id: page
    color: Theme.components.startPage.background

    Image {
        anchors.centerIn: parent
        width: 120
        height: 120
        source: "qrc:/assets/images/logo_start.png"
        // logo_start@2x.png serves screens of twice the density.
        fillMode: Image.PreserveAspectFit
        smooth: true
        // Decoded off the first frame's path (the page slides in over the
        // first frames anyway).
        asynchronous: true
    }

    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        width: Math.min(implicitWidth, parent.width - 48)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTrId("settingPage_aboutDetail_p2")
        color: Theme.components.startPage.foreground
        font.family: Theme.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
    }
}
