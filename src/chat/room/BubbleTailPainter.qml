import QtQuick
import QtQuick.Shapes
import Quorvi.Ui

// The painted body of a message bubble: a rounded rectangle (radius 10) in
// the bubble colour and, with `tail`, a tail at the top corner of the
// sender's side: top left for others, top right for the own side
// (`mirrored`). The tail takes the first `tailWidth` pixels of that side;
// the rectangle the rest.
Item {
    id: painter

    property bool tail: true
    property bool mirrored: false
    property color color: Theme.scheme.primaryContainer
    readonly property real tailWidth: 10

    Rectangle {
        objectName: "bubbleBody"
        x: painter.mirrored ? 0 : painter.tailWidth
        width: Math.max(0, painter.width - painter.tailWidth)
        height: painter.height
        radius: 10
        color: painter.color
    }

    // The tail: from its tip at the outer top corner along the top edge,
    // squaring the rectangle's corner, back to the body 12 px down.
    Shape {
        objectName: "bubbleTail"
        visible: painter.tail
        width: painter.tailWidth + 10
        height: 12
        x: painter.mirrored ? painter.width - width : 0
        transform: Scale {
            origin.x: (painter.tailWidth + 10) / 2
            xScale: painter.mirrored ? -1 : 1
        }
        ShapePath {
            strokeWidth: -1
            fillColor: painter.color
            startX: 0
            startY: 0
            PathLine { x: painter.tailWidth + 10; y: 0 }
            PathLine { x: painter.tailWidth + 10; y: 12 }
            PathLine { x: painter.tailWidth; y: 12 }
            PathQuad { x: 0; y: 0; controlX: painter.tailWidth * 0.6; controlY: 4 }
        }
    }
}
