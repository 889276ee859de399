import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// The signed-in user's friends in letter sections with a letter index at
// the right edge: the contacts page and every contact picker of the chat.
// The opening page sets the title, an optional header row (shown in the
// top entry's place), whether the top entry leads the list, the ids that
// are shown but cannot be chosen, and what a tap does (selected).
//
// The list makes its own controller, which loads when the list is made and
// goes with it.
Item {
    id: list
    objectName: "contactIndexList"

    property string title
    // The first row's view (the contacts page's add-friend row); none for a picker.
    property Component header: null
    property bool showTopEntry: false
    property var disabledIds: []
    // Set false by a picker that closes itself on closeRequested.
    property bool closesItself: true

    // A tapped entry that may be chosen: {contactId, name, avatarUrl, tag, ...}.
    signal selected(var entry)
    signal closeRequested()

    readonly property ContactsController controller: ContactsController {
        showTopEntry: list.showTopEntry
        hasHeader: list.header !== null
        disabledIds: list.disabledIds
    }
    readonly property ContactEntriesModel entries: controller.entries

    // The letter under the finger on the index bar, "" when none is touched.
    property string touchedLetter: ""

    function scrollToLetter(letter) {
        const row = list.entries.sectionRowOf(letter)
        if (row >= 0)
            listView.positionViewAtIndex(row, ListView.Beginning)
    }

    Rectangle { anchors.fill: parent; color: Theme.surfaceColor }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header bar: back and title; taller on a wide screen.
        Item {
            Layout.fillWidth: true
            implicitHeight: list.width > 600 ? DesignSize.byHeight(160) : 56
            HeaderIconButton {
                id: back
                objectName: "contactsBack"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                onClicked: {
                    list.closeRequested()
                    if (list.closesItself)
                        AppNavigator.closePage(list)
                }
            }
            AppText {
                objectName: "contactsTitle"
                anchors.left: back.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.titleMediumStyle.withWeight(700)
                text: list.title
                elide: Text.ElideRight
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: listView
                objectName: "contactList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: list.entries
                delegate: Column {
                    id: row
                    required property int index
                    required property string contactId
                    required property string name
                    required property string avatarUrl
                    required property string initial
                    required property string tag
                    required property bool showSectionHeader
                    required property bool isTop
                    required property bool disabled
                    objectName: "contactRow_" + contactId
                    width: ListView.view.width

                    // The top entry: the header row, or nothing.
                    Loader {
                        objectName: "contactHeaderRow"
                        width: parent.width
                        active: row.isTop && list.header !== null
                        visible: active
                        sourceComponent: list.header
                    }

                    Item {
                        objectName: "sectionHeader"
                        visible: !row.isTop && row.showSectionHeader
                        width: parent.width
                        height: visible ? DesignSize.byHeight(40) : 0
                        AppText {
                            id: letter
                            objectName: "sectionLetter"
                            anchors.left: parent.left
                            anchors.leftMargin: DesignSize.byWidth(15)
                            anchors.verticalCenter: parent.verticalCenter
                            textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(Theme.onSurfaceVariantColor)
                                .withSize(Theme.bodyMediumStyle.size * 1.2)
                            text: row.tag
                        }
                        Rectangle {
                            anchors.left: letter.right
                            anchors.leftMargin: DesignSize.byWidth(10)
                            anchors.right: parent.right
                            // Clear of the letter index.
                            anchors.rightMargin: 40
                            anchors.verticalCenter: parent.verticalCenter
                            height: 1
                            color: Theme.outlineVariantColor
                        }
                    }

                    Tappable {
                        objectName: "contactLine"
                        visible: !row.isTop
                        enabled: !row.disabled
                        width: parent.width
                        height: visible ? 60 : 0
                        onClicked: list.selected(list.entries.entryAt(row.index))
                        Rectangle {
                            anchors.fill: parent
                            color: row.disabled ? Theme.surfaceVariantColor : "transparent"
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: DesignSize.byWidth(15)
                            // Room for the index bar at the right.
                            anchors.rightMargin: 40
                            spacing: 12
                            ChatAvatar {
                                size: 40
                                url: row.avatarUrl
                                initial: row.initial
                                initialColor: Theme.components.chat.onAction
                            }
                            AppText {
                                objectName: "contactName"
                                Layout.fillWidth: true
                                textStyle: Theme.bodyLargeStyle.withColor(row.disabled ? Theme.onSurfaceVariantColor
                                                                                        : Theme.onSurfaceColor)
                                text: row.name
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            // The letter index: touch or drag to jump to a section.
            Column {
                id: indexBar
                objectName: "letterIndex"
                visible: list.controller.indexLetters.length > 0
                anchors.right: parent.right
                anchors.rightMargin: DesignSize.byWidth(10)
                anchors.verticalCenter: parent.verticalCenter
                width: DesignSize.byWidth(30)
                Repeater {
                    model: list.controller.indexLetters
                    delegate: AppText {
                        required property string modelData
                        width: indexBar.width
                        height: DesignSize.byHeight(16)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        textStyle: Theme.labelSmallStyle.withSize(12).withColor(Theme.components.chat.indexLetter)
                        text: modelData
                    }
                }
            }

            MouseArea {
                objectName: "letterIndexTouch"
                anchors.fill: indexBar
                enabled: indexBar.visible
                preventStealing: true
                function touch(y) {
                    const letters = list.controller.indexLetters
                    const at = Math.max(0, Math.min(letters.length - 1, Math.floor(y / DesignSize.byHeight(16))))
                    if (letters[at] === list.touchedLetter)
                        return
                    list.touchedLetter = letters[at]
                    list.scrollToLetter(letters[at])
                }
                onPressed: (mouse) => touch(mouse.y)
                onPositionChanged: (mouse) => touch(mouse.y)
                onReleased: list.touchedLetter = ""
                onCanceled: list.touchedLetter = ""
            }
            Rectangle {
                objectName: "letterBubble"
                visible: list.touchedLetter !== ""
                anchors.centerIn: parent
                width: DesignSize.bySmaller(60)
                height: width
                radius: width / 2
                color: Theme.primaryColor
                AppText {
                    anchors.centerIn: parent
                    textStyle: Theme.titleLargeStyle.withSize(30).withColor(Theme.components.chat.onIndexBubble)
                    text: list.touchedLetter
                }
            }
        }
    }
}
