import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The pilot a copied order follows: label on the left, avatar and nickname
// on the right. The row's followAvatar is the pilot's picture or the
// platform's default avatar; the initial stands in while neither loads.
RowLayout {
    id: target
    required property var row
    property real avatarRadius: 11
    property int nameWeight: 500
    spacing: 8
    objectName: "pilotTargetRow"

    AppText {
        Layout.fillWidth: true
        text: qsTrId("pilotCopyTrade_pilotTarget")
        elide: Text.ElideRight
        textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
    }
    NetworkAvatar {
        objectName: "pilotTargetAvatar"
        radius: target.avatarRadius
        url: target.row.followAvatar
        fallbackText: target.row.followNickname.length > 0 ? target.row.followNickname.charAt(0).toUpperCase() : "?"
        fallbackStyle: Theme.labelSmallStyle
    }
    AppText {
        Layout.maximumWidth: 160
        text: target.row.followNickname
        elide: Text.ElideRight
        textStyle: Theme.bodySmallStyle.withWeight(target.nameWeight)
    }
}
