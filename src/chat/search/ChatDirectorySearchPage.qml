import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// The search of the signed-in user's chat directory: contacts and groups
// by name or remark. At desktop width a dark desk: the back button and the
// search box across the top, a summary card (the query and the number of
// results) beside the result panel; below it the search box in the top bar
// over the plain list of results. A result opens the contact's user page
// or the group's home page.
//
// The route's binding makes the controller; the field, shared by both
// layouts, keeps its text across a layout switch.
Item {
    id: page
    objectName: "chatDirectorySearchPage"

    property FriendSearchController controller: AppNavigator.controllerOf(page) as FriendSearchController
    readonly property FriendSearchResultsModel results: page.controller ? page.controller.results : null
    readonly property string keyword: page.controller ? page.controller.keyword : ""
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property var desk: Theme.components.chat

    function open(contactId, isGroup) { ChatPages.openContactPage(contactId, isGroup) }
    // Typing goes to the field as soon as the page shows.
    function takeFocus() { if (page.visible) field.forceActiveFocus() }
    onVisibleChanged: takeFocus()
    Component.onCompleted: Qt.callLater(takeFocus)

    Rectangle { anchors.fill: parent; color: page.desktop ? page.desk.deskBox : Theme.surfaceColor }

    // The search field of both layouts.
    TextField {
        id: field
        objectName: "directorySearchField"
        parent: page.desktop ? deskFieldSlot : compactFieldSlot
        anchors.fill: parent
        placeholderText: qsTrId("Search") + "..."
        leftPadding: 40
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        color: page.desktop ? page.desk.deskText : Theme.onSurfaceColor
        font: Theme.bodyMediumStyle.withWeight(600).withSize(14).withLineHeight(0).font
        focus: true
        onTextEdited: if (page.controller) page.controller.keyword = text
        Component.onCompleted: text = page.keyword
        background: Rectangle {
            radius: 16
            color: page.desktop ? page.desk.deskPanel : Theme.alpha(Theme.onSurfaceColor, 6)
            border.width: 1
            border.color: page.desktop ? page.desk.deskPanelBorder : Theme.alpha(Theme.outlineVariantColor, 18)
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            glyph: Glyphs.search
            size: 20
            color: page.desktop ? page.desk.deskDimText : Theme.onSurfaceVariantColor
        }
    }

    // One found contact or group: avatar, the display name and (with a
    // remark) the nickname line, both with the keyword highlighted; a
    // group's member count at the end.
    component ResultLine: RowLayout {
        id: line
        required property string displayName
        required property string friendName
        required property string remark
        required property string avatarUrl
        required property string initial
        required property bool isGroup
        required property int groupCount
        property appTextStyle nameStyle: Theme.bodyMediumStyle.withWeight(700)
        property appTextStyle subStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        property color highlight: Theme.primaryColor
        spacing: 12
        ChatAvatar {
            size: 48
            url: line.avatarUrl
            initial: line.initial
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            HighlightedText {
                objectName: "resultName"
                Layout.fillWidth: true
                text: line.displayName
                keyword: page.keyword
                maxLines: 1
                style: line.nameStyle
                highlightStyle: line.nameStyle.withColor(line.highlight)
            }
            HighlightedText {
                objectName: "resultNickname"
                visible: line.remark !== ""
                Layout.fillWidth: true
                text: qsTrId("Nickname") + ": " + line.friendName
                keyword: page.keyword
                maxLines: 1
                style: line.subStyle
                highlightStyle: line.subStyle.withWeight(700).withColor(line.highlight)
            }
        }
        AppText {
            objectName: "resultGroupCount"
            visible: line.isGroup
            textStyle: line.subStyle
            text: "(" + line.groupCount + ")"
        }
    }

    // ---- compact ----------------------------------------------------------------
    Item {
        objectName: "directoryCompact"
        anchors.fill: parent
        visible: !page.desktop
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                spacing: 10
                HeaderIconButton {
                    objectName: "directoryBack"
                    onClicked: AppNavigator.closePage(page)
                }
                Item { id: compactFieldSlot; Layout.fillWidth: true; implicitHeight: 44 }
            }
            ListView {
                objectName: "directoryCompactList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: page.desktop ? null : page.results
                delegate: Tappable {
                    id: compactRow
                    required property string contactId
                    required property bool isGroup
                    required property var model
                    objectName: "directoryRow_" + contactId
                    width: ListView.view.width
                    height: 68
                    onClicked: page.open(contactId, isGroup)
                    ResultLine {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        displayName: compactRow.model.displayName
                        friendName: compactRow.model.friendName
                        remark: compactRow.model.remark
                        avatarUrl: compactRow.model.avatarUrl
                        initial: compactRow.model.initial
                        isGroup: compactRow.isGroup
                        groupCount: compactRow.model.groupCount
                    }
                }
            }
        }
    }

    // ---- desktop ----------------------------------------------------------------
    Item {
        objectName: "directoryDesk"
        anchors.fill: parent
        anchors.margins: 20
        visible: page.desktop

        RowLayout {
            id: deskHeader
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 12
            HeaderIconButton {
                objectName: "directoryDeskBack"
                onClicked: AppNavigator.closePage(page)
            }
            Item { id: deskFieldSlot; Layout.fillWidth: true; implicitHeight: 46 }
        }

        RowLayout {
            anchors.top: deskHeader.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 16

            // Summary card.
            Rectangle {
                objectName: "directorySummary"
                Layout.preferredWidth: 300
                Layout.alignment: Qt.AlignTop
                implicitHeight: summary.implicitHeight + 40
                radius: 18
                color: page.desk.deskPanel
                border.width: 1
                border.color: page.desk.deskPanelBorder
                ColumnLayout {
                    id: summary
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 14
                    AppText {
                        textStyle: Theme.titleMediumStyle.withWeight(700).withColor(page.desk.deskText)
                        text: "Search Desk"
                    }
                    SummaryRow { objectName: "summaryQuery"; label: "Query"; value: page.keyword === "" ? "-" : page.keyword }
                    SummaryRow { objectName: "summaryResults"; label: "Results"; value: page.results ? String(page.results.count) : "0" }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: info.implicitHeight + 24
                        radius: 14
                        color: page.desk.deskBox
                        border.width: 1
                        border.color: page.desk.deskBoxBorder
                        AppText {
                            id: info
                            anchors.fill: parent
                            anchors.margins: 12
                            textStyle: Theme.bodySmallStyle.withColor(page.desk.deskDimText)
                            wrapMode: Text.Wrap
                            text: "Search across direct contacts and groups. Matching names and remarks are highlighted in the result stream."
                        }
                    }
                }
            }

            // Result panel.
            Rectangle {
                objectName: "directoryResults"
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 18
                color: page.desk.deskPanel
                border.width: 1
                border.color: page.desk.deskPanelBorder
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 14
                    AppText {
                        textStyle: Theme.titleMediumStyle.withWeight(700).withColor(page.desk.deskText)
                        text: "Results"
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        DeskEmptyState {
                            objectName: "directoryNoKeyword"
                            visible: page.keyword === ""
                            glyph: Glyphs.search
                            text: "Type a name or remark to search the chat directory."
                        }
                        DeskEmptyState {
                            objectName: "directoryNoResults"
                            visible: page.keyword !== "" && page.results !== null && page.results.count === 0
                            glyph: Glyphs.contacts
                            text: "No contacts or groups match the current keyword."
                        }
                        ListView {
                            objectName: "directoryDeskList"
                            anchors.fill: parent
                            visible: page.keyword !== "" && page.results !== null && page.results.count > 0
                            clip: true
                            spacing: 10
                            model: page.desktop ? page.results : null
                            delegate: Tappable {
                                id: deskRow
                                required property string contactId
                                required property bool isGroup
                                required property var model
                                objectName: "directoryDeskRow_" + contactId
                                width: ListView.view.width
                                height: 72
                                onClicked: page.open(contactId, isGroup)
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 14
                                    color: page.desk.deskBox
                                    border.width: 1
                                    border.color: page.desk.deskBoxBorder
                                    InkOverlay { button: deskRow; tint: page.desk.deskHighlight }
                                }
                                ResultLine {
                                    anchors.fill: parent
                                    anchors.leftMargin: 12
                                    anchors.rightMargin: 16
                                    nameStyle: Theme.bodyMediumStyle.withWeight(700).withColor(page.desk.deskText)
                                    subStyle: Theme.bodySmallStyle.withColor(page.desk.deskDimText)
                                    highlight: page.desk.deskHighlight
                                    displayName: deskRow.model.displayName
                                    friendName: deskRow.model.friendName
                                    remark: deskRow.model.remark
                                    avatarUrl: deskRow.model.avatarUrl
                                    initial: deskRow.model.initial
                                    isGroup: deskRow.isGroup
                                    groupCount: deskRow.model.groupCount
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component SummaryRow: RowLayout {
        id: summaryRow
        property string label
        property string value
        Layout.fillWidth: true
        spacing: 12
        AppText {
            Layout.alignment: Qt.AlignTop
            textStyle: Theme.bodyMediumStyle.withColor(page.desk.deskDimText)
            text: summaryRow.label
        }
        AppText {
            objectName: "summaryValue"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(page.desk.deskText)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: summaryRow.value
        }
    }

    component DeskEmptyState: ColumnLayout {
        id: empty
        property string glyph
        property string text
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 360)
        spacing: 12
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            glyph: empty.glyph
            size: 40
            color: page.desk.deskHighlight
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: Theme.bodyMediumStyle.withColor(page.desk.deskDimText)
            text: empty.text
        }
    }
}
