import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Community

// The post composer, a bottom sheet over the community home: Post (a ring
// while the feed publishes, also when the sheet is opened again during a
// publication), who may see the post, the text (1 to 10 lines), the media
// (nine pictures or one video, the add tile while more may come; an item
// dragged moves to the cell it is dropped on, or goes when dropped on the
// delete zone in the window's bottom-right corner) and the two hints. It
// closes itself once its post is published; what it holds goes with it.
DraggableSheet {
    id: sheet
    objectName: "postComposerSheet"

    property MomentsController moments: null
    readonly property ComposerController composer: composerState
    fraction: 0.9
    // The sheet takes the keyboard, or its text field never gets a key.
    focus: true

    ComposerController {
        id: composerState
        moments: sheet.moments
    }
    Connections {
        target: sheet.moments
        function onPublished() { sheet.close() }
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        interactive: !composerState.dragging

        ColumnLayout {
            id: column
            x: 20
            y: 8
            width: scroll.width - 40
            spacing: 14

            // ---- the bar
            RowLayout {
                Layout.fillWidth: true
                HeaderGlyphButton {
                    objectName: "composerClose"
                    glyph: Glyphs.close
                    onClicked: sheet.close()
                }
                Item { Layout.fillWidth: true }
                Tappable {
                    id: post
                    objectName: "composerPost"
                    readonly property bool busy: !!sheet.moments && sheet.moments.publishing
                    implicitWidth: Math.max(72, postLabel.implicitWidth + 32)
                    implicitHeight: 36
                    onClicked: if (!busy) composerState.publish()
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: Theme.primaryColor
                        InkOverlay { button: post; tint: Theme.onPrimaryColor }
                    }
                    AppText {
                        id: postLabel
                        anchors.centerIn: parent
                        visible: !post.busy
                        text: qsTrId("Post")
                        textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
                    }
                    ProgressRing {
                        objectName: "composerPublishing"
                        anchors.centerIn: parent
                        visible: post.busy
                        width: 18
                        height: 18
                        strokeWidth: 2
                    }
                }
            }

            // ---- who sees it
            RowLayout {
                Layout.fillWidth: true
                AppText {
                    Layout.fillWidth: true
                    text: qsTrId("community_visibleRange")
                    textStyle: Theme.bodyMediumStyle.withWeight(600)
                }
                Tappable {
                    id: range
                    objectName: "composerVisibility"
                    implicitWidth: rangeRow.implicitWidth + 16
                    implicitHeight: 36
                    onClicked: rangeMenu.open()
                    InkOverlay { button: range }
                    RowLayout {
                        id: rangeRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppText {
                            objectName: "composerVisibilityLabel"
                            text: composerState.visibilityLabel
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.primaryColor)
                        }
                        AppIcon { glyph: Glyphs.arrowDropDown; size: 20; color: Theme.primaryColor }
                    }
                    Menu {
                        id: rangeMenu
                        objectName: "composerVisibilityMenu"
                        y: range.height
                        rightMargin: 12 // off the window's edge
                        Repeater {
                            model: composerState.visibilityLabels
                            delegate: MenuItem {
                                id: rangeItem
                                required property int index
                                required property string modelData
                                objectName: "composerVisibility-" + index
                                text: modelData
                                onTriggered: composerState.visibility = index
                                // Each label with its symbol: everyone, friends, only me.
                                contentItem: RowLayout {
                                    spacing: 10
                                    AppIcon {
                                        objectName: "composerVisibilityIcon-" + rangeItem.index
                                        glyph: [Glyphs.publicVisibility, Glyphs.group, Glyphs.lock][rangeItem.index] || ""
                                        size: 18
                                        color: Theme.onSurfaceVariantColor
                                    }
                                    AppText {
                                        Layout.fillWidth: true
                                        text: rangeItem.text
                                        textStyle: Theme.labelMediumStyle
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // ---- the text
            Rectangle {
                objectName: "composerTextBox"
                Layout.fillWidth: true
                implicitHeight: textScroll.height + 24
                radius: 14
                color: Theme.components.input.fill
                border.width: 1
                border.color: textInput.activeFocus ? Theme.components.input.focusedBorder : Theme.components.input.enabledBorder
                Flickable {
                    id: textScroll
                    x: 12
                    y: 12
                    width: parent.width - 24
                    // Three lines at least, growing to ten, then scrolling.
                    readonly property real lineHeight: textMetrics.height
                    height: Math.max(lineHeight * 3, Math.min(textInput.implicitHeight, lineHeight * 10))
                    FontMetrics { id: textMetrics; font: textInput.font }
                    contentWidth: width
                    contentHeight: textInput.height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    T.TextArea {
                        id: textInput
                        objectName: "composerText"
                        width: textScroll.width
                        // The template leaves its own height to the text's first line.
                        implicitHeight: contentHeight + topPadding + bottomPadding
                        // The whole box takes a press, not its first line only.
                        height: Math.max(implicitHeight, textScroll.height)
                        padding: 0
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        font: Theme.bodyLargeStyle.withLineHeight(0).font
                        color: Theme.onSurfaceColor
                        selectByMouse: true
                        text: composerState.text
                        onTextChanged: if (text !== composerState.text) composerState.text = text
                    }
                }
            }

            // ---- the media
            Item {
                id: grid
                objectName: "composerMedia"
                Layout.fillWidth: true
                readonly property int count: composerState.mediaItems.length
                readonly property int cells: count + (composerState.canAdd ? 1 : 0)
                readonly property real gap: 8
                readonly property real cell: Math.min(120, (width - 2 * gap) / 3)
                implicitHeight: Math.ceil(cells / 3) * (cell + gap)
                function cellAt(x, y) {
                    const col = Math.max(0, Math.min(2, Math.floor(x / (cell + gap))))
                    const row = Math.max(0, Math.floor(y / (cell + gap)))
                    return Math.min(count - 1, row * 3 + col)
                }

                Repeater {
                    model: composerState.mediaItems
                    delegate: Item {
                        id: slot
                        required property int index
                        required property var modelData
                        objectName: "composerItem-" + index
                        x: (index % 3) * (grid.cell + grid.gap)
                        y: Math.floor(index / 3) * (grid.cell + grid.gap)
                        width: grid.cell
                        height: grid.cell
                        // The dragged item over its neighbours.
                        z: handle.drag.active ? 1 : 0
                        Item {
                            id: tile
                            width: slot.width
                            height: slot.height
                            Drag.active: handle.drag.active
                            Image {
                                anchors.fill: parent
                                source: slot.modelData.preview
                                fillMode: Image.PreserveAspectCrop
                                sourceSize.width: 240
                                sourceSize.height: 240
                                asynchronous: true
                                layer.enabled: true
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                visible: slot.modelData.video === true
                                width: 36
                                height: 36
                                radius: 18
                                color: Theme.alpha(Theme.scheme.scrim, 25)
                                AppIcon { anchors.centerIn: parent; glyph: Glyphs.playArrow; size: 24; color: Theme.appColors.onTeal }
                            }
                        }
                        MouseArea {
                            id: handle
                            anchors.fill: parent
                            drag.target: tile
                            onPressed: composerState.dragStarted()
                            onPositionChanged: {
                                if (!drag.active)
                                    return
                                const at = tile.mapToItem(null, 0, 0)
                                composerState.dragMoved(at.x, at.y, grid.cell, slot.Window.width, slot.Window.height)
                            }
                            onReleased: {
                                const over = composerState.overDeleteZone
                                const centre = tile.mapToItem(grid, tile.width / 2, tile.height / 2)
                                const target = grid.cellAt(centre.x, centre.y)
                                tile.x = 0
                                tile.y = 0
                                composerState.dragEnded(slot.index)
                                if (!over)
                                    composerState.moveItem(slot.index, target)
                            }
                        }
                    }
                }
                Tappable {
                    id: add
                    objectName: "composerAdd"
                    visible: composerState.canAdd
                    x: (grid.count % 3) * (grid.cell + grid.gap)
                    y: Math.floor(grid.count / 3) * (grid.cell + grid.gap)
                    width: grid.cell
                    height: grid.cell
                    onClicked: composerState.pickMedia()
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: Theme.alpha(Theme.onSurfaceColor, 8)
                        InkOverlay { button: add }
                    }
                    AppIcon { anchors.centerIn: parent; visible: !composerState.picking; glyph: Glyphs.add; size: 32; color: Theme.onSurfaceVariantColor }
                    ProgressRing { anchors.centerIn: parent; visible: composerState.picking; width: 24; height: 24; strokeWidth: 3 }
                }
            }

            AppText {
                Layout.fillWidth: true
                text: qsTrId("walletPage_imgTip")
                wrapMode: Text.Wrap
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
            AppText {
                Layout.fillWidth: true
                text: qsTrId("walletPage_videoTip")
                wrapMode: Text.Wrap
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
        }
    }

    // The delete zone, in the window's bottom-right corner while an item is
    // dragged: the sheet spans the window's width and ends at its bottom.
    Rectangle {
        objectName: "composerDeleteZone"
        visible: composerState.dragging && sheet.opened
        z: 1000
        width: 64
        height: 64
        radius: 32
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        color: composerState.overDeleteZone ? Theme.appColors.fall : Theme.alpha(Theme.appColors.fall, 70)
        AppIcon {
            anchors.centerIn: parent
            glyph: composerState.overDeleteZone ? Glyphs.deleteForever : Glyphs.deleteItem
            size: composerState.overDeleteZone ? 32 : 28
            color: Theme.appColors.onTeal // white in both themes, over the red zone
        }
    }
}
