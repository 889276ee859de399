import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.MarketCalendar

// One macro release: country and time, name with its importance, the
// released value (fall red when it starts with "-", rise green otherwise,
// "--" plain), and the forecast and previous values.
Rectangle {
    id: card
    // economicCardValues: country, time, name, importance, released,
    // releasedTone, forecast, previous.
    property var values: ({})
    property bool desktop: false
    readonly property color releasedColor: values.releasedTone === "fall" ? Theme.appColors.fall
                                         : values.releasedTone === "rise" ? Theme.appColors.rise
                                         : Theme.onSurfaceColor

    implicitHeight: content.implicitHeight + 28
    radius: 16
    color: Theme.surfaceColor
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 30)

    component FigureBox: Rectangle {
        id: figure
        property string label
        property string value
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 56
        radius: 12
        color: Theme.alpha(Theme.onSurfaceColor, 4)
        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 4
            AppText {
                width: parent.width
                textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: figure.label
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                textStyle: Theme.titleSmallStyle.withWeight(700)
                text: figure.value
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
            spacing: 14
            Column {
                Layout.preferredWidth: card.desktop ? 64 : 72
                Layout.alignment: Qt.AlignTop
                spacing: 2
                AppText {
                    objectName: "eventCountry"
                    width: parent.width
                    textStyle: Theme.titleLargeStyle.withSize(card.desktop ? 22 : 26).withWeight(700)
                    text: card.values.country || ""
                    elide: Text.ElideRight
                }
                AppText {
                    width: parent.width
                    textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onSurfaceVariantColor)
                    text: card.values.time || ""
                    elide: Text.ElideRight
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    AppText {
                        objectName: "eventName"
                        Layout.fillWidth: true
                        textStyle: Theme.titleSmallStyle.withWeight(700)
                        text: card.values.name || ""
                        elide: Text.ElideRight
                    }
                    ImportanceBadge { level: card.values.importance || 1 }
                }
                AppText {
                    textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                    text: "Released value"
                }
                AppText {
                    objectName: "releasedValue"
                    Layout.fillWidth: true
                    textStyle: Theme.headlineSmallStyle.withSize(card.desktop ? 24 : 28).withWeight(900)
                                   .withColor(card.releasedColor)
                    text: card.values.released || "--"
                    elide: Text.ElideRight
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            FigureBox { label: qsTrId("marketPage_forecast"); value: card.values.forecast || "--" }
            FigureBox { label: qsTrId("marketPage_previous"); value: card.values.previous || "--" }
        }
    }
}
