import QtQuick
import Quorvi.Ui

// One page on the route stack: loads the route's page (a page pushed with
// AppNavigator.pushPage gets its properties as it is built) and tells the
// navigator when it is gone, so that the route's controller goes with it.
// Its objectName is how AppNavigator.closePage finds a page's entry.
// A page that declares `property var routeArguments` receives the
// arguments it was opened with, one that declares `property string routeKey`
// its key for the app route observer (AppRouteObserver.subscribe).
Item {
    id: routePage
    objectName: "routePage"

    property int entryId: 0
    property string routeName
    property url pageUrl
    property var routeArguments: ({})
    property var pageProperties: ({})
    property string routeKey
    readonly property alias page: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: setSource(routePage.pageUrl, routePage.pageProperties)
        onLoaded: {
            if (item.hasOwnProperty("routeArguments"))
                item.routeArguments = routePage.routeArguments
            if (item.hasOwnProperty("routeKey"))
                item.routeKey = routePage.routeKey
        }
        onStatusChanged: {
            if (status === Loader.Error)
                console.warn("route " + routePage.routeName + ": its page could not be built")
        }
    }

    Component.onDestruction: AppNavigator.entryDisposed(entryId)
}
