import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The pilot a copied order follows: label on the left, avatar and nickname
// on the right.
RowLayout {
    id: target
    required property var row
    spacing: 8
    objectName: "pilotTargetRow"

    AppText {
        Layout.fillWidth: true
        text: qsTrId("pilotCopyTrade_pilotTarget")
        elide: Text.ElideRight
        textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
    }
    NetworkAvatar {
        radius: 11
        url: target.row.followAvatar // none: the initial in its place
        fallbackText: target.row.followNickname.length > 0 ? target.row.followNickname.charAt(0).toUpperCase() : "?"
        fallbackStyle: Theme.labelSmallStyle
    }
    AppText {
        Layout.maximumWidth: 160
        text: target.row.followNickname
        elide: Text.ElideRight
        textStyle: Theme.bodySmallStyle.withWeight(500)
    }
}
