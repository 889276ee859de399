import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// A labelled drop-down that filters a list by one value: "all" (no value)
// and the owner's `options` ([{value, label}]). A new choice is reported
// through changed(value), undefined for "all". When the owner binds
// `currentValue`, the drop-down shows the option of that value.
RowLayout {
    id: root
    property string label
    property var options: []
    property var currentValue: undefined
    signal changed(var value)

    FilterSelection {
        id: selection
        allLabel: qsTrId("all")
        options: root.options
        currentValue: root.currentValue
        onChosen: (value) => root.changed(value)
    }

    AppText {
        Layout.fillWidth: true
        textStyle: Theme.bodyLargeStyle
        text: root.label
        elide: Text.ElideRight
    }
    Tappable {
        id: button
        implicitWidth: buttonRow.implicitWidth + 2 * DesignSize.byWidth(32)
        implicitHeight: buttonRow.implicitHeight + 2 * DesignSize.byHeight(20)
        onClicked: {
            selection.toggleOpen()
            menu.open()
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.appCanvasColor
            InkOverlay { button: button }
        }
        RowLayout {
            id: buttonRow
            anchors.centerIn: parent
            spacing: 6
            AppText {
                textStyle: Theme.bodyMediumStyle
                text: selection.selectedLabel
            }
            AppIcon {
                glyph: selection.open ? Glyphs.arrowUp : Glyphs.arrowDown
                size: 20
            }
        }

        Popup {
            id: menu
            y: DesignSize.byHeight(88)
            width: Math.max(button.width, 160)
            padding: 0
            topInset: 8; bottomInset: 8; leftInset: 8; rightInset: 8
            topPadding: 8; bottomPadding: 8; leftPadding: 8; rightPadding: 8
            onClosed: if (selection.open) selection.toggleOpen()
            background: Rectangle {
                color: Theme.components.dialog.background
                radius: 12
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 40)
            }
            Column {
                anchors.fill: parent
                Repeater {
                    model: selection.itemLabels
                    Tappable {
                        id: item
                        required property int index
                        required property string modelData
                        width: menu.availableWidth
                        height: 48
                        onClicked: {
                            selection.choose(index)
                            menu.close()
                        }
                        Rectangle { anchors.fill: parent; radius: 8; color: "transparent"; InkOverlay { button: item } }
                        AppText {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            textStyle: Theme.labelSmallStyle.withColor(item.index === selection.selectedIndex
                                                                       ? Theme.primaryColor : Theme.onSurfaceColor)
                            text: item.modelData
                        }
                    }
                }
            }
        }
    }
}
