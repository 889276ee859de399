import QtQuick
import Quorvi.Ui

// The review icon of a KYC step: a spinner while pending, a check mark on
// an amber disc once approved, a light red close mark when it failed.
Item {
    id: icon
    property string kind          // "spinner", "check", "close" or ""
    property real size: 18

    visible: kind !== ""
    implicitWidth: size
    implicitHeight: size

    ProgressRing {
        anchors.fill: parent
        visible: icon.kind === "spinner"
        running: visible
        strokeWidth: Math.max(2, icon.size / 9)
    }
    Rectangle {
        anchors.fill: parent
        visible: icon.kind === "check"
        radius: width / 2
        color: Theme.components.verificationStep.accent
        AppIcon { anchors.centerIn: parent; glyph: Glyphs.check; size: icon.size * 0.7; color: Theme.components.verificationStep.onAccent }
    }
    AppIcon {
        anchors.centerIn: parent
        visible: icon.kind === "close"
        glyph: Glyphs.close
        size: icon.size
        color: Theme.components.verificationStep.failedMark
    }
}
