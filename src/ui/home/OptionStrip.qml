import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The strip of the orders workspace's market buckets: one chip per bucket
// in the user's order, the selected one filled with the primary colour,
// and at its end a square edit button.
RowLayout {
    id: strip
    // Narrower chips below a window width of 1440.
    property bool compact: false
    property TradeBucketStrip buckets
    signal edit()

    readonly property real stripHeight: compact ? 56 : 62

    spacing: 12

    Item {
        Layout.fillWidth: true
        implicitHeight: strip.stripHeight

        BoxShadow { target: stripBox; color: Theme.alpha(Theme.shadowColor, 8); offsetY: 6; blur: 16 }
        RoundedGradientBox {
            id: stripBox
            anchors.fill: parent
            radius: 18
            startColor: Theme.alpha(Theme.appCanvasColor, 42)
            endColor: Theme.alpha(Theme.surfaceColor, 88)
            borderColor: HomeStyle.hairline
            borderWidth: 1
        }
        ListView {
            id: chips
            objectName: "bucketChips"
            anchors.fill: parent
            anchors.leftMargin: strip.compact ? 8 : 10
            anchors.rightMargin: strip.compact ? 8 : 10
            anchors.topMargin: strip.compact ? 6 : 7
            anchors.bottomMargin: strip.compact ? 6 : 7
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: strip.buckets ? strip.buckets.buckets : []
            delegate: BucketChip {
                required property int index
                required property string modelData
                height: chips.height
                compact: strip.compact
                label: qsTrId(modelData)
                selected: !!strip.buckets && index === strip.buckets.selectedIndex
                onClicked: strip.buckets.select(index)
            }
        }
    }

    Tappable {
        id: editButton
        objectName: "editBuckets"
        implicitWidth: strip.stripHeight
        implicitHeight: strip.stripHeight
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("tradeOrder_dragTip")
        onClicked: strip.edit()

        Rectangle {
            anchors.fill: parent
            radius: 18
            color: Theme.alpha(Theme.surfaceColor, 62)
            border.width: 1
            border.color: HomeStyle.hairline
            InkOverlay { button: editButton; tint: Theme.primaryColor }
        }
        AppIcon {
            anchors.centerIn: parent
            glyph: Glyphs.edit
            size: strip.compact ? 18 : 19
            color: Theme.onSurfaceColor
        }
    }
}
