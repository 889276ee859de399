import QtQuick

// The flash of one element: a new `tick` with a `colour` makes that colour
// the active one and runs `t` from 0 to 1 in 600 ms and back in 120 ms;
// then the active colour is cleared. A tick without a colour, or the same
// tick again, starts nothing; a new tick during a flash restarts it.
// While not `live` (its element is scrolled out of sight) a tick starts
// nothing and a running flash ends at once: a flash nobody sees costs a
// binding update on every frame.
Item {
    id: driver
    property int tick: 0
    property color colour: "transparent"
    // Cubic(0.215, 0.61, 0.355, 1.0) both ways, else linear.
    property bool curved: false
    property bool live: true
    property real t: 0
    property color active: "transparent"
    readonly property bool flashing: active.a > 0

    property int lastTick: 0
    property bool started: false

    visible: false
    Component.onCompleted: {
        lastTick = tick
        started = true
    }
    // The row's tick and colour change in the same update; read both once
    // the update is through.
    onTickChanged: if (started) Qt.callLater(driver.check)

    onLiveChanged: if (!live) {
        run.stop()
        t = 0
        clear()
    }

    function check() {
        if (tick === lastTick)
            return
        lastTick = tick
        if (!live || colour.a <= 0)
            return
        active = colour
        run.restart()
    }
    function clear() {
        active = "transparent"
    }

    SequentialAnimation {
        id: run
        NumberAnimation {
            target: driver; property: "t"; from: 0; to: 1; duration: 600
            easing.type: driver.curved ? Easing.Bezier : Easing.Linear
            easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1, 1]
        }
        NumberAnimation {
            target: driver; property: "t"; to: 0; duration: 120
            easing.type: driver.curved ? Easing.Bezier : Easing.Linear
            easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1, 1]
        }
        ScriptAction { script: driver.clear() }
    }
}
