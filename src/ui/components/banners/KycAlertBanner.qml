import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// The strip that asks a legacy account to verify its identity within
// `days` days; its button emits verify().
Item {
    id: banner
    property int days: 30
    signal verify()

    implicitWidth: ScreenAdapter.windowWidth
    implicitHeight: strip.height + 2 * DesignSize.byHeight(16)

    Rectangle {
        id: strip
        width: parent.width
        height: DesignSize.byHeight(96)
        y: DesignSize.byHeight(16)
        color: Theme.components.kycBanner.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: DesignSize.byWidth(32)
            anchors.rightMargin: DesignSize.byWidth(48)
            anchors.topMargin: DesignSize.byHeight(16)
            anchors.bottomMargin: DesignSize.byHeight(16)
            spacing: DesignSize.byWidth(32)

            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                color: Theme.components.kycBanner.text
                font.family: Theme.fontFamily
                font.pixelSize: DesignSize.byText(24)
                font.weight: Font.Normal
                font.letterSpacing: 0.0333
                lineHeight: 1.33
                text: TextMarkup.escaped(qsTrId("kycAlert_prefix"))
                      + "<font color=\"" + Theme.components.kycBanner.accent + "\">"
                      + TextMarkup.escaped(qsTrId("kycAlert_days").replace("{days}", String(banner.days)))
                      + "</font>" + TextMarkup.escaped(qsTrId("kycAlert_suffix"))
            }
            T.AbstractButton {
                id: button
                Layout.alignment: Qt.AlignVCenter
                hoverEnabled: true
                leftPadding: DesignSize.byWidth(48)
                rightPadding: DesignSize.byWidth(48)
                topPadding: DesignSize.byHeight(12)
                bottomPadding: DesignSize.byHeight(12)
                implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
                onClicked: banner.verify()
                background: Rectangle {
                    radius: Math.min(DesignSize.bySmaller(100), height / 2)
                    color: Theme.components.kycBanner.accent
                    InkOverlay { button: button; tint: Theme.components.kycBanner.onAccent }
                }
                contentItem: Text {
                    textFormat: Text.PlainText
                    color: Theme.components.kycBanner.onAccent
                    font.family: Theme.fontFamily
                    font.pixelSize: DesignSize.byText(24)
                    font.weight: Font.Medium
                    font.letterSpacing: 0.05
                    text: qsTrId("kycAlert_verify")
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
