import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// A page that shows one picture from the network (through the image cache).
// Its back button, or swiping the picture off to either side, closes it:
// the page pops itself from its StackView and emits closed().
Item {
    id: page
    property url image
    signal closed()

    function close() {
        closed()
        if (page.StackView.view) {
            if (page.StackView.view.currentItem === page)
                page.StackView.view.pop()
        } else {
            AppNavigator.closePage(page)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // App bar: the back button in a leading area that is wider on large windows.
        Item {
            Layout.fillWidth: true
            implicitHeight: 56
            Item {
                width: ScreenAdapter.wide ? DesignSize.byText(160) : 56
                height: parent.height
                T.AbstractButton {
                    id: back
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    implicitWidth: 40
                    implicitHeight: 40
                    hoverEnabled: true
                    onClicked: page.close()
                    background: Rectangle {
                        radius: width / 2
                        color: "transparent"
                        InkOverlay { button: back }
                    }
                    contentItem: AppIcon { glyph: Glyphs.back; mirrored: true; size: 22 }
                }
            }
        }

        Item {
            id: area
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Item {
                id: slide
                width: area.width
                height: area.height
                readonly property real threshold: area.width * 0.4

                ServerPicture {
                    id: picture
                    anchors.fill: parent
                    anchors.margins: 12
                    address: page.image.toString()
                    fillMode: ServerPicture.Fit
                }
                ProgressRing {
                    anchors.centerIn: parent
                    visible: picture.status === ServerPicture.Loading
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: picture.status === ServerPicture.Error
                    glyph: Glyphs.brokenImage
                    size: 48
                    color: Theme.outlineColor
                }

                DragHandler {
                    id: drag
                    yAxis.enabled: false
                    onActiveChanged: {
                        if (active)
                            return
                        if (Math.abs(slide.x) > slide.threshold) {
                            away.to = slide.x > 0 ? area.width : -area.width
                            away.start()
                        } else {
                            home.start()
                        }
                    }
                }
                opacity: 1 - Math.min(0.6, Math.abs(x) / Math.max(1, area.width))
                NumberAnimation {
                    id: away
                    target: slide
                    property: "x"
                    duration: 200
                    easing.type: Easing.OutCubic
                    onFinished: page.close()
                }
                NumberAnimation {
                    id: home
                    target: slide
                    property: "x"
                    to: 0
                    duration: 200
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
}
