import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// Below the Wallet entry, by the account gate state: the figures of an
// opened account, else what the account lacks and the button that goes
// there (bind a bank card, open the account, verify again after a returned
// review, follow the review).
Item {
    id: block
    property MyPageController controller
    readonly property string gate: controller ? controller.gateState : ""
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property real inset: desktop ? 14 : ScreenAdapter.w(12)

    implicitHeight: loader.item ? loader.item.implicitHeight + 2 * inset : 0
    visible: gate !== ""

    Loader {
        id: loader
        objectName: "accountStatus_" + block.gate
        x: block.inset
        y: block.inset
        width: block.width - 2 * block.inset
        sourceComponent: block.gate === "opened" ? figures
                       : block.gate === "notBindBank" ? bindPrompt
                       : block.gate === "unopen" ? openPrompt
                       : block.gate === "openFail" ? failedPrompt
                       : block.gate === "pending" ? pendingPrompt : null
    }

    Component {
        id: figures
        AccountFiguresBlock { controller: block.controller }
    }
    Component {
        id: bindPrompt
        GatePromptCard {
            tip: "*" + qsTrId("openAccount_bindTip")
            buttonLabel: qsTrId("openAccount_bind")
            onTriggered: MyPages.openBankCardBinding()
        }
    }
    Component {
        id: openPrompt
        GatePromptCard {
            tip: "*" + qsTrId("openAccount_openTip")
            buttonLabel: qsTrId("openAccount_open")
            onTriggered: MyPages.openKyc()
        }
    }
    Component {
        id: failedPrompt
        ColumnLayout {
            spacing: block.desktop ? 10 : ScreenAdapter.h(8)
            AppText {
                objectName: "reviewFailedLine"
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle.withColor(Theme.themeErrorColor).withLineHeight(1.4)
                text: "*" + qsTrId("openAccount_failTip") + "  " + (block.controller ? block.controller.reviewRemark : "")
                wrapMode: Text.Wrap
            }
            GatePromptCard {
                Layout.fillWidth: true
                buttonLabel: qsTrId("kyc_goVerify")
                onTriggered: MyPages.openKyc()
            }
        }
    }
    Component {
        id: pendingPrompt
        GatePromptCard {
            tip: "*" + qsTrId("openAccount_processTip")
            buttonLabel: qsTrId("openAccount_process")
            onTriggered: MyPages.openKyc()
        }
    }
}
