import QtQuick
import Quorvi

// The text field of the app's forms, in the theme's input decoration: a
// filled box with a floating label, optional items before and after the
// text, and the error text under it.
//
// `validator` is a function (text) -> error text, or "" / nothing when the
// text is fine. As in every form of the app, a field is checked as the
// user interacts with it (from the first edit on); a form's submit calls
// validate() on every field first. save() hands the text to `saved`.
Item {
    id: field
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

    readonly property string errorText: interacted ? field.check(text, checkRevision) : ""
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

    Rectangle {
        id: box
        width: parent.width
        height: 60
        radius: field.deco.radius
        color: field.deco.fill
        border.width: field.hasError ? (field.focused ? field.deco.focusedErrorBorderWidth : field.deco.errorBorderWidth)
                                     : (field.focused ? field.deco.focusedBorderWidth : field.deco.enabledBorderWidth)
        border.color: field.hasError ? (field.focused ? field.deco.focusedErrorBorder : field.deco.errorBorder)
                                     : (field.focused ? field.deco.focusedBorder : field.deco.enabledBorder)

        MouseArea {
            anchors.fill: parent
            cursorShape: field.readOnly ? Qt.PointingHandCursor : Qt.IBeamCursor
            onClicked: {
                if (field.readOnly)
                    field.clicked()
                else
                    input.forceActiveFocus()
            }
        }

        Loader {
            id: leadingLoader
            active: field.leading !== null
            anchors.left: parent.left
            anchors.leftMargin: active ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: active ? implicitWidth : 0
            sourceComponent: field.leading
        }
        Loader {
            id: trailingLoader
            active: field.trailing !== null
            anchors.right: parent.right
            anchors.rightMargin: active ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: active ? implicitWidth : 0
            sourceComponent: field.trailing
        }
        Item {
            id: textArea
            anchors.left: leadingLoader.right
            anchors.right: trailingLoader.left
            anchors.leftMargin: field.leading ? 4 : field.deco.padding
            anchors.rightMargin: field.trailing ? 4 : field.deco.padding
            anchors.top: parent.top
            anchors.bottom: parent.bottom

            AppText {
                id: labelText
                visible: field.label !== ""
                width: parent.width
                textStyle: Theme.bodyLargeStyle.withWeight(field.deco.labelWeight)
                               .withSize(field.labelFloating ? 12 : 16)
                               .withColor(field.hasError ? Theme.themeErrorColor
                                          : field.focused ? Theme.primaryColor : field.deco.labelColor)
                               .withLineHeight(1.2)
                text: field.label
                elide: Text.ElideRight
                y: field.labelFloating ? 8 : (parent.height - height) / 2
                Behavior on y { NumberAnimation { duration: 150 } }
            }
            TextInput {
                id: input
                width: parent.width
                y: field.label !== "" ? 28 : (parent.height - height) / 2
                visible: field.labelFloating || field.label === ""
                font: Theme.bodyLargeStyle.font
                color: Theme.onSurfaceColor
                selectionColor: Theme.alpha(Theme.primaryColor, 40)
                selectedTextColor: Theme.onSurfaceColor
                selectByMouse: true
                clip: true
                onTextEdited: {
                    field.interacted = true
                    field.textEdited(text)
                }
            }
            AppText {
                visible: input.text === "" && field.hint !== "" && field.labelFloating
                x: input.x
                y: input.y
                width: input.width
                height: input.height
                textStyle: Theme.bodyLargeStyle.withColor(field.deco.hintColor)
                text: field.hint
                elide: Text.ElideRight
            }
        }
    }

    AppText {
        id: errorLabel
        visible: field.hasError
        anchors.top: box.bottom
        anchors.topMargin: 6
        x: field.deco.padding
        width: parent.width - 2 * field.deco.padding
        textStyle: Theme.bodySmallStyle.withColor(Theme.themeErrorColor)
        text: field.errorText
        wrapMode: Text.Wrap
        maximumLineCount: field.errorMaxLines
        elide: Text.ElideRight
    }
}
