import QtQuick
import Quorvi.Ui

GradientBackground {
    ImageViewPage { anchors.fill: parent; image: "qrc:/assets/images/award.png" }
}
