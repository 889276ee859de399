import QtQuick
import QtQuick.Templates as T
import QtWebEngine // false report
import Qt5Compat.GraphicalEffects as Effects // false report

// The cases of scripts/qmllint-findings: qmllint (Qt 6.4) warns on every
// line marked "finding" and on every line marked "false report"; the
// filter must leave exactly the lines marked "finding".
Item {
    id: root
    property int depth: 3
    property Item anyItem
    Loader { id: loader }

    // Ids of the file seen from inside a component.
    component Inner: Item {
        id: innerRoot
        property int a: root.depth // false report
    }
    Component {
        id: explicitComponent
        Item { id: insideComponent; property int a: root.depth } // false report
    }
    Repeater {
        model: 2
        Item { id: repeated; property int a: root.depth + sibling.a } // false report
    }
    Item { id: sibling; property int a: 1 }
    Repeater {
        model: 1
        // Columns count characters; "·" is two bytes.
        Item { property string m: "· · ·" + root.depth } // false report
    }
    ListView {
        model: 2
        delegate: Item {
            id: delegateRoot
            required property int index
            // "{", "}" and "id: fake" in a string, a comment and a regex do not count.
            property string s: "} id: fake {" // }
            property bool t: /[{}]/.test(s)
            property int a: root.depth + delegateRoot.index // false report
            property Component c: explicitComponent // false report
        }
    }
    property Component held: explicitComponent

    // Ids that the use cannot see: declared inside a component, used outside.
    property int b: innerRoot.x // finding
    property int c: insideComponent.x // finding
    property int d: delegateRoot.x // finding
    Repeater {
        model: 1
        Item { property int e: repeated.x } // finding
    }

    // Names that are no id.
    Item { property int f: depth } // finding
    Item { property string g: "· ·" + depth } // finding
    Repeater {
        model: 1
        Item { property int g: index } // finding
    }

    // Looser types than the values they hold.
    property real h: anyItem ? anyItem.radius : 0 // false report
    property Item i: loader.item // finding
    Image { sourceSize: Qt.size(4, 4) } // false report
    property int j: Qt.application.layoutDirection // false report

    // Type files of Qt's own modules.
    WebEngineView { visible: false }
    layer.effect: Effects.OpacityMask {}

    // An id in a deferred property makes the item immediate.
    T.AbstractButton {
        background: Rectangle { id: buttonBack } // finding
    }
}
