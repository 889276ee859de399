import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Core
import Quorvi.Account

// The developer page: the API environment, the HTTP log, and the socket's
// live state with its test operations. Its texts are the developer's own
// fixed texts; each operation reports in a bar at the top for 3 s.
Item {
    id: page
    objectName: "debugPage"

    readonly property DebugPageController controller: DebugPageController {}
    // The service the WebSocket tab was built for (null when signed out).
    readonly property QtObject socket: controller.socket
    readonly property var tones: Theme.components.debug
    property int currentTab: 0
    property string noticeTitle
    property string noticeMessage

    Connections {
        target: page.controller
        function onNotification(title, message) {
            page.noticeTitle = title
            page.noticeMessage = message
            noticeTimer.restart()
        }
    }
    Timer { id: noticeTimer; interval: 3000 }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    // ---- parts ------------------------------------------------------------------

    component Card: Rectangle {
        id: card
        property string title
        default property alias rows: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 32
        radius: 16
        color: Theme.appPanelColor
        ColumnLayout {
            id: cardColumn
            x: 16
            y: 16
            width: card.width - 32
            spacing: 10
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                text: card.title
            }
        }
    }
    // A row: the label, and a dot in its tone with the value (no dot without a tone).
    component Row: RowLayout {
        id: row
        property string label
        property string value
        property color tone: "transparent"
        property bool dot: true
        Layout.fillWidth: true
        spacing: 8
        AppText {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            text: row.label
        }
        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            visible: row.dot
            implicitWidth: 8
            implicitHeight: 8
            radius: 4
            color: row.tone
        }
        AppText {
            Layout.alignment: Qt.AlignVCenter
            objectName: "value_" + row.label
            textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(row.dot ? row.tone : Theme.onSurfaceColor)
            text: row.value
        }
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.alpha(Theme.outlineVariantColor, 30)
    }
    component Heading: AppText {
        Layout.fillWidth: true
        Layout.topMargin: 4
        textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onSurfaceColor)
    }
    component TestButton: Button {
        id: testButton
        property string glyph
        Layout.fillWidth: true
        implicitHeight: 44
        topInset: 0
        bottomInset: 0
        topPadding: 0
        bottomPadding: 0
        contentItem: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            AppIcon {
                Layout.alignment: Qt.AlignVCenter
                glyph: testButton.glyph
                size: 18
                color: Theme.onPrimaryColor
            }
            AppText {
                Layout.alignment: Qt.AlignVCenter
                textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
                text: testButton.text
            }
            Item { Layout.fillWidth: true }
        }
    }
    // Redrawn every second: the time since the last heartbeat.
    component HeartbeatAgeRow: Row {
        id: ageRow
        objectName: "heartbeatAgeRow"
        property var age: page.controller.heartbeatAge()
        label: age.label
        value: age.value
        dot: age.tone !== "none"
        tone: age.tone === "good" ? page.tones.good : page.tones.bad
        Timer {
            interval: 1000
            repeat: true
            running: ageRow.visible
            onTriggered: ageRow.age = page.controller.heartbeatAge()
        }
    }

    // ---- the page -----------------------------------------------------------------

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: 56
            ToolButton {
                objectName: "debugBack"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                contentItem: AppIcon { glyph: Glyphs.back; size: 22; mirrored: true; color: Theme.onSurfaceColor }
                onClicked: AppNavigator.closePage(page)
            }
            AppText {
                anchors.centerIn: parent
                textStyle: Theme.titleMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                text: "Debug页面"
            }
        }
        TabBar {
            id: tabs
            objectName: "debugTabs"
            Layout.fillWidth: true
            currentIndex: page.currentTab
            onCurrentIndexChanged: page.currentTab = currentIndex
            TabButton { objectName: "tabBasic"; text: "基础" }
            TabButton { objectName: "tabLog"; text: "日志" }
            TabButton { objectName: "tabSocket"; text: "WebSocket" }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: page.currentTab

            // 基础
            ColumnLayout {
                spacing: 12
                Item { implicitHeight: 4 }
                AppText {
                    Layout.leftMargin: 16
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceColor)
                    text: "当前debug版本: 63"
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceColor)
                        text: "是否开启测试环境API"
                    }
                    Switch {
                        objectName: "devApiSwitch"
                        checked: DebugSettingsController.openDevApi
                        onToggled: DebugSettingsController.applyApiEnvironment(checked)
                    }
                }
                AppText {
                    Layout.leftMargin: 16
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                    text: "切换后需要重新登入"
                }
                Divider {}
                Item { Layout.fillHeight: true }
            }

            // 日志
            ColumnLayout {
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 8
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceColor)
                        text: "是否开启http日志"
                    }
                    Switch {
                        objectName: "httpLogSwitch"
                        checked: DebugSettingsController.showLogger
                        onToggled: DebugSettingsController.showLogger = checked
                    }
                    Button {
                        objectName: "clearLogs"
                        flat: true
                        text: "清除日志"
                        onClicked: DebugSettingsController.clearDebugLogs()
                    }
                }
                Divider {}
                ListView {
                    id: logList
                    objectName: "logList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: DebugSettingsController.logLines
                    ScrollBar.vertical: ScrollBar {}
                    delegate: AppText {
                        required property string modelData
                        x: 16
                        width: logList.width - 32
                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceColor)
                        text: modelData
                        wrapMode: Text.WrapAnywhere
                    }
                }
            }

            // WebSocket
            Flickable {
                id: socketScroll
                contentWidth: width
                contentHeight: socketColumn.implicitHeight + 32
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: socketColumn
                    x: 16
                    y: 16
                    width: socketScroll.width - 32
                    spacing: 12

                    Card {
                        objectName: "noSocketCard"
                        visible: !page.controller.hasSocket
                        title: "WebSocket Service"
                        AppText {
                            textStyle: Theme.bodyMediumStyle.withColor(page.tones.muted)
                            text: "Not available (requires login)"
                        }
                    }

                    Card {
                        objectName: "networkCard"
                        visible: page.controller.hasSocket
                        title: "网络状态"
                        Row {
                            label: "网络类型"
                            value: page.controller.networkText
                            tone: page.controller.networkAvailable ? page.tones.good : page.tones.bad
                        }
                        Row {
                            label: "网络可用"
                            value: page.controller.networkAvailable ? "是" : "否"
                            tone: page.controller.networkAvailable ? page.tones.good : page.tones.bad
                        }
                    }
                    Card {
                        objectName: "connectionCard"
                        visible: page.controller.hasSocket
                        title: "连接状态"
                        Row {
                            readonly property bool on: page.socket ? page.socket.connected : false
                            label: "连接状态"
                            value: on ? "已连接" : "未连接"
                            tone: on ? page.tones.good : page.tones.bad
                        }
                        Row {
                            readonly property bool on: page.socket ? page.socket.connecting : false
                            label: "等待连接"
                            value: on ? "是" : "否"
                            tone: on ? page.tones.waiting : page.tones.muted
                        }
                        Row {
                            readonly property bool on: page.socket ? page.socket.connectTimedOut : false
                            label: "连接超时"
                            value: on ? "是" : "否"
                            tone: on ? page.tones.bad : page.tones.muted
                        }
                        Row {
                            label: "连接次数"
                            value: page.socket ? String(page.socket.connectCount) : "0"
                            tone: page.tones.count
                        }
                    }
                    Card {
                        visible: page.controller.hasSocket
                        title: "重连信息"
                        Row { label: "最大重连次数"; value: "10"; dot: false }
                        Row { label: "基础延迟"; value: "1秒"; dot: false }
                        Row { label: "最大延迟"; value: "30秒"; dot: false }
                        Row { label: "重连策略"; value: "指数退避"; dot: false }
                    }
                    Card {
                        objectName: "heartbeatCard"
                        visible: page.controller.hasSocket
                        title: "心跳信息"
                        Row { label: "心跳间隔"; value: "10秒"; dot: false }
                        Row { label: "超时警告"; value: "30秒"; dot: false }
                        Row { label: "超时重连"; value: "60秒"; dot: false }
                        HeartbeatAgeRow {}
                        Divider {}
                        Heading { text: "心跳统计" }
                        Row {
                            label: "发送次数"
                            value: page.socket ? String(page.socket.heartbeatSentCount) : "0"
                            tone: page.tones.count
                        }
                        Row {
                            label: "接收次数"
                            value: page.socket ? String(page.socket.heartbeatReplyCount) : "0"
                            tone: page.tones.good
                        }
                        Row {
                            label: "最后接收"
                            value: page.controller.lastReplyText
                            dot: page.controller.lastReplyText !== "未收到"
                            tone: page.tones.good
                        }
                        Row {
                            label: "丢失次数"
                            value: String(page.controller.lostCount)
                            tone: page.controller.lostCount < 1 ? page.tones.good : page.tones.bad
                        }
                        Divider {}
                        Heading { text: "调试信息" }
                        Row { label: "Channel 状态"; value: page.controller.channelText; dot: false }
                        Row { label: "WS CloseCode"; value: page.controller.closeCodeText; dot: false }
                    }
                    Card {
                        objectName: "testCard"
                        visible: page.controller.hasSocket
                        title: "测试操作"
                        TestButton { objectName: "btnReconnect"; glyph: Glyphs.refresh; text: "手动重连"; onClicked: page.controller.manualReconnect() }
                        TestButton { objectName: "btnCheckNetwork"; glyph: Glyphs.waves; text: "检查网络并重连"; onClicked: page.controller.checkNetworkAndReconnect() }
                        TestButton { objectName: "btnDisconnect"; glyph: Glyphs.close; text: "断开连接（测试重连）"; onClicked: page.controller.disconnectForTest() }
                        TestButton { objectName: "btnHeartbeat"; glyph: Glyphs.notificationsOn; text: "发送心跳"; onClicked: page.controller.sendHeartbeat() }
                        TestButton { objectName: "btnResetHeartbeat"; glyph: Glyphs.clock; text: "重置心跳时间"; onClicked: page.controller.resetHeartbeat() }
                    }
                }
            }
        }
    }

    // The notification bar: title and message at the top of the window for 3 s.
    Rectangle {
        objectName: "debugNotice"
        visible: noticeTimer.running
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 420)
        implicitHeight: noticeColumn.implicitHeight + 20
        radius: 12
        color: Theme.appPanelColor
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)
        z: 10
        ColumnLayout {
            id: noticeColumn
            x: 14
            y: 10
            width: parent.width - 28
            spacing: 2
            AppText {
                objectName: "debugNoticeTitle"
                textStyle: Theme.titleSmallStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                text: page.noticeTitle
            }
            AppText {
                objectName: "debugNoticeMessage"
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: page.noticeMessage
                wrapMode: Text.Wrap
            }
        }
    }
}
