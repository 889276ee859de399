import QtQuick
import Quorvi.Ui
import Quorvi.Wallet

// The incoming-funds cards over the whole window: a band near the top in
// which the current card drops in (from above, tilting into place) while
// the previous one falls away. Each slide of the banner runs once; at its
// end the banner is told, so that the leaving card goes. The band lets
// every pointer event through.
Item {
    id: overlay
    objectName: "incomingFundsOverlay"
    property IncomingFundsBanner banner
    property real t: 1

    anchors.fill: parent
    z: 10000
    enabled: false // pointer events pass through to the pages below

    readonly property real scale: Math.min(1, width / 420)
    readonly property real drop: 116 * scale

    Connections {
        target: overlay.banner
        function onSlideRunChanged() { overlay.restart() }
    }
    Component.onCompleted: restart()

    function restart() {
        slide.stop()
        t = 0
        slide.duration = banner ? banner.slideDuration : 620
        slide.start()
    }
    NumberAnimation {
        id: slide
        target: overlay
        property: "t"
        from: 0
        to: 1
        onFinished: if (overlay.banner) overlay.banner.slideFinished()
    }

    // Cubic Bezier easing of t for the two motions.
    function bezier(x, p1x, p1y, p2x, p2y) {
        let lo = 0, hi = 1, u = x
        for (let i = 0; i < 24; ++i) {
            u = (lo + hi) / 2
            const bx = 3 * (1 - u) * (1 - u) * u * p1x + 3 * (1 - u) * u * u * p2x + u * u * u
            if (bx < x) lo = u; else hi = u
        }
        return 3 * (1 - u) * (1 - u) * u * p1y + 3 * (1 - u) * u * u * p2y + u * u * u
    }
    readonly property real comeIn: bezier(Math.max(0, Math.min(1, t)), 0.215, 0.61, 0.355, 1.0)
    readonly property real goOut: bezier(Math.max(0, Math.min(1, t)), 0.55, 0.055, 0.675, 0.19)

    Item {
        id: box
        width: 396 * overlay.scale
        height: 124 * overlay.scale
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12 * overlay.scale
        clip: true

        IncomingFundsCard {
            id: leavingCard
            objectName: "leavingCard"
            anchors.centerIn: parent
            card: overlay.banner ? overlay.banner.previous : ({})
            scaleFactor: overlay.scale
            visible: card.amountText !== undefined
            opacity: Math.max(0, Math.min(1, 1 - overlay.goOut))
            transform: [
                Rotation {
                    origin.x: leavingCard.width / 2
                    origin.y: leavingCard.height
                    axis { x: 1; y: 0; z: 0 }
                    angle: overlay.goOut * 0.22 * 180 / Math.PI
                },
                Scale { origin.x: leavingCard.width / 2; origin.y: leavingCard.height; xScale: 1 - 0.08 * overlay.goOut; yScale: xScale },
                Translate { y: overlay.goOut * overlay.drop }
            ]
        }
        IncomingFundsCard {
            id: currentCard
            objectName: "currentCard"
            anchors.centerIn: parent
            card: overlay.banner ? overlay.banner.current : ({})
            scaleFactor: overlay.scale
            visible: card.amountText !== undefined
            opacity: Math.max(0, Math.min(1, 0.26 + 0.74 * overlay.comeIn))
            transform: [
                Rotation {
                    origin.x: currentCard.width / 2
                    origin.y: 0
                    axis { x: 1; y: 0; z: 0 }
                    angle: -(1 - overlay.comeIn) * 0.24 * 180 / Math.PI
                },
                Scale { origin.x: currentCard.width / 2; origin.y: 0; xScale: 0.95 + 0.05 * overlay.comeIn; yScale: xScale },
                Translate { y: -(1 - overlay.comeIn) * overlay.drop }
            ]
        }
    }
}
