import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The frame of the wallet's one-layout pages: the app bar, then the
// content in one scrolling column (at most 720 wide, centred on a wide
// window), and an optional bar fixed at the bottom.
Item {
    id: frame
    property string title
    property bool showBack: true
    property bool showClose: false
    property real spacing: 14
    default property alias content: column.data
    property alias bottomBar: bottomHolder.data
    property alias flickable: flick
    signal backClicked()
    signal closeClicked()

    WalletBar {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: frame.title
        showBack: frame.showBack
        showClose: frame.showClose
        onBackClicked: frame.backClicked()
        onCloseClicked: frame.closeClicked()
    }

    Flickable {
        id: flick
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomHolder.top
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            y: 12
            width: Math.min(flick.width - 40, 720)
            x: (flick.width - width) / 2
            spacing: frame.spacing
        }
    }

    Item {
        id: bottomHolder
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: childrenRect.height
    }
}
