import QtQuick
import QtQuick.Controls
import Quorvi.Ui

// The community's security tips, shown before the first post of a
// session: the title, the introduction and four numbered sections of
// tips, and "Agree". Agreeing emits agreed() and closes the sheet; closing
// it any other way (a tap outside, a drag down, Escape) agrees to nothing.
DraggableSheet {
    id: sheet
    objectName: "securityTipsSheet"
    signal agreed()

    topRadius: 50
    // The groups of tips, by the numbers of their texts.
    readonly property var groups: [[1], [2, 3, 4], [5, 6, 7], [8, 9, 10], [11, 12]]

    Flickable {
        id: scroll
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 80
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // Positioners, not layouts: a layout in a layout kept its texts'
        // heights of an earlier width, so after a resize they ran together.
        Column {
            id: column
            objectName: "securityTipsColumn"
            x: 40
            y: 40
            width: scroll.width - 80
            spacing: 8

            AppText {
                objectName: "securityTipsTitle"
                width: column.width
                bottomPadding: 8
                text: qsTrId("community_securityTips_title")
                wrapMode: Text.Wrap
                textStyle: Theme.titleLargeStyle.withWeight(800)
            }
            Repeater {
                model: sheet.groups
                Column {
                    id: group
                    required property var modelData
                    required property int index
                    width: column.width
                    spacing: 4
                    Repeater {
                        model: group.modelData
                        AppText {
                            required property int modelData
                            required property int index
                            width: group.width
                            text: qsTrId("community_securityTips_p" + modelData)
                            wrapMode: Text.Wrap
                            // Each numbered section opens with its heading.
                            textStyle: group.index > 0 && index === 0
                                       ? Theme.bodyLargeStyle.withWeight(700)
                                       : Theme.bodyMediumStyle.withLineHeight(1.5).withColor(Theme.alpha(Theme.onSurfaceColor, 84))
                        }
                    }
                }
            }
            Item {
                width: column.width
                height: agree.implicitHeight + 12 + 20
                FilledPillButton {
                    id: agree
                    objectName: "securityTipsAgree"
                    y: 12
                    width: parent.width
                    label: qsTrId("Agree")
                    onClicked: {
                        sheet.agreed()
                        sheet.close()
                    }
                }
            }
        }
    }
}
