import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A card of the my page: an optional title over its entries and blocks
// (the card's children, laid out in a column).
Rectangle {
    id: group
    property string title
    default property alias content: column.data
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property real padding: desktop ? 14 : ScreenAdapter.w(10)

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * padding
    radius: desktop ? 22 : ScreenAdapter.r(16)
    color: desktop ? HomeStyle.neutralFill : Theme.alpha(Theme.appCanvasColor, 42)
    border.width: 1
    border.color: desktop ? HomeStyle.hairline : Theme.alpha(Theme.outlineVariantColor, 16)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: group.padding
        spacing: 2
        AppText {
            objectName: "groupTitle"
            Layout.fillWidth: true
            Layout.leftMargin: group.desktop ? 14 : ScreenAdapter.w(12)
            Layout.topMargin: 4
            Layout.bottomMargin: 2
            visible: group.title !== ""
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.alpha(Theme.onSurfaceColor, 62))
            text: group.title
            elide: Text.ElideRight
        }
    }
}
