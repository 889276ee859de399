import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Kyc

// The page of "/kyc": where the user stands in the two-step account
// opening. Everything it shows comes from its KycPageController, which
// follows the user status; each step's button opens that step's web form.
Item {
    id: page
    objectName: "kycPage"

    property KycPageController controller: AccountOpening.kycPageController()
    readonly property var kycStep: controller ? controller.kycStep : ({})
    readonly property var accountStep: controller ? controller.accountStep : ({})

    // The note of a step view in the current language.
    function noteOf(step) {
        if (step.noteKey)
            return qsTrId(step.noteKey)
        if (step.noteSeparator)
            return qsTrId("kyc_reason") + step.noteSeparator
                   + (step.noteReasonKey ? qsTrId(step.noteReasonKey) : step.noteRemark)
        return ""
    }
    function statusColor(role) {
        switch (role) {
        case "primary": return Theme.primaryColor
        case "approved": return Theme.appColors.rise
        case "failed": return Theme.appColors.fall
        }
        return Theme.onSurfaceColor
    }

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    component Avatar: Item {
        id: avatarBox
        property real diameter: 62
        implicitWidth: diameter
        implicitHeight: diameter
        NetworkAvatar {
            id: picture
            anchors.fill: parent
            radius: avatarBox.diameter / 2
            url: page.controller ? page.controller.avatar : ""
            backgroundColor: Theme.alpha(Theme.primaryColor, 16)
        }
        AppIcon {
            anchors.centerIn: parent
            visible: picture.failed
            glyph: Glyphs.person
            size: avatarBox.diameter * 0.55
            color: Theme.primaryColor
        }
    }

    component UnverifiedBadge: Rectangle {
        objectName: "unverifiedBadge"
        visible: page.controller ? page.controller.showUnverifiedBadge : true
        implicitWidth: badgeText.implicitWidth + 16
        implicitHeight: badgeText.implicitHeight + 6
        radius: height / 2
        color: Theme.alpha(Theme.appColors.fall, 14)
        border.width: 1
        border.color: Theme.alpha(Theme.appColors.fall, 40)
        AppText {
            id: badgeText
            anchors.centerIn: parent
            textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.appColors.fall)
            text: qsTrId("kyc_unverified")
        }
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: qsTrId("kyc_title")
            subtitle: "Complete identity verification and account suitability review from a desktop verification workspace."
            icon: Glyphs.verifiedUser

            body: Flickable {
                clip: true
                contentHeight: mainColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: mainColumn
                    width: parent.width
                    spacing: 18
                    KycStepCard {
                        objectName: "kycStepCard"
                        Layout.fillWidth: true
                        title: qsTrId("kyc_step1Title")
                        subtitle: "Verify identity information, government ID and facial recognition."
                        step: page.kycStep
                        noteText: page.noteOf(page.kycStep)
                        onActivated: page.controller.startKycStep()
                    }
                    KycStepCard {
                        objectName: "accountStepCard"
                        Layout.fillWidth: true
                        title: qsTrId("kyc_step2Title")
                        subtitle: "Complete suitability review and compliance onboarding for the trading account."
                        step: page.accountStep
                        noteText: page.noteOf(page.accountStep)
                        onActivated: page.controller.startAccountStep()
                    }
                }
            }

            // The side column scrolls on its own when the window is short.
            sidePanel: Flickable {
                clip: true
                contentHeight: sideColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                id: sideColumn
                width: parent.width
                spacing: 18
                WorkspaceGroupCard {
                    Layout.fillWidth: true
                    title: "Verification Profile"
                    subtitle: "Current account owner and verification state."
                    child: ColumnLayout {
                        spacing: 10
                        Avatar { diameter: 62 }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.titleMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                            text: page.controller ? page.controller.nickName : "User"
                            elide: Text.ElideRight
                        }
                        UnverifiedBadge {}
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                            text: qsTrId("kyc_description")
                            wrapMode: Text.Wrap
                        }
                    }
                }
                WorkspaceGroupCard {
                    Layout.fillWidth: true
                    title: "Progress Overview"
                    subtitle: "A quick read on the two-step verification flow."
                    child: ColumnLayout {
                        spacing: 12
                        Repeater {
                            model: page.controller ? page.controller.overviewRows : []
                            ColumnLayout {
                                id: overviewRow
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 6
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodyMediumStyle.withWeight(600).withColor(Theme.onSurfaceColor)
                                    text: qsTrId(overviewRow.modelData.titleKey)
                                    wrapMode: Text.Wrap
                                }
                                Rectangle {
                                    id: statusPill
                                    readonly property color tone: page.statusColor(overviewRow.modelData.colorRole)
                                    implicitWidth: statusRow.implicitWidth + 20
                                    implicitHeight: statusRow.implicitHeight + 10
                                    radius: height / 2
                                    color: Theme.alpha(tone, 10)
                                    border.width: 1
                                    border.color: tone
                                    RowLayout {
                                        id: statusRow
                                        anchors.centerIn: parent
                                        spacing: 8
                                        Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: statusPill.tone }
                                        AppText {
                                            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(statusPill.tone)
                                            text: qsTrId(overviewRow.modelData.labelKey)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                }
            }
        }
    }

    Component {
        id: compactLayout
        Item {
            RowLayout {
                id: topBar
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: DesignSize.byHeight(56)
                spacing: 4
                AbstractButton {
                    id: backButton
                    objectName: "backButton"
                    Layout.leftMargin: 8
                    implicitWidth: 44
                    implicitHeight: 44
                    onClicked: AppNavigator.closePage(page)
                    background: Rectangle {
                        radius: width / 2
                        color: "transparent"
                        InkOverlay { button: backButton }
                    }
                    contentItem: AppIcon { glyph: Glyphs.back; mirrored: true; size: 22 }
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                    text: qsTrId("kyc_title")
                    elide: Text.ElideRight
                }
            }
            Flickable {
                anchors.top: topBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                contentHeight: compactColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: compactColumn
                    x: DesignSize.byWidth(32)
                    width: parent.width - 2 * DesignSize.byWidth(32)
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: DesignSize.byHeight(12)
                        spacing: 12
                        Avatar { diameter: 54 }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.titleMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                            text: page.controller ? page.controller.nickName : "User"
                            elide: Text.ElideRight
                        }
                        UnverifiedBadge {}
                    }
                    AppText {
                        Layout.fillWidth: true
                        Layout.topMargin: DesignSize.byHeight(14)
                        Layout.bottomMargin: DesignSize.byHeight(20)
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                        text: qsTrId("kyc_description")
                        wrapMode: Text.Wrap
                    }
                    KycCompactStepCard {
                        objectName: "kycStepCard"
                        Layout.fillWidth: true
                        title: qsTrId("kyc_step1Title")
                        step: page.kycStep
                        noteText: page.noteOf(page.kycStep)
                        onActivated: page.controller.startKycStep()
                    }
                    Item { implicitHeight: DesignSize.byHeight(24) }
                    KycCompactStepCard {
                        objectName: "accountStepCard"
                        Layout.fillWidth: true
                        title: qsTrId("kyc_step2Title")
                        leadText: qsTrId("kyc_complianceTip")
                        step: page.accountStep
                        noteText: page.noteOf(page.accountStep)
                        onActivated: page.controller.startAccountStep()
                    }
                    Item { implicitHeight: DesignSize.byHeight(48) }
                }
            }
        }
    }
}
