import QtQuick
import Quorvi.Ui

// The verified or unverified pill of the account card: a mark in the
// primary colour and "auth_verified", or a mark in the error colour and
// "auth_unverified", the label bold on one line.
Rectangle {
    id: badge
    objectName: "verifiedBadge"
    property bool verified: false
    readonly property color markColour: verified ? Theme.primaryColor : Theme.themeErrorColor

    // From the label's own width, so a narrower pill elides it.
    implicitWidth: mark.width + row.spacing + label.implicitWidth + 16
    implicitHeight: Math.max(22, row.implicitHeight + 6)
    radius: height / 2
    color: Theme.alpha(markColour, 12)
    border.width: 1
    border.color: Theme.alpha(markColour, 28)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        AppIcon {
            id: mark
            objectName: "verifiedMark"
            anchors.verticalCenter: parent.verticalCenter
            glyph: badge.verified ? Glyphs.verified : Glyphs.unverified
            size: 14
            color: badge.markColour
        }
        AppText {
            id: label
            objectName: "verifiedLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, badge.width - 16 - mark.width - row.spacing))
            textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
            text: qsTrId(badge.verified ? "auth_verified" : "auth_unverified")
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
