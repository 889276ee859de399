import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking
import Quorvi.CopyTrade

// The pilot settings ("/pilot/settings"): nickname, description and profit
// share, saved with what changed, and the pilot-mode switch. The server's
// settings are asked for after the first frame; a save that was taken
// closes the page a second later. Both layouts are views of one controller.
Item {
    id: page
    objectName: "pilotSettingsPage"

    property PilotSettingsController controller: CopyTradePages.pilotSettingsController(page)
    readonly property color accent: Theme.components.copyTrade.accent
    readonly property color danger: Theme.components.copyTrade.danger

    function back() { AppNavigator.closePage(page) }

    Component.onCompleted: Qt.callLater(() => { if (page.controller) page.controller.loadMyPilotSettings() })

    Connections {
        target: page.controller
        function onSaved() { leaveLater.restart() }
    }
    // Goes with the page, so a page closed meanwhile closes nothing else.
    Timer { id: leaveLater; interval: 1000; onTriggered: page.back() }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }
    MouseArea { anchors.fill: parent; onPressed: (mouse) => { page.forceActiveFocus(); mouse.accepted = false } }

    Loader {
        anchors.fill: parent
        active: page.controller !== null
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    // ---- pieces of both layouts ---------------------------------------------------------

    component Avatar: NetworkAvatar {
        // Without a picture: the nickname's first letter, as on every pilot page.
        url: page.controller.avatar
        backgroundColor: Theme.primaryColor
        fallbackText: page.controller.nickname.length > 0 ? page.controller.nickname.charAt(0).toUpperCase() : "?"
        fallbackStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
    }

    component Field: TextField {
        property bool invalid: false
        background: Rectangle {
            radius: 12
            color: Theme.surfaceVariantColor
            border.width: parent.invalid ? 1 : 0
            border.color: page.danger
        }
    }

    component NicknameField: Field {
        objectName: "settingsNicknameField"
        placeholderText: qsTrId("pilotSettings_nicknameHint")
        text: page.controller.nicknameInput
        onTextEdited: page.controller.nicknameInput = text
    }

    component DescriptionField: TextArea {
        objectName: "settingsDescriptionField"
        property int lines: 3
        placeholderText: qsTrId("pilotSettings_descriptionHint")
        wrapMode: TextEdit.Wrap
        text: page.controller.descriptionInput
        onTextChanged: if (text !== page.controller.descriptionInput) page.controller.descriptionInput = text
        background: Rectangle { radius: 12; color: Theme.surfaceVariantColor }
    }

    component ShareField: Field {
        objectName: "settingsShareField"
        invalid: page.controller.shareRateInvalid
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: page.controller.shareRateInput
        rightPadding: invalid ? 36 : 12
        onTextEdited: {
            page.controller.shareRateInput = text
            if (text !== page.controller.shareRateInput)
                text = page.controller.shareRateInput
        }
    }

    component ErrorMark: AppIcon { visible: page.controller.shareRateInvalid; glyph: Glyphs.info; size: 18; color: page.danger }

    component RangeError: CjkText {
        objectName: "settingsShareError"
        visible: page.controller.shareRateInvalid
        Layout.fillWidth: true
        textStyle: Theme.bodySmallStyle.withColor(page.danger)
        text: "請輸入範圍內數字 (0.1% - 10%)"
        wrapMode: Text.Wrap
    }

    component ModeSwitch: Switch {
        objectName: "settingsModeSwitch"
        checked: page.controller.pilotEnabled
        enabled: !page.controller.isSwitching
        // The switch follows the server: a change asks, the answer moves it.
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => page.controller.pilotEnabled)
            page.controller.togglePilotEnabled(wanted)
        }
    }

    component ConfirmButton: Tappable {
        id: confirm
        objectName: "settingsConfirm"
        implicitHeight: 48
        onClicked: page.controller.savePilotSettings()
        Rectangle { anchors.fill: parent; radius: 24; color: page.accent; InkOverlay { button: confirm; tint: Theme.components.copyTrade.ink } }
        AppText {
            anchors.centerIn: parent
            visible: !page.controller.isSaving
            textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.components.copyTrade.onAccent)
            text: qsTrId("pilotSettings_confirmChanges")
        }
        BusyIndicator { anchors.centerIn: parent; width: 26; height: 26; visible: page.controller.isSaving; running: visible }
    }

    component Card: Rectangle {
        default property alias content: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 32
        radius: 18
        color: Theme.alpha(Theme.appCanvasColor, 42)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 14)
        ColumnLayout {
            id: cardColumn
            x: 16; y: 16
            width: parent.width - 32
            spacing: 10
        }
    }

    // A label at the left, its value at the right (desktop panels).
    component PanelRow: RowLayout {
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        property int lines: 1
        Layout.fillWidth: true
        spacing: 12
        AppText { Layout.alignment: Qt.AlignTop; textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: parent.label }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            textStyle: Theme.bodySmallStyle.withWeight(700).withColor(parent.valueColor)
            text: parent.value
            wrapMode: Text.Wrap
            maximumLineCount: parent.lines
            elide: Text.ElideRight
        }
    }

    // ---- compact ------------------------------------------------------------------------

    Component {
        id: compactLayout
        ColumnLayout {
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.leftMargin: 4
                Layout.rightMargin: 16
                spacing: 8
                ToolButton {
                    objectName: "settingsBack"
                    contentItem: AppIcon { glyph: Glyphs.back; size: 22 }
                    onClicked: page.back()
                }
                Rectangle {
                    width: 28; height: 28; radius: 8
                    color: Theme.alpha(page.accent, 30)
                    AppIcon { anchors.centerIn: parent; glyph: Glyphs.pilotProgramme; size: 16; color: page.accent }
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleMediumStyle.withWeight(800)
                    text: qsTrId("pilotSettings_title")
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Flickable {
                contentWidth: width
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: cards.implicitHeight + 32
                clip: true
                ColumnLayout {
                    id: cards
                    x: 16; y: 12
                    width: parent.width - 32
                    spacing: 14
                    Card {
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Avatar { radius: 26 }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                AppText { objectName: "settingsNickname"; Layout.fillWidth: true; textStyle: Theme.titleSmallStyle.withWeight(800); text: page.controller.nickname; elide: Text.ElideRight }
                                AppText { Layout.fillWidth: true; textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: page.controller.email; elide: Text.ElideRight }
                            }
                        }
                    }
                    Card {
                        AppText { textStyle: Theme.labelLargeStyle.withWeight(700); text: qsTrId("pilotSettings_nicknameLabel") }
                        NicknameField { Layout.fillWidth: true }
                        AppText { textStyle: Theme.labelLargeStyle.withWeight(700); text: qsTrId("pilotSettings_descriptionLabel") }
                        DescriptionField { Layout.fillWidth: true; Layout.preferredHeight: 3 * font.pixelSize * 1.5 + topPadding + bottomPadding }
                    }
                    Card {
                        Row {
                            spacing: 0
                            CjkText { textStyle: Theme.bodyMediumStyle; text: "目前收益分享率 : " }
                            AppText { objectName: "settingsCurrentRate"; textStyle: Theme.bodyMediumStyle.withWeight(800).withColor(page.accent); text: page.controller.currentShareRate + "%" }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            ShareField {
                                Layout.fillWidth: true
                                placeholderText: "修改收益率 0.1% - 10%"
                                ErrorMark { anchors.right: parent.right; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter }
                            }
                            AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: "%" }
                        }
                        RangeError {}
                    }
                    Card {
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                RowLayout {
                                    spacing: 6
                                    AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: qsTrId("pilotSettings_enablePilot") }
                                    AppIcon { glyph: Glyphs.info; size: 14; color: Theme.onSurfaceVariantColor }
                                }
                                CjkText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                    text: "關閉後您將無法被搜尋，且所有跟單者將無法繼續跟單交易"
                                    wrapMode: Text.Wrap
                                }
                            }
                            ModeSwitch {}
                        }
                    }
                }
            }
            ConfirmButton {
                Layout.fillWidth: true
                Layout.margins: 16
            }
        }
    }

    // ---- desktop ------------------------------------------------------------------------

    Component {
        id: desktopLayout
        ColumnLayout {
            spacing: 18
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 24
                spacing: 14
                HeaderIconButton { objectName: "settingsBack"; onClicked: page.back() }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText { textStyle: Theme.headlineSmallStyle.withWeight(800); text: qsTrId("pilotSettings_title") }
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        text: "Manage pilot identity, profit sharing and public availability from one desktop settings workspace."
                        wrapMode: Text.Wrap
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.bottomMargin: 24
                spacing: 18
                Flickable {
                    contentWidth: width
                    Layout.preferredWidth: 332
                    Layout.fillHeight: true
                    contentHeight: leftColumn.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: leftColumn
                        width: parent.width
                        spacing: 18
                        DesktopPanelCard {
                            objectName: "settingsProfilePanel"
                            Layout.fillWidth: true
                            ColumnLayout {
                                width: parent.width
                                spacing: 12
                                AppText { textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.onSurfaceVariantColor); text: "Pilot Profile" }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 12
                                    Avatar { radius: 30 }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        AppText { Layout.fillWidth: true; textStyle: Theme.titleSmallStyle.withWeight(800); text: page.controller.nickname; elide: Text.ElideRight }
                                        AppText { Layout.fillWidth: true; textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: page.controller.email; elide: Text.ElideRight }
                                    }
                                }
                                PanelRow {
                                    label: qsTrId("pilotSettings_nicknameLabel")
                                    value: page.controller.nicknameInput.length > 0 ? page.controller.nicknameInput : page.controller.nickname
                                    lines: 2
                                }
                                PanelRow {
                                    objectName: "settingsDescriptionRow"
                                    label: qsTrId("pilotSettings_descriptionLabel")
                                    value: page.controller.descriptionInput.length > 0 ? page.controller.descriptionInput : "-"
                                    lines: 6
                                }
                            }
                        }
                        DesktopPanelCard {
                            Layout.fillWidth: true
                            ColumnLayout {
                                width: parent.width
                                spacing: 12
                                AppText { textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.onSurfaceVariantColor); text: "Status" }
                                PanelRow { label: "Current Share Rate"; value: page.controller.currentShareRate + "%"; valueColor: page.accent }
                                PanelRow {
                                    objectName: "settingsModeRow"
                                    label: qsTrId("pilotSettings_enablePilot")
                                    value: page.controller.pilotEnabled ? "Enabled" : "Disabled"
                                    valueColor: page.controller.pilotEnabled ? page.accent : Theme.onSurfaceColor
                                }
                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: note.implicitHeight + 24
                                    radius: 12
                                    color: Theme.surfaceVariantColor
                                    AppText {
                                        id: note
                                        x: 12; y: 12
                                        width: parent.width - 24
                                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                        text: "When pilot mode is disabled, you cannot be discovered and active followers stop receiving new copy-trade positions."
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }
                Flickable {
                    contentWidth: width
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentHeight: rightColumn.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: rightColumn
                        width: parent.width
                        spacing: 18
                        DesktopPanelCard {
                            Layout.fillWidth: true
                            ColumnLayout {
                                width: parent.width
                                spacing: 10
                                AppText { textStyle: Theme.titleMediumStyle.withWeight(800); text: "Pilot Settings" }
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                    text: "Edit the public profile and revenue parameters that followers see on the desktop leaderboard."
                                    wrapMode: Text.Wrap
                                }
                                AppText { textStyle: Theme.labelLargeStyle.withWeight(700); text: qsTrId("pilotSettings_nicknameLabel") }
                                NicknameField { Layout.fillWidth: true }
                                AppText { textStyle: Theme.labelLargeStyle.withWeight(700); text: qsTrId("pilotSettings_descriptionLabel") }
                                DescriptionField { Layout.fillWidth: true; Layout.preferredHeight: 8 * font.pixelSize * 1.5 + topPadding + bottomPadding }
                                AppText { textStyle: Theme.labelLargeStyle.withWeight(700); text: "Profit Share" }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 12
                                    ShareField { Layout.fillWidth: true; placeholderText: "0.1 - 10" }
                                    AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: "%" }
                                    ErrorMark {}
                                    Rectangle {
                                        implicitWidth: rateBox.implicitWidth + 28
                                        implicitHeight: 44
                                        radius: 12
                                        color: Theme.surfaceVariantColor
                                        Row {
                                            id: rateBox
                                            anchors.centerIn: parent
                                            spacing: 8
                                            AppText { textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor); text: "Current Rate" }
                                            AppText { textStyle: Theme.bodyMediumStyle.withWeight(800).withColor(page.accent); text: page.controller.currentShareRate + "%" }
                                        }
                                    }
                                }
                                RangeError {}
                                AppText { textStyle: Theme.labelLargeStyle.withWeight(700); text: qsTrId("pilotSettings_enablePilot") }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 12
                                    AppText {
                                        Layout.fillWidth: true
                                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                        text: "Toggle discoverability and whether followers can continue to open copied trades under your pilot account."
                                        wrapMode: Text.Wrap
                                    }
                                    ModeSwitch {}
                                }
                            }
                        }
                        DesktopPanelCard {
                            Layout.fillWidth: true
                            RowLayout {
                                width: parent.width
                                spacing: 16
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                    text: "Review the fields and save the updated pilot profile to publish the new desktop-facing settings."
                                    wrapMode: Text.Wrap
                                }
                                ConfirmButton { Layout.preferredWidth: 220 }
                            }
                        }
                    }
                }
            }
        }
    }
}
