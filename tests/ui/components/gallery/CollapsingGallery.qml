import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

GradientBackground {
    RowLayout {
        anchors.fill: parent
        spacing: 12
        Repeater {
            model: [0, 600]
            CollapsingHeaderPage {
                id: page
                required property int modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
                headerHeightRatio: 0.4
                leading: HeaderIconButton {}
                title: AppText { textStyle: Theme.titleSmallStyle; text: "Ann Lee" }
                header: Rectangle {
                    gradient: Gradient {
                        GradientStop { position: 0; color: "#2E5E8C" }
                        GradientStop { position: 1; color: "#B58734" }
                    }
                    AppText { anchors.centerIn: parent; textStyle: Theme.headlineLargeStyle; text: "Ann Lee" }
                }
                Repeater {
                    model: 20
                    AppText { x: 16; height: 44; verticalAlignment: Text.AlignVCenter; text: "Post " + (index + 1) }
                }
                Component.onCompleted: contentY = modelData
            }
        }
    }
}
