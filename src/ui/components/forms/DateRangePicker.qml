import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// A modal calendar for a date range from firstDate (1 January 2024 unless
// set) to 1 January 2100: the first click picks the start, the second the end. openWith(range)
// shows it with a range (or null); closing emits finished(range), null
// when the user cancelled.
Popup {
    id: picker
    signal finished(var range)

    property int month: new Date().getMonth()
    property int year: new Date().getFullYear()
    property bool confirmed: false
    // The earliest day that can be picked.
    property date firstDate: new Date(2024, 0, 1)

    function openWith(range) {
        draft.setFirstDate(picker.firstDate)
        draft.range = range
        const shown = draft.complete ? draft.start : new Date()
        const first = draft.firstDate
        const at = shown < first ? first : shown
        month = at.getMonth()
        year = at.getFullYear()
        confirmed = false
        open()
    }
    function step(delta) {
        let m = month + delta, y = year
        if (m < 0) { m = 11; --y }
        if (m > 11) { m = 0; ++y }
        const firstOfMonth = new Date(y, m, 1)
        if (firstOfMonth < new Date(draft.firstDate.getFullYear(), draft.firstDate.getMonth(), 1)
                || firstOfMonth > draft.lastDate)
            return
        month = m
        year = y
    }

    DateRangeSelection { id: draft }

    parent: Overlay.overlay
    modal: true
    Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
    padding: 20
    width: Math.min(parent ? parent.width - 32 : 360, 380)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    onClosed: finished(confirmed ? draft.range : null)

    background: Rectangle {
        color: Theme.components.dialog.background
        radius: Theme.components.dialog.radius
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleSmallStyle.withColor(Theme.onSurfaceColor)
            text: (draft.hasStart ? draft.formatDate(draft.start) : qsTrId("DateForm_start"))
                  + "  –  " + (draft.complete ? draft.formatDate(draft.end) : qsTrId("DateForm_end"))
        }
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
                readonly property bool selectable: day.model.month === grid.month && draft.isSelectable(day.model.date)
                readonly property bool inMonth: day.model.month === grid.month
                // Each reads draft.revision, so a new pick redraws the days.
                readonly property bool inRange: draft.revision, inMonth && draft.contains(day.model.date)
                readonly property bool isEdge: draft.revision, inMonth && (draft.isStart(day.model.date)
                                                                            || draft.isEnd(day.model.date))
                readonly property bool isFirst: draft.revision, draft.isStart(day.model.date)
                readonly property bool spans: draft.complete && !draft.isStart(draft.end)
                implicitWidth: 40
                implicitHeight: 40
                // The band from the start to the end of the range.
                Rectangle {
                    visible: day.inRange && day.spans
                    x: day.isFirst ? parent.width / 2 : 0
                    width: day.isEdge ? parent.width / 2 : parent.width
                    height: 36
                    anchors.verticalCenter: parent.verticalCenter
                    // Opaque, so that neighbouring days never show a seam.
                    color: ColorBlend.over(Theme.alpha(Theme.primaryColor, 22), Theme.components.dialog.background)
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 36; height: 36; radius: 18
                    visible: day.isEdge
                    color: Theme.primaryColor
                }
                AppText {
                    anchors.centerIn: parent
                    textStyle: Theme.bodyMediumStyle.withWeight(day.inRange ? 700 : 400)
                                   .withColor(day.isEdge ? Theme.onPrimaryColor
                                              : day.selectable ? Theme.onSurfaceColor : Theme.alpha(Theme.onSurfaceColor, 24))
                    text: day.model.day
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: day.selectable
                    cursorShape: Qt.PointingHandCursor
                    onClicked: draft.pick(day.model.date)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancel
                implicitWidth: cancelText.implicitWidth + 24
                implicitHeight: 36
                onClicked: picker.close()
                Rectangle { anchors.fill: parent; radius: 18; color: "transparent"; InkOverlay { button: cancel } }
                AppText {
                    id: cancelText
                    anchors.centerIn: parent
                    textStyle: Theme.labelMediumStyle.withWeight(600).withColor(Theme.primaryColor)
                    text: qsTrId("Cancel")
                }
            }
            Tappable {
                id: confirm
                enabled: draft.complete
                opacity: enabled ? 1 : 0.4
                implicitWidth: confirmText.implicitWidth + 24
                implicitHeight: 36
                onClicked: {
                    picker.confirmed = true
                    picker.close()
                }
                Rectangle { anchors.fill: parent; radius: 18; color: "transparent"; InkOverlay { button: confirm } }
                AppText {
                    id: confirmText
                    anchors.centerIn: parent
                    textStyle: Theme.labelMediumStyle.withWeight(600).withColor(Theme.primaryColor)
                    text: qsTrId("common_confirm")
                }
            }
        }
    }
}
