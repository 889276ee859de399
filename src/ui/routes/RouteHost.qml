import QtQuick
import QtQuick.Controls
import Quorvi.Ui

// The app's page stack. It shows what AppNavigator holds (named routes and
// the pages their owners push), starting with
// initialRoute, and moves pages in with the default transition: the new
// page slides in from the right while it fades in; going back reverses it.
StackView {
    id: stack

    property string initialRoute: "/start"
    readonly property int duration: AppNavigator.transitionDuration()

    background: null

    Component {
        id: routePage
        RoutePage {}
    }

    Connections {
        target: AppNavigator
        function onPushed(page, animated) {
            stack.push(routePage, page, animated ? StackView.PushTransition : StackView.Immediate)
        }
        function onReplacedTop(page) {
            stack.replace(routePage, page, StackView.ReplaceTransition)
        }
        function onReplacedAll(page) {
            stack.replace(null, routePage, page, StackView.ReplaceTransition)
        }
        function onPopped() {
            stack.pop(StackView.PopTransition)
        }
        function onPoppedTo(depth) {
            if (depth > 0 && depth < stack.depth)
                stack.pop(stack.get(depth - 1, StackView.ForceLoad), StackView.PopTransition)
        }
    }

    Component.onCompleted: AppNavigator.attachHost(stack, initialRoute)
    Component.onDestruction: AppNavigator.detachHost(stack)

    pushEnter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: stack.width; to: 0; duration: stack.duration; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: stack.duration; easing.type: Easing.OutCubic }
        }
    }
    pushExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: stack.duration; easing.type: Easing.OutCubic }
    }
    popEnter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: stack.duration; easing.type: Easing.OutCubic }
    }
    popExit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: 0; to: stack.width; duration: stack.duration; easing.type: Easing.InCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: stack.duration; easing.type: Easing.InCubic }
        }
    }
    replaceEnter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: stack.width; to: 0; duration: stack.duration; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: stack.duration; easing.type: Easing.OutCubic }
        }
    }
    replaceExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: stack.duration; easing.type: Easing.OutCubic }
    }
}
