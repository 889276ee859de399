import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Notices

// The one frame of every notice detail: the template gives the title, the
// body elements and the market maker values (NoticePages.detail); the frame
// adds the greeting, the cards and the signature.
//
// Compact: a header card (icon box, title, time), the body card under the
// heading "noticeCenter_detail", the market maker card when the template
// has one, the signature card. Desktop (embedded in the reading pane, which
// shows the title itself): the body card, the market maker card, the
// signature card with a smaller avatar. A number without a template draws
// nothing (no height); an event is a web page, not drawn here.
Column {
    id: view
    property var notice: ({})
    property bool desktop: ScreenAdapter.desktop
    // "limitOrderSuccessful" for that page, which no number selects.
    property string kind: ""
    // The translation argument makes the binding ask again after a change
    // of language.
    readonly property var detail: NoticePages.detail(notice, qsTrId("noticeCenter_detail"), kind)
    readonly property bool drawn: detail.kind !== undefined && detail.kind !== "" && detail.kind !== "event"

    spacing: 12
    visible: drawn

    component IconBox: Rectangle {
        property real side: 44
        implicitWidth: side
        implicitHeight: side
        radius: side * 0.3
        color: Theme.alpha(Theme.primaryColor, 14)
        AppIcon {
            anchors.centerIn: parent
            size: parent.side * 0.45
            glyph: Glyphs.notification
            color: Theme.primaryColor
        }
    }

    // A card of the frame; its children stand one under the other, each as
    // wide as the card's inside (`inner`). Positioned, not laid out: the
    // texts' heights follow their widths.
    component CardFrame: Rectangle {
        default property alias content: column.data
        readonly property real inner: column.width
        width: view.width
        height: visible ? column.height + 32 : 0
        radius: 18
        color: Theme.alpha(Theme.surfaceColor, 80)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)
        Column {
            id: column
            x: 16
            y: 16
            width: Math.max(0, parent.width - 32)
            spacing: 8
        }
    }

    // Header card (compact only).
    CardFrame {
        id: headerCard
        objectName: "noticeHeaderCard"
        visible: view.drawn && !view.desktop
        RowLayout {
            width: headerCard.inner
            spacing: 12
            IconBox {}
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                AppText {
                    objectName: "noticeDetailTitle"
                    Layout.fillWidth: true
                    textStyle: Theme.titleMediumStyle.withWeight(800)
                    text: view.detail.title !== undefined ? view.detail.title : ""
                    wrapMode: Text.Wrap
                }
                AppText {
                    textStyle: Theme.labelMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 55))
                    text: view.detail.timeText !== undefined ? view.detail.timeText : ""
                }
            }
        }
    }

    // Body card: greeting and body elements.
    CardFrame {
        id: bodyCard
        objectName: "noticeBodyCard"
        visible: view.drawn
        RowLayout {
            visible: !view.desktop
            width: bodyCard.inner
            spacing: 8
            AppIcon { glyph: Glyphs.article; size: 18; color: Theme.primaryColor }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(700)
                text: qsTrId("noticeCenter_detail")
            }
        }
        AppText {
            objectName: "noticeGreeting"
            width: bodyCard.inner
            textStyle: Theme.bodyMediumStyle.withWeight(600)
            text: view.detail.greeting !== undefined ? view.detail.greeting : ""
            wrapMode: Text.Wrap
        }
        Repeater {
            model: view.drawn ? view.detail.body : []
            NoticeBodyElement {
                required property var modelData
                width: bodyCard.inner
                model: modelData
            }
        }
    }

    // Market maker card.
    CardFrame {
        id: makerCard
        objectName: "marketMakerCard"
        visible: view.drawn && view.detail.hasMarketMaker === true
        AppText {
            objectName: "marketMakerName"
            visible: view.detail.hasMarketMakerName === true
            width: makerCard.inner
            textStyle: Theme.bodyMediumStyle.withWeight(600)
            text: view.detail.marketMakerLine !== undefined ? view.detail.marketMakerLine : ""
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "marketMakerUrl"
            visible: text !== ""
            width: makerCard.inner
            textStyle: Theme.bodyMediumStyle.withColor(Theme.primaryColor)
            text: view.detail.marketMakerUrl !== undefined ? view.detail.marketMakerUrl : ""
            wrapMode: Text.WrapAnywhere
        }
    }

    // Signature card.
    CardFrame {
        id: signatureCard
        objectName: "signatureCard"
        visible: view.drawn
        RowLayout {
            width: signatureCard.inner
            spacing: 12
            Item {
                id: avatar
                readonly property real side: view.desktop ? 36 : 44
                readonly property string address: view.detail.avatarUrl !== undefined ? view.detail.avatarUrl : ""
                implicitWidth: side
                implicitHeight: side
                Rectangle {
                    anchors.fill: parent
                    radius: avatar.side * 0.3
                    color: Theme.alpha(Theme.surfaceVariantColor, 60)
                    visible: picture.visible
                    clip: true
                    ServerPicture {
                        id: picture
                        objectName: "signatureAvatar"
                        anchors.fill: parent
                        anchors.margins: 2
                        visible: avatar.address !== "" && status !== ServerPicture.Error
                        address: avatar.address
                        fillMode: ServerPicture.Fit
                    }
                }
                IconBox {
                    objectName: "signatureIconBox"
                    side: avatar.side
                    visible: !picture.visible
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "signer"
                    Layout.fillWidth: true
                    textStyle: Theme.titleSmallStyle.withWeight(700)
                    text: view.detail.signer !== undefined ? view.detail.signer : ""
                    elide: Text.ElideRight
                }
                AppText {
                    textStyle: Theme.labelMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 55))
                    text: view.detail.timeText !== undefined ? view.detail.timeText : ""
                }
            }
        }
    }
}
