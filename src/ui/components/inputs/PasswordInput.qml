import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The password field of the sign-in forms: masked while `obscure`, at most
// 32 characters, with an eye button that asks the owner to flip `obscure`.
FormTextField {
    id: field
    property bool obscure: true
    signal toggleVisibility()

    echoMode: obscure ? TextInput.Password : TextInput.Normal
    maximumLength: 32
    errorMaxLines: 6
    trailing: Component {
        T.AbstractButton {
            id: eye
            implicitWidth: 36
            implicitHeight: 36
            hoverEnabled: true
            onClicked: field.toggleVisibility()
            background: Rectangle {
                radius: width / 2
                color: "transparent"
                InkOverlay { button: eye; tint: Theme.primaryColor }
            }
            contentItem: AppIcon {
                glyph: field.obscure ? Glyphs.visibilityOff : Glyphs.visibility
                size: 18
                color: Theme.primaryColor
            }
        }
    }
}
