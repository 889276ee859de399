import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Kyc

// Where an account opening in review stands: the three review stages, or,
// when the review came back with issues (gateState "openFail"), the remark
// and the way back to the KYC page. The embedding page passes the gate
// state's name and the account review stage:
//   AccountReviewView { gateState: AccountOpening.gateState; stage: AccountOpening.reviewStage }
Item {
    id: view
    objectName: "accountReviewView"

    property string gateState: "pending"
    property int stage: 0
    property string remark: AccountOpening.reviewRemark

    readonly property bool failed: gateState === "openFail"
    readonly property real timelineMargin: Math.max(20, Math.min(100, (width - 300) / 2))
    readonly property string failureLine: "*" + qsTrId("openAccount_failTip") + "  " + remark
    // Stage 1 lights up below 3, stage 2 below 4, stage 3 never.
    readonly property var stages: [
        { number: "01", title: qsTrId("openAccount_audit_step1_title"),
          text: qsTrId("openAccount_audit_step1_context"), active: stage < 3 },
        { number: "02", title: qsTrId("openAccount_audit_step2_title"),
          text: qsTrId("openAccount_audit_step2_title"), active: stage < 4 },
        { number: "03", title: qsTrId("openAccount_audit_step3_title"),
          text: qsTrId("openAccount_audit_step3_title"), active: false }
    ]

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    component InfoLine: RowLayout {
        property string label
        property string value
        Layout.fillWidth: true
        spacing: 12
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
            text: parent.label
        }
        AppText {
            textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
            text: parent.value
        }
    }

    component VerifyButton: FilledPillButton {
        objectName: "goVerifyButton"
        label: qsTrId("kyc_goVerify")
        onClicked: AccountOpening.openKycPage()
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: qsTrId("openAccount_audit_step1_title")
            subtitle: "Review the current account opening progress and continue verification if additional action is required."
            icon: Glyphs.assignment

            sidePanel: ColumnLayout {
                WorkspaceGroupCard {
                    Layout.fillWidth: true
                    title: "Workflow Status"
                    subtitle: "The current gateway status for this account opening request."
                    child: ColumnLayout {
                        spacing: 10
                        InfoLine { visible: !view.failed; label: "Current Stage"; value: view.stage + " / 3" }
                        InfoLine { visible: !view.failed; label: "Gateway Status"; value: view.gateState }
                        AppText {
                            visible: view.failed
                            textStyle: Theme.bodyLargeStyle.withWeight(700).withColor(Theme.appColors.fall)
                            text: "Review Required"
                        }
                        AppText {
                            objectName: "sideRemark"
                            Layout.fillWidth: true
                            visible: view.failed
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                            text: view.remark
                            wrapMode: Text.Wrap
                        }
                    }
                }
                Item { Layout.fillHeight: true }
            }

            body: Flickable {
                clip: true
                contentHeight: mainColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: mainColumn
                    width: parent.width
                    spacing: 18
                    WorkspaceGroupCard {
                        Layout.fillWidth: true
                        visible: !view.failed
                        title: "Progress Timeline"
                        subtitle: "Track how the account opening review is moving through each stage."
                        child: ColumnLayout {
                            spacing: 12
                            Repeater {
                                model: view.stages
                                Rectangle {
                                    id: stageCard
                                    required property var modelData
                                    readonly property color badge: modelData.active
                                        ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceVariantColor, 26)
                                    objectName: "stageCard" + modelData.number
                                    Layout.fillWidth: true
                                    implicitHeight: stageRow.implicitHeight + 28
                                    radius: 20
                                    color: "transparent"
                                    border.width: 1
                                    border.color: Theme.alpha(modelData.active ? Theme.primaryColor
                                                                              : Theme.onSurfaceVariantColor, 18)
                                    RowLayout {
                                        id: stageRow
                                        anchors.fill: parent
                                        anchors.margins: 14
                                        spacing: 14
                                        Rectangle {
                                            implicitWidth: 48
                                            implicitHeight: 48
                                            radius: 14
                                            color: stageCard.badge
                                            AppText {
                                                anchors.centerIn: parent
                                                textStyle: Theme.titleMediumStyle.withWeight(800).withColor(
                                                               stageCard.modelData.active ? Theme.components.accountReview.onActive
                                                                                              : Theme.onSurfaceColor)
                                                text: stageCard.modelData.number
                                            }
                                        }
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 4
                                            AppText {
                                                Layout.fillWidth: true
                                                textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                                                text: stageCard.modelData.title
                                                wrapMode: Text.Wrap
                                            }
                                            AppText {
                                                Layout.fillWidth: true
                                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                                                text: stageCard.modelData.text
                                                wrapMode: Text.Wrap
                                            }
                                        }
                                    }
                                }
                            }
                            AppText {
                                Layout.fillWidth: true
                                Layout.topMargin: 4
                                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                                text: qsTrId("openAccount_audit_tips")
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    WorkspaceGroupCard {
                        Layout.fillWidth: true
                        visible: view.failed
                        title: "Action Required"
                        subtitle: "The review has returned with issues that must be fixed before continuing."
                        child: ColumnLayout {
                            spacing: 18
                            AppText {
                                objectName: "failureLine"
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.themeErrorColor)
                                text: view.failureLine
                                wrapMode: Text.Wrap
                            }
                            VerifyButton { Layout.fillWidth: false; Layout.preferredWidth: 240 }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: compactLayout
        Flickable {
            clip: true
            contentHeight: compactColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: compactColumn
                width: parent.width
                spacing: 0

                ColumnLayout {
                    visible: view.failed
                    Layout.fillWidth: true
                    Layout.leftMargin: DesignSize.byWidth(60)
                    Layout.rightMargin: DesignSize.byWidth(60)
                    Layout.topMargin: DesignSize.byHeight(20)
                    Layout.bottomMargin: DesignSize.byHeight(20)
                    spacing: DesignSize.byHeight(18)
                    AppText {
                        objectName: "failureLine"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.themeErrorColor)
                        text: view.failureLine
                        wrapMode: Text.Wrap
                    }
                    VerifyButton { Layout.fillWidth: true }
                }

                ColumnLayout {
                    visible: !view.failed
                    Layout.fillWidth: true
                    // 100 at the sides where the cards keep a readable width; less on a phone.
                    Layout.leftMargin: view.timelineMargin
                    Layout.rightMargin: view.timelineMargin
                    Layout.topMargin: DesignSize.byHeight(20)
                    spacing: 0
                    Repeater {
                        model: view.stages
                        ReviewTimelineItem {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            isFirst: index === 0
                            isLast: index === view.stages.length - 1
                            active: modelData.active
                            title: modelData.title
                            text: modelData.text
                        }
                    }
                }
                Item { visible: !view.failed; implicitHeight: DesignSize.byHeight(50) }
                AppText {
                    visible: !view.failed
                    Layout.fillWidth: true
                    Layout.leftMargin: DesignSize.byWidth(20)
                    Layout.rightMargin: DesignSize.byWidth(20)
                    textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                    text: qsTrId("openAccount_audit_tips")
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
