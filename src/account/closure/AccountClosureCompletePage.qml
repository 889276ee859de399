import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// Shown over the sign-in page once an opened account has been closed (the
// user is signed out already): the closure message; Confirm closes it.
Item {
    id: page
    objectName: "closureCompletePage"

    // The sign-in page is beneath: going back leaves it showing.
    function confirm() { AppNavigator.closePage(page) }

    component SuccessMark: Rectangle {
        property real size: 72
        implicitWidth: size
        implicitHeight: size
        radius: size / 2
        color: Theme.alpha(Theme.primaryColor, 14)
        AppIcon { anchors.centerIn: parent; glyph: Glyphs.checkCircle; size: parent.size * 0.66; color: Theme.primaryColor }
    }
    component ConfirmButton: PillButton {
        objectName: "closureResultConfirm"
        label: qsTrId("Confirm")
        onClicked: page.confirm()
    }

    ClosureFrame {
        anchors.fill: parent
        title: qsTrId("deleteAccount_cancelTitle")
        subtitle: "The cancelation flow is complete and the account has been signed out from the desktop workspace."
        icon: Glyphs.checkCircle
        mainTitle: qsTrId("deleteAccount_cancelSuccess")
        mainSubtitle: "Review the final message and return to the previous pages."
        mainMaxWidth: 560
        mainContent: Component {
            ColumnLayout {
                spacing: 20
                SuccessMark { Layout.alignment: Qt.AlignHCenter; size: 72 }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 72))
                    text: qsTrId("deleteAccount_cancelSuccessTip")
                    wrapMode: Text.Wrap
                }
                ConfirmButton { Layout.fillWidth: false; Layout.preferredWidth: 240; Layout.alignment: Qt.AlignHCenter }
            }
        }
        compactContent: Component {
            ColumnLayout {
                spacing: 16
                Item { implicitHeight: DesignSize.byHeight(40) }
                SuccessMark { Layout.alignment: Qt.AlignHCenter; size: DesignSize.bySmaller(64) }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                    text: qsTrId("deleteAccount_cancelSuccess")
                    wrapMode: Text.Wrap
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 72))
                    text: qsTrId("deleteAccount_cancelSuccessTip")
                    wrapMode: Text.Wrap
                }
            }
        }
        compactFooter: Component { ConfirmButton {} }
    }
}
