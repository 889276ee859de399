import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// The recovery chooser of the login page: reset by SMS code or by e-mail
// code. A tap outside or the cross closes it; an option closes it and
// reports its kind of account (1 mobile, 0 e-mail).
T.Popup {
    id: chooser

    signal chosen(int loginType)

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(420, (parent ? parent.width : 420) - 48)
    implicitHeight: contentHeight + topPadding + bottomPadding
    leftPadding: 24
    topPadding: 22
    rightPadding: 24
    bottomPadding: 20

    background: Rectangle {
        radius: 28
        color: Theme.appPanelColor
    }
    T.Overlay.modal: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 50)
    }

    function choose(loginType) {
        chooser.close()
        chooser.chosen(loginType)
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleLargeStyle.withWeight(900).withColor(Theme.onSurfaceColor)
                text: qsTrId("login_loginPage_forgetPassword")
                wrapMode: Text.Wrap
            }
            T.AbstractButton {
                implicitWidth: 36
                implicitHeight: 36
                onClicked: chooser.close()
                contentItem: AppIcon { glyph: Glyphs.close; size: 20; color: Theme.onSurfaceVariantColor }
            }
        }
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.bottomMargin: 18
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("login_loginPage_forgetActionTip")
            wrapMode: Text.Wrap
        }
        RecoveryOption {
            objectName: "recoveryBySms"
            Layout.fillWidth: true
            glyph: "\ue625"
            title: qsTrId("login_loginPage_smsCode")
            onClicked: chooser.choose(1)
        }
        RecoveryOption {
            objectName: "recoveryByEmail"
            Layout.fillWidth: true
            Layout.topMargin: 12
            glyph: "\ue158"
            title: qsTrId("login_loginPage_emailCode")
            onClicked: chooser.choose(0)
        }
    }

    component RecoveryOption: Tappable {
        id: option
        property string glyph
        property string title

        implicitHeight: 66

        Rectangle {
            anchors.fill: parent
            radius: 20
            color: option.hovered ? Theme.alpha(Theme.primaryColor, 10) : Theme.alpha(Theme.onSurfaceColor, 4)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 40)
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 14
            spacing: 12
            Rectangle {
                implicitWidth: 42
                implicitHeight: 42
                radius: 12
                color: Theme.alpha(Theme.primaryColor, 14)
                AppIcon { anchors.centerIn: parent; glyph: option.glyph; size: 22; color: Theme.primaryColor }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withColor(Theme.onSurfaceColor)
                text: option.title
                elide: Text.ElideRight
            }
            AppIcon { glyph: Glyphs.chevronRight; size: 20; color: Theme.onSurfaceVariantColor }
        }
    }
}
