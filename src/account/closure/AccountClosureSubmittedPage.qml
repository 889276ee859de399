import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// Shown over the sign-in page once an account has been closed through the
// code step (the user is signed out already); Confirm closes it.
Item {
    id: page
    objectName: "closureSubmittedPage"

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
        title: qsTrId("deleteAccount_title")
        subtitle: "Your account closure request has been submitted successfully."
        icon: Glyphs.checkCircle
        mainTitle: qsTrId("deleteAccount_success")
        mainSubtitle: "The account will now follow the confirmed closure flow."
        mainMaxWidth: 560
        mainContent: Component {
            ColumnLayout {
                spacing: 20
                SuccessMark { Layout.alignment: Qt.AlignHCenter; size: 72 }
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
                    text: qsTrId("deleteAccount_success")
                    wrapMode: Text.Wrap
                }
            }
        }
        compactFooter: Component { ConfirmButton {} }
    }
}
