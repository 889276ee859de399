import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui

// What a form shows while its request has an unknown outcome (a
// SubmissionGuard's outcomeUnknown): the request may have gone through,
// where to look (`tip`, and the button `checkLabel`, which emits
// checkClicked), the refresh of balances and records under way, failed
// (with a retry) or done, and the button that starts a new request once it
// is done. Hidden otherwise.
Rectangle {
    id: notice
    property SubmissionGuard guard
    property string tip
    property string checkLabel
    signal checkClicked()

    objectName: "outcomeUnknownNotice"
    Layout.fillWidth: true
    visible: guard !== null && guard.outcomeUnknown
    implicitHeight: content.implicitHeight + 28
    radius: 14
    color: Theme.alpha(Theme.themeErrorColor, 10)
    border.width: 1
    border.color: Theme.alpha(Theme.themeErrorColor, 45)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppIcon { glyph: Glyphs.info; size: 22; color: Theme.themeErrorColor }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(800)
                text: qsTrId("common_outcomeUnknown_title")
                wrapMode: Text.Wrap
            }
        }
        AppText {
            objectName: "outcomeUnknownTip"
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle
            text: notice.tip
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            BusyIndicator {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                visible: notice.guard !== null && notice.guard.refreshing
                running: visible
            }
            AppText {
                objectName: "outcomeUnknownState"
                Layout.fillWidth: true
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 70))
                wrapMode: Text.Wrap
                text: notice.guard === null ? ""
                    : notice.guard.refreshing ? qsTrId("common_outcomeUnknown_refreshing")
                    : notice.guard.refreshFailed ? qsTrId("common_outcomeUnknown_refreshFailed")
                    : qsTrId("common_outcomeUnknown_updated")
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 10
            FilledPillButton {
                objectName: "outcomeUnknownCheck"
                width: Math.min(implicitWidth + 16, content.width)
                visible: notice.checkLabel !== ""
                label: notice.checkLabel
                onClicked: notice.checkClicked()
            }
            FilledPillButton {
                objectName: "outcomeUnknownRetry"
                width: Math.min(implicitWidth + 16, content.width)
                visible: notice.guard !== null && notice.guard.refreshFailed
                label: qsTrId("retry")
                onClicked: notice.guard.retryRefresh()
            }
            FilledPillButton {
                objectName: "outcomeUnknownStartAnew"
                width: Math.min(implicitWidth + 16, content.width)
                visible: notice.guard !== null && notice.guard.canStartAnew
                label: qsTrId("common_outcomeUnknown_startAnew")
                onClicked: notice.guard.startAnew()
            }
        }
    }
}
