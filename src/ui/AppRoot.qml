import QtQuick
import QtQuick.Controls
import Quorvi.Core
import Quorvi.Ui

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

    // The route frame (route background and toast host) around the page
    // stack, which starts at the initial route. A sign-out replaces the
    // whole stack with the login route.
    AppRouteFrame {
        anchors.fill: parent

        RouteHost {
            objectName: "routeHost"
            anchors.fill: parent
            initialRoute: AppRootConfig.initialRoute
            readonly property string currentRoute: AppNavigator.currentRoute
        }
    }

    Connections {
        target: AppStateController
        function onReplaceRouteRequested(route) {
            AppNavigator.replaceAll(route)
        }
    }
}
