import QtQuick
import Quorvi.Ui

// A pilot's round picture (an address the pages may load, or ""); without
// one, or while it fails, the name's first letter (or "?") on the primary colour.
NetworkAvatar {
    id: avatar
    property string address
    property string name

    url: address
    backgroundColor: Theme.primaryColor
    fallbackText: name.length > 0 ? name.charAt(0).toUpperCase() : "?"
    fallbackStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.onPrimaryColor)
}
