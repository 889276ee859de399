import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The loading shape of a chart section: its title already, two blocks for
// its tabs and one for its chart.
ColumnLayout {
    id: placeholder
    objectName: "chartSectionPlaceholder"
    property string title
    property bool desktop: ScreenAdapter.desktop
    spacing: 0

    AppText {
        Layout.fillWidth: true
        Layout.preferredHeight: placeholder.desktop ? 40 : 44
        verticalAlignment: Text.AlignVCenter
        textStyle: Theme.labelMediumStyle.withWeight(600).withLetterSpacing(0.15).withLineHeight(1.5).withColor(Theme.onSurfaceColor)
        text: placeholder.title
    }
    RowLayout {
        spacing: 16
        ShimmerPlaceholder { implicitWidth: 60; implicitHeight: 24 }
        ShimmerPlaceholder { implicitWidth: 60; implicitHeight: 24 }
    }
    ShimmerPlaceholder {
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.preferredHeight: placeholder.desktop ? 210 : 230
        cornerRadius: 8
    }
}
