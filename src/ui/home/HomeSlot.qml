import QtQuick
import Quorvi.Ui

// The place of a page that another part of the app registers by name
// (HomeFrame.pageUrl): the page with the given properties once it is
// registered, the placeholder (the empty state) until then. A page that
// declares bottomClearance follows the slot's.
Item {
    id: slot
    property string pageName
    property var pageProperties: ({})
    property real bottomClearance: 0
    property Component placeholder: emptyState
    readonly property bool registered: pageUrl != ""
    readonly property url pageUrl: HomeFrame.pageUrl(pageName)
    readonly property Item page: loader.item as Item

    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Component {
        id: emptyState
        EmptyStateView {}
    }

    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: {
            if (slot.registered)
                setSource(slot.pageUrl, slot.pageProperties)
            else
                sourceComponent = slot.placeholder
        }
        onLoaded: {
            if (item && "bottomClearance" in item)
                item.bottomClearance = Qt.binding(() => slot.bottomClearance)
        }
        onStatusChanged: {
            if (status === Loader.Error)
                console.warn("home frame: the page " + slot.pageName + " could not be built")
        }
    }
}
