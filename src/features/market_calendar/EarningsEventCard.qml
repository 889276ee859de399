import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.MarketCalendar

// One earnings release: logo, company and ticker, market capitalisation,
// and EPS and revenue each against the previous release (rise green when
// above it, fall red otherwise, plain when there is no figure).
Rectangle {
    id: card
    // earningsCardValues: name, logo, ticker, cap, eps, epsPrevious,
    // epsTone, revenue, revenuePrevious, revenueTone.
    property var values: ({})
    property bool desktop: false

    function toneColor(tone) {
        return tone === "rise" ? Theme.appColors.rise : tone === "fall" ? Theme.appColors.fall : Theme.onSurfaceColor
    }

    implicitHeight: content.implicitHeight + 28
    radius: 16
    color: Theme.surfaceColor
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 30)

    component Metric: Rectangle {
        id: metric
        property string label
        property string value
        property string previous
        property color valueColor
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: column.implicitHeight + 24
        radius: 12
        color: Theme.alpha(Theme.onSurfaceColor, 4)
        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 3
            AppText {
                width: parent.width
                textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.onSurfaceVariantColor)
                text: metric.label
            }
            AppText {
                objectName: "metricValue"
                width: parent.width
                textStyle: Theme.titleLargeStyle.withSize(20).withWeight(900).withColor(metric.valueColor)
                text: metric.value
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: qsTrId("marketPage_previous")
            }
            AppText {
                width: parent.width
                textStyle: Theme.labelLargeStyle.withWeight(700)
                text: metric.previous
                elide: Text.ElideRight
            }
        }
    }

    ColumnLayout {
        id: content
        x: 14
        y: 14
        width: card.width - 28
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            CompanyLogo { source: card.values.logo || "" }
            Column {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "companyName"
                    width: parent.width
                    textStyle: Theme.titleSmallStyle.withWeight(700)
                    text: card.values.name || ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                AppText {
                    width: parent.width
                    textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceVariantColor)
                    text: card.values.ticker || ""
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: capText.implicitWidth + 20
                implicitHeight: 26
                radius: 13
                color: Theme.alpha(Theme.primaryColor, 12)
                AppText {
                    id: capText
                    objectName: "capText"
                    anchors.centerIn: parent
                    textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.primaryColor)
                    text: card.values.cap || "Cap --"
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Metric {
                objectName: "epsMetric"
                label: "EPS"
                value: card.values.eps || "--"
                previous: card.values.epsPrevious || "--"
                valueColor: card.toneColor(card.values.epsTone)
            }
            Metric {
                objectName: "revenueMetric"
                label: "Revenue"
                value: card.values.revenue || "--"
                previous: card.values.revenuePrevious || "--"
                valueColor: card.toneColor(card.values.revenueTone)
            }
        }
    }
}
