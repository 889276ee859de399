import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

BestPriceTile {
    property color tint
    Layout.fillWidth: true
    accent: tint
    padding: 12
}
