import QtQuick
import QtQuick.Shapes
import Quorvi.Ui

// The background behind every route: a diagonal gradient with a faint grid
// and two glows, and the rounded content panel that holds the route's
// content (the item's children), at most 1760 wide and inset 16.
Item {
    id: root
    default property alias content: panelContent.data
    readonly property var colors: Theme.components.backdrop
    // The panel's inner area, where the content lives.
    readonly property Item contentArea: panelContent
    // Keeps the backdrop as one texture, drawn again only when it changes.
    // Pages that animate (live quotes flash on every frame) need it: else
    // every frame draws the gradient, the grid, the glows and the shadow's
    // rings again under the translucent panel. It costs a window-sized
    // texture, which the first frame and the login page do without.
    property bool cached: false
    readonly property bool kept: root.cached && GraphicsInfo.api !== GraphicsInfo.Software
    // While kept, the boxes of the frame's top panels (BackdropFill) are
    // drawn into the texture too, so that a frame fills their pixels once.
    readonly property BackdropFills backdropFills: BackdropFills {
        host: backdrop
        active: root.kept
    }

    clip: true

    // Everything behind the content: a gradient, a few lines and rounded
    // boxes, drawn with the scene until `cached`; then the panels' boxes.
    Item {
        id: backdrop
        anchors.fill: parent
        layer.enabled: root.kept

        // The fixed part in a texture of its own: a panel's box that comes,
        // goes or moves draws the kept texture again, not the shadow's rings.
        Item {
            id: base
            anchors.fill: parent
            layer.enabled: root.kept

            Shape {
                anchors.fill: parent
                enabled: false
                ShapePath {
                    strokeColor: "transparent"
                    strokeWidth: 0
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0; x2: root.width; y2: root.height
                        GradientStop { position: 0.0; color: root.colors.gradientStart }
                        GradientStop { position: 0.5; color: root.colors.gradientMiddle }
                        GradientStop { position: 1.0; color: root.colors.gradientEnd }
                    }
                    startX: 0; startY: 0
                    PathLine { x: root.width; y: 0 }
                    PathLine { x: root.width; y: root.height }
                    PathLine { x: 0; y: root.height }
                    PathLine { x: 0; y: 0 }
                }
            }

            // The grid: 1-px white lines every 72 px, the same in both themes.
            Item {
                anchors.fill: parent
                enabled: false
                Repeater {
                    model: Math.floor(root.width / 72) + 1
                    Rectangle { required property int index; x: index * 72; width: 1; height: root.height; color: root.colors.grid }
                }
                Repeater {
                    model: Math.floor(root.height / 72) + 1
                    Rectangle { required property int index; y: index * 72; height: 1; width: root.width; color: root.colors.grid }
                }
            }

            GlowSpot {
                size: 360
                x: root.width + 80 - size
                y: -120
                color: root.colors.goldGlow
            }
            GlowSpot {
                size: 420
                x: -120
                y: root.height + 140 - size
                color: root.colors.tealGlow
            }

            Item {
                id: safeArea
                anchors.fill: parent
                anchors.margins: 16
            }
            BoxShadow {
                target: panel
                color: root.colors.panelShadow
                offsetY: 22
                blur: 40
            }
            Rectangle {
                id: panel
                width: Math.min(safeArea.width, 1760)
                height: safeArea.height
                anchors.centerIn: safeArea
                radius: 34
                color: root.colors.panel
            }
        }
        Repeater {
            model: root.backdropFills
            Item {
                id: fillBox
                required property rect fillRect
                required property rect clipRect
                required property bool clipped
                required property real fillRadius
                required property color fillColor
                x: clipRect.x
                y: clipRect.y
                width: clipRect.width
                height: clipRect.height
                clip: clipped
                Rectangle {
                    x: fillBox.fillRect.x - fillBox.clipRect.x
                    y: fillBox.fillRect.y - fillBox.clipRect.y
                    width: fillBox.fillRect.width
                    height: fillBox.fillRect.height
                    radius: fillBox.fillRadius
                    color: fillBox.fillColor
                }
            }
        }
    }
    // The panel lies in the backdrop, which fills this item: same coordinates.
    Item {
        id: panelContent
        x: panel.x
        y: panel.y
        width: panel.width
        height: panel.height
        clip: true
    }
    // The content is cut to the panel's rounded outline by four caps above
    // it, one on each corner square: a cap draws the backdrop of its square
    // (a texture of that square alone) outside the corner's arc. No layer of
    // the whole content is needed. The software renderer runs no shaders:
    // there the content keeps its box.
    Repeater {
        model: GraphicsInfo.api !== GraphicsInfo.Software ? 4 : 0
        ShaderEffect {
            id: cap
            required property int index
            readonly property bool atRight: cap.index % 2 === 1
            readonly property bool atBottom: cap.index >= 2
            x: cap.atRight ? panel.x + panel.width - cap.width : panel.x
            y: cap.atBottom ? panel.y + panel.height - cap.height : panel.y
            width: panel.radius
            height: panel.radius
            enabled: false
            // The shader's inputs.
            readonly property size capSize: Qt.size(cap.width, cap.height)
            readonly property point arcCentre: Qt.point(cap.atRight ? 0 : cap.width, cap.atBottom ? 0 : cap.height)
            readonly property real arcRadius: panel.radius
            readonly property ShaderEffectSource source: ShaderEffectSource {
                sourceItem: backdrop
                sourceRect: Qt.rect(cap.x, cap.y, cap.width, cap.height)
            }
            fragmentShader: "qrc:/Quorvi/Ui/components/shaders/cornercap.frag.qsb"
        }
    }
    Rectangle {
        x: panel.x
        y: panel.y
        width: panel.width
        height: panel.height
        radius: panel.radius
        color: "transparent"
        border.width: 1
        border.color: root.colors.panelBorder
    }
}
