import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking
import Quorvi.CopyTrade

// The pilot application ("/pilot/apply"): the review steps while an
// application is pending, otherwise the form (after a returned application
// with its failure banner). Whenever the page comes back on top the status
// is asked again; an opened pilot goes on to the pilot settings.
Item {
    id: page
    objectName: "applyPilotPage"

    property PilotApplicationController controller: CopyTradePages.applicationController(page)
    property bool isReady: false
    property bool wasOnTop: false
    readonly property color accent: Theme.components.copyTrade.accent
    readonly property color info: Theme.components.copyTrade.info
    readonly property bool onTop: AppNavigator.currentRoute === "/pilot/apply" || AppNavigator.currentRoute === "ApplyPilotPage"

    function back() { AppNavigator.closePage(page) }
    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    function link(name, key) { return "<a href=\"" + name + "\">" + escaped(qsTrId(key)) + "</a>" }
    function plain(key) { return escaped(qsTrId(key)) }
    function openLink(name) {
        if (name === "guide")
            controller.openUserGuide()
        else if (name === "agreement")
            controller.openPilotAgreement()
    }
    function checkOnTop() {
        if (onTop && !wasOnTop && controller)
            controller.recheckPilotApplyStatus()
        wasOnTop = onTop
    }

    onOnTopChanged: checkOnTop()
    Component.onCompleted: checkOnTop()

    Timer { interval: 1000; running: true; onTriggered: page.isReady = true }

    Connections {
        target: page.controller
        function onOpenedPilot() {
            page.back()
            PilotPages.open("/pilot/settings")
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }
    MouseArea { anchors.fill: parent; onPressed: (mouse) => { page.forceActiveFocus(); mouse.accepted = false } }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.leftMargin: 4
            Layout.rightMargin: 16
            spacing: 8
            ToolButton {
                objectName: "applyPilotBack"
                contentItem: AppIcon { glyph: Glyphs.back; size: 22 }
                onClicked: page.back()
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(800)
                text: qsTrId("pilotRanking_applyPilotTitle")
                elide: Text.ElideRight
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator {
                objectName: "applyPilotWaiting"
                anchors.centerIn: parent
                visible: !page.isReady
                running: visible
            }
            Loader {
                anchors.fill: parent
                active: page.isReady && page.controller !== null
                sourceComponent: page.controller && page.controller.inReview ? reviewView : formView
            }
        }
    }

    FollowCompleteDialog {
        id: success
        objectName: "applySuccessDialog"
        title: qsTrId("pilotRanking_submitSuccessTitle")
        message: qsTrId("pilotRanking_submitSuccessMessage")
        visible: page.controller !== null && page.controller.successDialogVisible
        onDone: {
            page.controller.closeSuccessDialog()
            page.back()
        }
        onOpened: closeLater.restart()
    }
    // 3 s after the dialog opened: when it still shows, it closes, and the
    // page goes too while it is on top (nothing else is closed).
    Timer {
        id: closeLater
        interval: 3000
        onTriggered: {
            if (!page.controller || !page.controller.successDialogVisible)
                return
            page.controller.closeSuccessDialog()
            if (page.onTop)
                page.back()
        }
    }

    Component {
        id: reviewView
        Flickable {
            contentWidth: width
            objectName: "applyReviewView"
            contentHeight: reviewColumn.implicitHeight + 40
            clip: true
            ColumnLayout {
                id: reviewColumn
                x: 20; y: 16
                width: Math.min(parent.width - 40, 720)
                spacing: 20
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodyMediumStyle.withColor(page.info)
                    text: qsTrId("pilotRanking_applyReviewTips")
                    wrapMode: Text.Wrap
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    ReviewStepItem {
                        objectName: "reviewStep1"
                        Layout.fillWidth: true
                        title: qsTrId("pilotRanking_applyReviewStep1Title")
                        content: qsTrId("pilotRanking_applyReviewStep1Content")
                        reached: true
                        lineReached: true
                    }
                    ReviewStepItem {
                        objectName: "reviewStep2"
                        Layout.fillWidth: true
                        title: qsTrId("pilotRanking_applyReviewStep2Title")
                        content: qsTrId("pilotRanking_applyReviewStep2Content")
                        reached: true
                    }
                    ReviewStepItem {
                        objectName: "reviewStep3"
                        Layout.fillWidth: true
                        title: qsTrId("pilotRanking_applyReviewStep3Title")
                        content: qsTrId("pilotRanking_applyReviewStep3Content")
                        isLast: true
                    }
                }
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmallStyle.font
                    color: Theme.onSurfaceVariantColor
                    linkColor: page.accent
                    text: page.plain("pilotRanking_reviewMoreInfoPrefix") + page.link("guide", "pilotRanking_termsContentUserGuide")
                          + page.plain("pilotRanking_termsContentAnd") + page.link("agreement", "pilotRanking_termsContentPilotFunctionalAgreement")
                    onLinkActivated: (name) => page.openLink(name)
                }
            }
        }
    }

    Component {
        id: formView
        Flickable {
            contentWidth: width
            objectName: "applyFormView"
            contentHeight: form.implicitHeight + 40
            clip: true
            ColumnLayout {
                id: form
                x: 20; y: 16
                width: Math.min(parent.width - 40, 720)
                spacing: 16
                AppText {
                    objectName: "applyBanner"
                    Layout.fillWidth: true
                    textStyle: Theme.bodyMediumStyle.withColor(page.controller.reviewFailed ? Theme.themeErrorColor : page.info)
                    text: !page.controller.reviewFailed ? qsTrId("pilotRanking_applyPilotInfoBanner")
                        : qsTrId("pilotRanking_applyPilotFailBanner")
                          + (page.controller.failRemark.length > 0
                             ? "\n" + qsTrId("tradeOrder_depWD_history_failReason") + ": " + page.controller.failRemark : "")
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    PilotAvatar { radius: 20; address: page.controller.avatarUrl; name: page.controller.nickname }
                    AppText {
                        objectName: "applyNickname"
                        visible: !page.controller.isEditingNickname
                        Layout.fillWidth: true
                        textStyle: Theme.titleSmallStyle.withWeight(700)
                        text: page.controller.nickname.length > 0 ? page.controller.nickname : "User"
                        elide: Text.ElideRight
                    }
                    TextField {
                        id: nicknameField
                        objectName: "applyNicknameField"
                        visible: page.controller.isEditingNickname
                        Layout.fillWidth: true
                        text: page.controller.nicknameInput
                        onTextEdited: page.controller.nicknameInput = text
                        onVisibleChanged: if (visible) forceActiveFocus()
                        background: Rectangle { y: parent.height - 2; width: parent.width; height: 2; color: Theme.primaryColor }
                    }
                    ToolButton {
                        objectName: "applyNicknameEdit"
                        contentItem: AppIcon { glyph: page.controller.isEditingNickname ? Glyphs.check : Glyphs.edit; size: 20 }
                        onClicked: page.controller.isEditingNickname ? page.controller.finishNicknameEdit() : page.controller.startNicknameEdit()
                    }
                }
                TextArea {
                    objectName: "applyIntroField"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 2 * font.pixelSize * 1.5 + topPadding + bottomPadding
                    placeholderText: qsTrId("pilotRanking_selfIntroHint")
                    wrapMode: TextEdit.Wrap
                    text: page.controller.introInput
                    onTextChanged: {
                        if (length > 200)
                            remove(200, length)
                        if (text !== page.controller.introInput)
                            page.controller.introInput = text
                    }
                    background: Rectangle { radius: 12; color: Theme.surfaceVariantColor }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    RowLayout {
                        spacing: 6
                        AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: qsTrId("pilotRanking_setProfitShareRate") }
                        AppIcon { glyph: Glyphs.info; size: 14; color: Theme.onSurfaceVariantColor }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        TextField {
                            id: shareField
                            objectName: "applyProfitShareField"
                            Layout.fillWidth: true
                            placeholderText: qsTrId("pilotRanking_maxProfitShare")
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            text: page.controller.profitShareInput
                            onTextEdited: {
                                page.controller.profitShareInput = text
                                if (text !== page.controller.profitShareInput)
                                    text = page.controller.profitShareInput
                            }
                            rightPadding: page.controller.profitShareInvalid ? 36 : 12
                            background: Rectangle {
                                radius: 12
                                color: Theme.surfaceVariantColor
                                border.width: page.controller.profitShareInvalid ? 1 : 0
                                border.color: Theme.components.copyTrade.errorBorder
                            }
                            AppIcon {
                                visible: page.controller.profitShareInvalid
                                anchors.right: parent.right
                                anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: Glyphs.info
                                size: 18
                                color: Theme.components.copyTrade.danger
                            }
                        }
                        AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: "%" }
                    }
                    AppText {
                        objectName: "applyProfitShareError"
                        visible: page.controller.profitShareInvalid
                        Layout.fillWidth: true
                        textStyle: Theme.bodySmallStyle.withColor(Theme.components.copyTrade.danger)
                        text: qsTrId("pilotRanking_profitShareValidationError")
                        wrapMode: Text.Wrap
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: terms.implicitHeight + 28
                    radius: 14
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 40)
                    Text {
                        id: terms
                        x: 14; y: 14
                        width: parent.width - 28
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmallStyle.font
                        color: Theme.onSurfaceVariantColor
                        linkColor: page.accent
                        text: page.plain("pilotRanking_termsContentIntro") + page.plain("pilotRanking_termsContentConditionsList")
                              + page.link("agreement", "pilotRanking_termsContentPilotAgreement") + page.plain("pilotRanking_termsContentAnd")
                              + page.link("guide", "pilotRanking_termsContentUserGuide") + page.plain("pilotRanking_termsContentBehaviorCode")
                              + "<br><small>" + page.plain("pilotRanking_termsContentImportantNotice") + "</small>"
                        onLinkActivated: (name) => page.openLink(name)
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    CheckBox {
                        objectName: "applyTermsBox"
                        checked: page.controller.termsAgreed
                        onToggled: page.controller.toggleTermsAgreed()
                    }
                    Text {
                        Layout.fillWidth: true
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmallStyle.font
                        color: Theme.onSurfaceVariantColor
                        linkColor: page.accent
                        text: page.plain("pilotRanking_agreeTermsPrefix")
                              + page.link("guide", "pilotRanking_termsContentUserGuide")
                              + page.plain("pilotRanking_termsContentAnd")
                              + page.link("agreement", "pilotRanking_termsContentPilotFunctionalAgreement")
                        onLinkActivated: (name) => page.openLink(name)
                    }
                }
                Tappable {
                    id: confirmButton
                    objectName: "applyConfirm"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    onClicked: if (!page.controller.isSubmitting) page.controller.submitPilotApplication()
                    Rectangle { anchors.fill: parent; radius: 24; color: page.accent; InkOverlay { button: confirmButton; tint: Theme.components.copyTrade.ink } }
                    AppText {
                        anchors.centerIn: parent
                        visible: !page.controller.isSubmitting
                        textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.components.copyTrade.onAccent)
                        text: qsTrId("common_confirm")
                    }
                    BusyIndicator { anchors.centerIn: parent; width: 26; height: 26; visible: page.controller.isSubmitting; running: visible }
                }
            }
        }
    }
}
