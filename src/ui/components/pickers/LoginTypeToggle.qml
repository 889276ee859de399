import QtQuick
import Quorvi.Ui

// The e-mail / mobile toggle. Segment i is shown selected while flags[i] is
// true; a tap emits pressed(i) and the owner updates the flags.
Item {
    id: toggle
    property var flags: [true, false]
    property real segmentWidth: 78
    signal pressed(int index)

    readonly property real segment: Math.max(68, segmentWidth)

    implicitWidth: 2 * segment + 2
    implicitHeight: 34 + 2

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 18
        color: "transparent"
        border.width: 1
        border.color: Theme.primaryColor

        Row {
            anchors.fill: parent
            anchors.margins: 1
            Repeater {
                model: ChoiceLabels.loginTypeLabelKeys
                Tappable {
                    id: seg
                    required property int index
                    required property string modelData
                    readonly property bool isSelected: toggle.flags && toggle.flags[index] === true
                    readonly property color content: isSelected ? Theme.onPrimaryColor : Theme.primaryColor
                    width: toggle.segment
                    height: 34
                    onClicked: toggle.pressed(index)

                    SegmentBox {
                        anchors.fill: parent
                        visible: seg.isSelected
                        color: Theme.primaryColor
                        radius: 17
                        first: seg.index === 0
                        last: seg.index === 1
                    }
                    InkOverlay { button: seg; tint: seg.content; radius: 17 }
                    Item {
                        anchors.centerIn: parent
                        width: toggle.segmentWidth
                        height: 30
                        AppText {
                            anchors.fill: parent
                            horizontalAlignment: Text.AlignHCenter
                            textStyle: Theme.labelMediumStyle.withSize(13).withWeight(500).withColor(seg.content)
                            text: qsTrId(seg.modelData)
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
        Rectangle { x: parent.width / 2; width: 1; height: parent.height; color: Theme.primaryColor }
    }
}
