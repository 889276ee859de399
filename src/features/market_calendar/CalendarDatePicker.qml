import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// A modal month calendar for one day between `firstDay` and `lastDay`
// (local midnights in milliseconds). A tap on a day emits picked(dayMs)
// and closes; dismissing it picks nothing.
Popup {
    id: picker
    objectName: "calendarDatePicker"
    signal picked(real dayMs)

    property real firstDay: 0
    property real lastDay: 0
    property real initialDay: 0
    property int month: 0
    property int year: 2024

    function openAt(dayMs, first, last) {
        firstDay = first
        lastDay = last
        // A pinned day far from today may lie outside the range: open on the nearer end.
        initialDay = Math.max(first, Math.min(last, dayMs))
        const d = new Date(initialDay)
        month = d.getMonth()
        year = d.getFullYear()
        open()
    }
    function step(delta) {
        let m = month + delta, y = year
        if (m < 0) { m = 11; --y }
        if (m > 11) { m = 0; ++y }
        const first = new Date(firstDay), last = new Date(lastDay)
        if (y * 12 + m < first.getFullYear() * 12 + first.getMonth() || y * 12 + m > last.getFullYear() * 12 + last.getMonth())
            return
        month = m
        year = y
    }
    function selectable(date) {
        const t = new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime()
        return t >= firstDay && t <= lastDay
    }

    parent: Overlay.overlay
    modal: true
    Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
    padding: 20
    width: Math.min(parent ? parent.width - 32 : 360, 380)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    background: Rectangle {
        color: Theme.components.dialog.background
        radius: Theme.components.dialog.radius
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            Tappable {
                id: previous
                implicitWidth: 36; implicitHeight: 36
                onClicked: picker.step(-1)
                Rectangle { anchors.fill: parent; radius: 18; color: "transparent"; InkOverlay { button: previous } }
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.chevronLeft; mirrored: true }
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.labelLargeStyle.withSize(15).withColor(Theme.onSurfaceColor)
                text: Qt.locale().standaloneMonthName(picker.month) + " " + picker.year
            }
            Tappable {
                id: next
                implicitWidth: 36; implicitHeight: 36
                onClicked: picker.step(1)
                Rectangle { anchors.fill: parent; radius: 18; color: "transparent"; InkOverlay { button: next } }
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.chevronRight; mirrored: true }
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: grid.locale
            delegate: AppText {
                required property string shortName
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: shortName
            }
        }
        MonthGrid {
            id: grid
            Layout.fillWidth: true
            month: picker.month
            year: picker.year
            spacing: 0
            delegate: Item {
                id: day
                required property var model
                readonly property bool inMonth: day.model.month === grid.month
                readonly property bool selectable: inMonth && picker.selectable(day.model.date)
                readonly property bool isInitial: inMonth && new Date(day.model.year, day.model.month, day.model.day).getTime()
                                                             === picker.initialDay
                implicitWidth: 40
                implicitHeight: 40
                Rectangle {
                    anchors.centerIn: parent
                    width: 36; height: 36; radius: 18
                    visible: day.isInitial
                    color: Theme.primaryColor
                }
                AppText {
                    anchors.centerIn: parent
                    textStyle: Theme.bodyMediumStyle.withWeight(day.isInitial ? 700 : 400)
                                   .withColor(day.isInitial ? Theme.onPrimaryColor
                                              : day.selectable ? Theme.onSurfaceColor : Theme.alpha(Theme.onSurfaceColor, 24))
                    text: day.inMonth ? day.model.day : ""
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: day.selectable
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        picker.picked(new Date(day.model.year, day.model.month, day.model.day).getTime())
                        picker.close()
                    }
                }
            }
        }
    }
}
