import QtQuick
import QtQuick.Controls
import Quorvi

// The app's root window. It holds no state of its own: the title and the
// initial route come from AppRootConfig, theme mode and locale from
// AppStateController (a switch restyles and retranslates every open page),
// and it feeds the window size to ScreenAdapter.
ApplicationWindow {
    id: root

    title: AppRootConfig.title
    width: 1280
    height: 800
    visible: true

    color: Theme.scaffoldBackground

    // Controls and formatters of every page follow the app locale; a switch
    // also re-evaluates every translated text (the engine retranslates).
    locale: AppStateController.locale

    Binding {
        target: Theme
        property: "themeMode"
        value: AppStateController.themeModeName
    }
    Binding {
        target: ScreenAdapter
        property: "windowWidth"
        value: root.width
    }
    Binding {
        target: ScreenAdapter
        property: "windowHeight"
        value: root.height
    }

    // ---------------------------------------------------------------------
    // ROUTE HOST. The navigation stack (the route table, starting at
    // AppRootConfig.initialRoute) and the toast host go here, filling the
    // window. It must follow AppStateController.onReplaceRouteRequested(route)
    // by replacing the whole stack with that route.
    // Until then a plain item shows the current route.
    // ---------------------------------------------------------------------
    Item {
        id: routeHost
        objectName: "routeHost"
        anchors.fill: parent

        property string currentRoute: AppRootConfig.initialRoute

        Connections {
            target: AppStateController
            function onReplaceRouteRequested(route) {
                routeHost.currentRoute = route
            }
        }

        Text {
            anchors.centerIn: parent
            text: routeHost.currentRoute
            color: Theme.onSurfaceColor
            font.pixelSize: ScreenAdapter.sp(16)
        }
    }
}
