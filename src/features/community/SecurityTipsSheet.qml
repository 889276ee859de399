import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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

        ColumnLayout {
            id: column
            x: 40
            y: 40
            width: scroll.width - 80
            spacing: 8

            AppText {
                objectName: "securityTipsTitle"
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                text: qsTrId("community_securityTips_title")
                wrapMode: Text.Wrap
                textStyle: Theme.titleLargeStyle.withWeight(800)
            }
            Repeater {
                model: sheet.groups
                ColumnLayout {
                    id: group
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 4
                    Repeater {
                        model: group.modelData
                        AppText {
                            required property int modelData
                            required property int index
                            Layout.fillWidth: true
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
            FilledPillButton {
                objectName: "securityTipsAgree"
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.bottomMargin: 20
                label: qsTrId("Agree")
                onClicked: {
                    sheet.agreed()
                    sheet.close()
                }
            }
        }
    }
}
