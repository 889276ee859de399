import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Trading

// The result of an order or a close over a black barrier that does not
// dismiss it: a status badge, title and message (dots while loading), the
// detail card with its rows, and the actions. Follows `result` as its state
// changes; made and opened by OrderResultController, deleted once closed.
T.Popup {
    id: popup
    objectName: "orderResultDialog"
    required property OrderResultController result
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property color accent: result.status === 1 ? TradeColors.buy
                                   : result.status === 2 ? TradeColors.sell : Theme.primaryColor

    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    anchors.centerIn: parent
    // 520 wide on desktop; 318 design units with a 24-unit margin each side
    // on compact layouts.
    readonly property real cardWidth: desktop ? 520 : DesignSize.byWidth(318)
    readonly property real sideMargin: desktop ? 16 : DesignSize.byWidth(24)
    width: Math.min(parent ? parent.width - 2 * sideMargin : cardWidth, cardWidth)
    leftPadding: desktop ? 28 : DesignSize.byWidth(44)
    rightPadding: leftPadding
    topPadding: desktop ? 30 : DesignSize.byWidth(24)
    bottomPadding: desktop ? 24 : DesignSize.byWidth(36)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    T.Overlay.modal: Rectangle { color: Theme.components.trading.resultScrim }
    onClosed: popup.result.dialogClosed()

    // The whole card (background and content) is the picture, without the
    // buttons (hidden while it is taken).
    OrderShareCard { id: shareCard; card: popup.contentItem ? popup.contentItem.parent : null }

    background: Rectangle {
        radius: popup.desktop ? 32 : DesignSize.byWidth(28)
        color: Theme.surfaceColor
        border.width: 1
        border.color: Theme.alpha(popup.desktop ? Theme.outlineVariantColor : Theme.onSurfaceColor, popup.desktop ? 18 : 6)
    }

    // Each new state (loading, then success or failure, or another title or
    // message) comes in sliding up from 4 % below while it fades in.
    readonly property string stateKey: result.status + "_" + result.title + "_" + result.message
    onStateKeyChanged: stateIn.restart()
    ParallelAnimation {
        id: stateIn
        NumberAnimation { target: content; property: "opacity"; from: 0; to: 1; duration: 240; easing.type: Easing.OutCubic }
        NumberAnimation { target: shift; property: "y"; from: content.height * 0.04; to: 0; duration: 240; easing.type: Easing.OutCubic }
    }

    // The popup's one child: it fills the content item, whose size it gives.
    ColumnLayout {
        id: content
        objectName: "resultContent"
        anchors.fill: parent
        spacing: 0
        transform: Translate { id: shift }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 84
            implicitHeight: 84
            radius: 42
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.alpha(popup.accent, popup.result.status === 0 ? 20 : 28) }
                GradientStop { position: 1; color: Theme.alpha(popup.accent, 8) }
            }
            Rectangle {
                anchors.centerIn: parent
                width: 68
                height: 68
                radius: 34
                color: Theme.alpha(popup.accent, 12)
                border.width: 1
                border.color: Theme.alpha(popup.accent, 18)
                ProgressRing {
                    visible: popup.result.status === 0
                    anchors.centerIn: parent
                    width: 30
                    height: 30
                }
                AppIcon {
                    visible: popup.result.status !== 0
                    anchors.centerIn: parent
                    glyph: popup.result.status === 1 ? "\ue86c" : "\ue000" // check_circle, error
                    size: 36
                    color: popup.accent
                }
            }
        }
        AppText {
            objectName: "resultTitle"
            Layout.topMargin: 16
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: popup.result.status === 0 ? qsTrId("tradeOrder_confirmTrans") : popup.result.title
            textStyle: (popup.desktop ? Theme.titleLargeStyle.withSize(26) : Theme.titleMediumStyle).withWeight(700)
        }
        AppText {
            objectName: "resultMessage"
            Layout.topMargin: 6
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: popup.result.status === 0 ? qsTrId("marketPage_trading") + ".".repeat(dots.count) : popup.result.message
            textStyle: Theme.bodyLargeStyle.withColor(Theme.outlineColor)
            Timer {
                id: dots
                property int count: 1
                interval: 500
                repeat: true
                running: popup.visible && popup.result.status === 0
                onTriggered: count = count % 3 + 1
            }
        }
        Rectangle {
            objectName: "resultDetail"
            visible: popup.result.status !== 0 && popup.result.detailTitle.length > 0
            Layout.topMargin: 18
            Layout.fillWidth: true
            implicitHeight: detail.implicitHeight + 40
            radius: 24
            color: Theme.alpha(Theme.appCanvasColor, 26)
            border.width: popup.desktop ? 1 : 0
            border.color: Theme.alpha(Theme.outlineVariantColor, 16)
            ColumnLayout {
                id: detail
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 10
                AppText {
                    Layout.fillWidth: true
                    text: popup.result.detailTitle
                    textStyle: Theme.titleMediumStyle.withSize(18).withWeight(700)
                }
                Repeater {
                    model: popup.result.rows
                    delegate: RowLayout {
                        id: detailRow
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 16
                        AppText {
                            text: detailRow.modelData.label
                            textStyle: Theme.bodyMediumStyle.withSize(14).withColor(Theme.outlineColor)
                        }
                        AppText {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignRight
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: detailRow.modelData.value
                            textStyle: Theme.bodyMediumStyle.withSize(14).withWeight(700)
                                       .withColor(detailRow.modelData.tone === 1 ? TradeColors.buy
                                                  : detailRow.modelData.tone === 2 ? TradeColors.sell : Theme.onSurfaceColor)
                        }
                    }
                }
            }
        }
        // A closed position's result can be kept as a picture of this card.
        RowLayout {
            objectName: "resultShareRow"
            visible: popup.result.status === 1 && popup.result.shareable && !shareCard.capturing
            Layout.topMargin: 18
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: [{ name: "save", label: qsTrId("walletPage_savePictures") }, { name: "share", label: qsTrId("Share") }]
                delegate: T.AbstractButton {
                    id: shareAction
                    required property var modelData
                    objectName: "result_" + modelData.name
                    Layout.fillWidth: true
                    implicitHeight: 44
                    onClicked: modelData.name === "save" ? shareCard.save() : shareCard.share(shareAction)
                    background: Rectangle {
                        radius: 16
                        color: Theme.alpha(popup.accent, 10)
                        border.width: 1
                        border.color: Theme.alpha(popup.accent, 30)
                    }
                    contentItem: AppText {
                        text: shareAction.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(popup.accent)
                    }
                }
            }
        }
        GridLayout {
            objectName: "resultActions"
            visible: popup.result.status !== 0 && popup.result.actions.length > 0 && !shareCard.capturing
            Layout.topMargin: 24
            Layout.fillWidth: true
            columns: popup.desktop && popup.result.actions.length === 2 ? 2 : 1
            columnSpacing: 12
            rowSpacing: 12
            Repeater {
                model: popup.result.actions
                delegate: T.AbstractButton {
                    id: action
                    required property var modelData
                    required property int index
                    objectName: "resultAction" + index
                    Layout.fillWidth: true
                    implicitHeight: 50
                    onClicked: popup.result.triggerAction(index)
                    background: Rectangle {
                        radius: 18
                        color: action.modelData.primary ? Theme.primaryColor : "transparent"
                        border.width: action.modelData.primary ? 0 : 1
                        border.color: Theme.alpha(Theme.outlineColor, 32)
                    }
                    contentItem: AppText {
                        text: action.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.bodyLargeStyle.withSize(15).withWeight(700)
                                   .withColor(action.modelData.primary ? Theme.onPrimaryColor : Theme.onSurfaceColor)
                    }
                }
            }
        }
    }
}
