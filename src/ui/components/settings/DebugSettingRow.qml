import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A row of the developer page: a title and, at the end, a control (usually
// a switch). No tap action of its own.
Item {
    id: row
    property string title
    property Component trailing

    implicitHeight: DesignSize.byHeight(ScreenAdapter.pickByScreenWidth(100, 160))
    implicitWidth: titleText.implicitWidth + trailingLoader.implicitWidth

    RowLayout {
        anchors.fill: parent
        AppText {
            id: titleText
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceColor)
            text: row.title
            elide: Text.ElideRight
        }
        Loader { id: trailingLoader; sourceComponent: row.trailing }
    }
}
