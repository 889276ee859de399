import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// A rounded card of the wallet pages: its children are laid out in one
// column inside the padding.
Rectangle {
    id: card
    property bool emphasised: false
    property real padding: 18
    property real spacing: 12
    // The column takes the card's whole height (a child with
    // Layout.fillHeight then fills what is left), not only what it needs.
    property bool fillContent: false
    default property alias content: column.data

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding
    radius: 22
    color: Theme.alpha(Theme.appCanvasColor, emphasised ? 42 : 28)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, emphasised ? 20 : 14)

    ColumnLayout {
        id: column
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        height: card.fillContent ? card.height - 2 * card.padding : implicitHeight
        spacing: card.spacing
    }
}
