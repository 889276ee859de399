import QtQuick
import Quorvi.Ui
import QuorviStyle as Style

// The text field of the app's forms, in the theme's input decoration (the
// style's input box): a floating label, optional items before and after
// the text, and the error text under it.
//
// `validator` is a function (text) -> error text, or "" / nothing when the
// text is fine. As in every form of the app, a field is checked as the
// user interacts with it (from the first edit on); a form's submit calls
// validate() on every field first. save() hands the text to `saved`.
Item {
    id: root
    property alias text: input.text
    property string label
    property string hint
    property bool alwaysFloatLabel: false
    property alias echoMode: input.echoMode
    property alias maximumLength: input.maximumLength
    property alias readOnly: input.readOnly
    property alias inputMethodHints: input.inputMethodHints
    property alias horizontalAlignment: input.horizontalAlignment
    property alias inputItem: input
    property var validator: null
    property int errorMaxLines: 2
    property Component leading
    property Component trailing
    // Set once the user has edited the text, or by validate().
    property bool interacted: false
    // Raised by owners whose check depends on more than the text.
    property int checkRevision: 0

    readonly property string errorText: interacted ? root.check(text, checkRevision) : ""
    readonly property bool hasError: errorText !== ""
    readonly property bool focused: input.activeFocus
    readonly property bool labelFloating: alwaysFloatLabel || focused || text !== ""
    readonly property var deco: Theme.components.input

    signal textEdited(string text)
    signal saved(string text)
    // A press on a read-only field (pickers open from it).
    signal clicked()

    function check(value, revision) {
        if (typeof validator !== "function")
            return ""
        const answer = validator(value)
        return answer ? String(answer) : ""
    }
    // Checks the field as a submit does; true when it is fine.
    function validate() {
        interacted = true
        return check(text) === ""
    }
    function save() { saved(text) }

    implicitWidth: 280
    implicitHeight: box.height + (errorLabel.visible ? errorLabel.implicitHeight + 6 : 0)

    Style.InputBackground {
        id: box
        width: parent.width
        height: 60
        field: input
        error: root.hasError

        MouseArea {
            anchors.fill: parent
            cursorShape: root.readOnly ? Qt.PointingHandCursor : Qt.IBeamCursor
            onClicked: {
                if (root.readOnly)
                    root.clicked()
                else
                    input.forceActiveFocus()
            }
        }

        Loader {
            id: leadingLoader
            active: root.leading !== null
            anchors.left: parent.left
            anchors.leftMargin: active ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: active ? implicitWidth : 0
            sourceComponent: root.leading
        }
        Loader {
            id: trailingLoader
            active: root.trailing !== null
            anchors.right: parent.right
            anchors.rightMargin: active ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: active ? implicitWidth : 0
            sourceComponent: root.trailing
        }
        Item {
            id: textArea
            anchors.left: leadingLoader.right
            anchors.right: trailingLoader.left
            anchors.leftMargin: root.leading ? 4 : root.deco.padding
            anchors.rightMargin: root.trailing ? 4 : root.deco.padding
            anchors.top: parent.top
            anchors.bottom: parent.bottom

            AppText {
                id: labelText
                visible: root.label !== ""
                width: parent.width
                textStyle: Theme.bodyLargeStyle.withWeight(root.deco.labelWeight)
                               .withSize(root.labelFloating ? 12 : 16)
                               .withColor(root.hasError ? Theme.themeErrorColor
                                          : root.focused ? Theme.primaryColor : root.deco.labelColor)
                               .withLineHeight(1.2)
                text: root.label
                elide: Text.ElideRight
                y: root.labelFloating ? 8 : (parent.height - height) / 2
                Behavior on y { NumberAnimation { duration: 150 } }
            }
            TextInput {
                id: input
                width: parent.width
                y: root.label !== "" ? 28 : (parent.height - height) / 2
                visible: root.labelFloating || root.label === ""
                font: Theme.bodyLargeStyle.font
                color: Theme.onSurfaceColor
                selectionColor: Theme.alpha(Theme.primaryColor, 40)
                selectedTextColor: Theme.onSurfaceColor
                selectByMouse: true
                clip: true
                onTextEdited: {
                    root.interacted = true
                    root.textEdited(text)
                }
            }
            AppText {
                visible: input.text === "" && root.hint !== "" && root.labelFloating
                x: input.x
                y: input.y
                width: input.width
                height: input.height
                textStyle: Theme.bodyLargeStyle.withColor(root.deco.hintColor)
                text: root.hint
                elide: Text.ElideRight
            }
        }
    }

    AppText {
        id: errorLabel
        visible: root.hasError
        anchors.top: box.bottom
        anchors.topMargin: 6
        x: root.deco.padding
        width: parent.width - 2 * root.deco.padding
        textStyle: Theme.bodySmallStyle.withColor(Theme.themeErrorColor)
        text: root.errorText
        wrapMode: Text.Wrap
        maximumLineCount: root.errorMaxLines
        elide: Text.ElideRight
    }
}
