import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The closure statement of an opened account's closure, with the privacy
// clause (opened in the system's browser). Next leads to the balance.
Item {
    id: page
    objectName: "closureNoticePage"

    readonly property color linkColor: Theme.components.settings.closureLink

    function next() { ClosurePages.openPage("AccountClosureBalancePage") }

    // One paragraph: the statement with its two marked parts, the first a link.
    component Statement: AppText {
        objectName: "closureStatement"
        textStyle: Theme.bodyLargeStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 70))
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        linkColor: page.linkColor
        function plain(key) { return qsTrId(key).replace(/&/g, "&amp;").replace(/</g, "&lt;") }
        text: plain("deleteAccount_tip_p6").replace("@name", "Quorvi Team")
              + "<a href=\"privacy\">" + plain("deleteAccount_tip_p7") + "</a>"
              + plain("deleteAccount_tip_p8") + plain("deleteAccount_tip_p9")
              + "<font color=\"" + page.linkColor + "\">" + plain("deleteAccount_tip_p10") + "</font>"
        onLinkActivated: ClosurePages.openPrivacyClause()
        HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
    }

    component NextButton: PillButton {
        objectName: "closureNoticeNext"
        label: qsTrId("Next")
        onClicked: page.next()
    }

    ClosureFrame {
        anchors.fill: parent
        title: qsTrId("deleteAccount_cancelTitle")
        subtitle: "Review the account closure notice and privacy policy before proceeding."
        mainTitle: qsTrId("deleteAccount_tip_p5")
        mainSubtitle: "Please review the statement below carefully."
        mainContent: Component {
            ColumnLayout {
                spacing: 24
                Statement { Layout.fillWidth: true }
                NextButton { Layout.fillWidth: false; Layout.preferredWidth: 220 }
            }
        }
        sideTitle: "Review"
        sideSubtitle: "This step explains the privacy and processing terms for account closure."
        sideContent: Component {
            AppText {
                textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                text: qsTrId("deleteAccount_tip_p5")
                wrapMode: Text.Wrap
            }
        }
        compactContent: Component {
            ColumnLayout {
                spacing: 16
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                    text: qsTrId("deleteAccount_tip_p5")
                    wrapMode: Text.Wrap
                }
                Statement { Layout.fillWidth: true }
            }
        }
        compactFooter: Component { NextButton {} }
    }
}
