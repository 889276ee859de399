import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The app bar of the wallet's own pages: an optional back button, the
// title, an optional close button and the caller's actions on the right.
Item {
    id: bar
    property string title
    property bool showBack: true
    property bool showClose: false
    default property alias actions: actionRow.data
    signal backClicked()
    signal closeClicked()

    implicitHeight: 56

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 8
        spacing: 4
        HeaderGlyphButton {
            objectName: "barBackButton"
            visible: bar.showBack
            glyph: WalletGlyphs.back
            onClicked: bar.backClicked()
        }
        AppText {
            Layout.fillWidth: true
            Layout.leftMargin: bar.showBack ? 0 : 12
            textStyle: Theme.titleMediumStyle.withWeight(700)
            text: bar.title
            elide: Text.ElideRight
        }
        Row {
            id: actionRow
            spacing: 4
        }
        HeaderGlyphButton {
            objectName: "barCloseButton"
            visible: bar.showClose
            glyph: WalletGlyphs.close
            onClicked: bar.closeClicked()
        }
    }
}
