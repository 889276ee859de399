import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// The content of the account gate's modal dialog, on the dialog surface.
// `prompt` holds message, and optionally messageStyle (an appTextStyle),
// headline, awardText, actionLabel and action (a function). The close
// button emits closeRequested(); the action button runs the action and
// emits actionTriggered().
Rectangle {
    id: dialog
    property var prompt: ({})
    signal closeRequested()
    signal actionTriggered()

    readonly property string message: prompt && prompt.message ? prompt.message : ""
    readonly property string headline: prompt && prompt.headline ? prompt.headline : ""
    readonly property string awardText: prompt && prompt.awardText ? prompt.awardText : ""
    readonly property string actionLabel: prompt && prompt.actionLabel ? prompt.actionLabel : ""

    implicitWidth: 480
    implicitHeight: layout.implicitHeight
    color: Theme.components.dialog.background
    radius: Theme.components.dialog.radius

    ColumnLayout {
        id: layout
        width: parent.width
        spacing: 0

        // Title row: the close button at the end.
        T.AbstractButton {
            id: closeButton
            Layout.alignment: Qt.AlignRight
            implicitWidth: 48
            implicitHeight: 48
            hoverEnabled: true
            onClicked: dialog.closeRequested()
            background: Rectangle {
                radius: width / 2
                color: "transparent"
                InkOverlay { button: closeButton }
            }
            contentItem: AppIcon { glyph: Glyphs.close; size: 24 }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: DesignSize.byText(40)
            Layout.rightMargin: DesignSize.byText(40)
            Layout.bottomMargin: DesignSize.byText(40)
            spacing: 0

            Item { implicitHeight: DesignSize.byHeight(10) }
            AppText {
                Layout.fillWidth: true
                textStyle: dialog.prompt && dialog.prompt.messageStyle ? dialog.prompt.messageStyle
                                                                        : Theme.bodyMediumStyle
                text: dialog.message
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            Item { implicitHeight: DesignSize.byHeight(10) }
            AppText {
                Layout.fillWidth: true
                visible: dialog.headline !== ""
                textStyle: Theme.titleMediumStyle
                text: dialog.headline
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            Item { implicitHeight: DesignSize.byHeight(20) }
            RowLayout {
                id: awardRow
                Layout.fillWidth: true
                visible: dialog.awardText !== ""
                // On a narrow dialog the medal and the gap give way to the text.
                readonly property real medalWidth: Math.min(DesignSize.byWidth(160), width * 0.4)
                spacing: Math.min(DesignSize.byWidth(40), width * 0.08)
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.labelSmallStyle
                        text: qsTrId("openAccount_awardTip3")
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        Layout.fillWidth: true
                        // Deep ink on the light dialog; it would vanish on the dark one.
                        textStyle: Theme.labelMediumStyle.withColor(Theme.isDarkTheme ? Theme.onSurfaceColor
                                                                                      : Theme.appDeepInkColor)
                        text: dialog.awardText
                        wrapMode: Text.Wrap
                    }
                }
                Image {
                    Layout.preferredWidth: awardRow.medalWidth
                    Layout.preferredHeight: awardRow.medalWidth * (implicitWidth > 0 ? implicitHeight / implicitWidth : 1)
                    source: "qrc:/assets/images/award.png"
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                }
            }
            Item { implicitHeight: DesignSize.byHeight(8) }
            PillButton {
                Layout.fillWidth: true
                visible: dialog.actionLabel !== ""
                label: dialog.actionLabel
                onClicked: {
                    if (dialog.prompt && typeof dialog.prompt.action === "function")
                        dialog.prompt.action()
                    dialog.actionTriggered()
                }
            }
        }
    }
}
