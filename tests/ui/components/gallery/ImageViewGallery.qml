import QtQuick
import Quorvi

GradientBackground {
    ImageViewPage { anchors.fill: parent; image: "qrc:/assets/images/award.png" }
}
