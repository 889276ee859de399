import QtQuick
import Quorvi.Ui

// The round logo of a funding account: USD or USDT.
Rectangle {
    id: logo
    property bool usd: true
    property real side: 44
    implicitWidth: side
    implicitHeight: side
    radius: side / 2
    color: Theme.alpha(Theme.primaryColor, 12)
    clip: true
    Image {
        anchors.fill: parent
        anchors.margins: logo.side * 0.12
        source: logo.usd ? "qrc:/assets/images/titleIcon/usdLogo.png" : "qrc:/assets/images/titleIcon/USDTLogo.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
