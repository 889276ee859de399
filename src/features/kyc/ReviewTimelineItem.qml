import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One stage of the compact review timeline: an indicator with a check mark
// on a line that joins the stages, and a card with the stage's title and
// text. Highlighted stages use the primary colour.
RowLayout {
    id: item
    property bool isFirst: false
    property bool isLast: false
    property bool active: false
    property string title
    property string text

    readonly property color tone: active ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceVariantColor, 40)
    spacing: 12

    Item {
        Layout.fillHeight: true
        implicitWidth: 40
        Rectangle {
            // The line from the stage above into this indicator.
            visible: !item.isFirst
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            height: indicator.y
            width: 4
            color: item.tone
        }
        Rectangle {
            id: indicator
            y: 14
            width: 40
            height: 20
            radius: 10
            color: item.tone
            AppIcon {
                anchors.centerIn: parent
                glyph: Glyphs.check
                size: 16
                color: item.active ? Theme.components.accountReview.onActive : Theme.onSurfaceVariantColor
            }
        }
        Rectangle {
            // The line on to the stage below.
            visible: !item.isLast
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: indicator.bottom
            anchors.bottom: parent.bottom
            width: 4
            color: item.tone
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.bottomMargin: item.isLast ? 0 : 16
        implicitHeight: content.implicitHeight + 28
        readonly property color fill: item.active ? Theme.alpha(Theme.primaryColor, 16) : Theme.surfaceVariantColor
        Rectangle { anchors.fill: parent; radius: 16; color: parent.fill }
        // The top left corner stays square.
        Rectangle { width: 16; height: 16; color: parent.fill }
        ColumnLayout {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 14
            spacing: 4
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                text: item.title
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: item.text
                wrapMode: Text.Wrap
            }
        }
    }
}
