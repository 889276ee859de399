import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Community

// The community home ("/community", and the compact frame's Community tab):
// a header with the logo and title, the chat shortcut with the user's
// unread count, the publish button while the Moments tab shows, and the
// tabs News (NewsDeskView) and Moments. Compact: a top bar over the tab bar
// and the pages, which also change by swiping. Desktop: a header card (its
// publish button only when the card is 920 or wider) over a card of the
// pages, which change through the tab strip alone. In the frame the tab and
// both controllers are the session's, shared by both layouts; a route
// opening has its own. Publishing starts with the security tips until they
// are accepted.
Item {
    id: page
    objectName: "communityHomePage"

    // Set when the page is a route's (then it has a back button).
    property var routeArguments: null
    readonly property bool onRoute: routeArguments !== null && routeArguments !== undefined
    property CommunityHomeController controller: CommunityPages.homeController(page)
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property int currentTab: controller ? controller.currentTab : 0
    // Room left free below the feeds' last rows: the compact frame's
    // floating tab bar (the frame sets it; none on a route or the desktop).
    property real bottomClearance: 0

    readonly property var tabKeys: ["News", "Moments"]

    function selectTab(index) {
        if (controller)
            controller.currentTab = index
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground; visible: !page.desktop }

    Loader {
        id: layout
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }
    Component {
        id: compactLayout
        CompactHome {}
    }
    Component {
        id: desktopLayout
        DesktopHome {}
    }

    Connections {
        target: page.controller
        function onSecurityTipsRequested() { tips.open() }
        function onPostComposerRequested(url) { page.openComposer(url) }
    }
    SecurityTipsSheet {
        id: tips
        onAgreed: page.controller.acceptSecurityTips()
    }

    // The composer comes from its slot (communityslots.h) and goes once closed.
    function openComposer(url) {
        const component = Qt.createComponent(url)
        if (component.status !== Component.Ready) {
            console.warn("community: the composer could not be made: " + component.errorString())
            return
        }
        const composer = component.createObject(page, {moments: page.controller ? page.controller.moments : null}) as Popup
        if (!composer)
            return
        composer.closed.connect(function() { composer.destroy() })
        composer.open()
    }

    // ---- compact ---------------------------------------------------------------------------------
    component CompactHome: Item {
        id: compact
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: page.onRoute ? 4 : 16
                Layout.rightMargin: 12
                Layout.topMargin: 10
                spacing: 10
                HeaderGlyphButton {
                    objectName: "communityBack"
                    visible: page.onRoute
                    glyph: Glyphs.back
                    onClicked: Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
                }
                LogoTile { side: ScreenAdapter.r(34) }
                AppText {
                    objectName: "communityTitle"
                    Layout.fillWidth: true
                    text: qsTrId("Community")
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    textStyle: Theme.titleLargeStyle.withWeight(800)
                }
                PublishButton { visible: page.currentTab === 1 }
                ChatShortcut {}
            }
            TabStrip {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 10
                Layout.bottomMargin: 8
            }
            SwipeView {
                id: swipe
                objectName: "communityPages"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                interactive: true
                currentIndex: page.currentTab
                onCurrentIndexChanged: page.selectTab(currentIndex)
                NewsDeskView {
                    controller: page.controller ? page.controller.newsList : null
                    bottomClearance: page.bottomClearance
                }
                MomentsSlot {}
            }
        }
    }

    // ---- desktop ---------------------------------------------------------------------------------
    component DesktopHome: Item {
        id: wide
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: page.onRoute ? 18 : 0
            spacing: 10
            Rectangle {
                id: header
                objectName: "communityHeader"
                // The publish button needs a header of 920 or more.
                readonly property bool narrow: width < 920
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 32
                radius: 24
                color: Theme.alpha(Theme.surfaceColor, 78)
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 22)
                RowLayout {
                    id: headerRow
                    x: 18
                    y: 16
                    width: parent.width - 36
                    spacing: 16
                    HeaderGlyphButton {
                        objectName: "communityBack"
                        visible: page.onRoute
                        glyph: Glyphs.back
                        onClicked: Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
                    }
                    LogoTile { side: header.narrow ? 60 : 68 }
                    ColumnLayout {
                        Layout.preferredWidth: 160
                        spacing: 2
                        AppText {
                            objectName: "communityTitle"
                            Layout.fillWidth: true
                            text: qsTrId("Community")
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            textStyle: Theme.headlineSmallStyle.withWeight(800)
                        }
                        AppText {
                            objectName: "communityTabName"
                            Layout.fillWidth: true
                            text: qsTrId(page.tabKeys[page.currentTab])
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                    }
                    // The larger share of the width.
                    TabStrip {
                        Layout.fillWidth: true
                        Layout.preferredWidth: headerRow.width * 0.5
                    }
                    PublishButton { visible: !header.narrow && page.currentTab === 1 }
                    ChatShortcut {}
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 24
                color: Theme.alpha(Theme.surfaceColor, 60)
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 22)
                StackLayout {
                    objectName: "communityPages"
                    anchors.fill: parent
                    anchors.margins: 14
                    currentIndex: page.currentTab
                    NewsDeskView {
                        controller: page.controller ? page.controller.newsList : null
                    }
                    MomentsSlot {}
                }
            }
        }
    }

    // ---- parts -----------------------------------------------------------------------------------
    component LogoTile: Rectangle {
        property real side: 40
        implicitWidth: side
        implicitHeight: side
        radius: Math.round(side * 0.3)
        color: Theme.alpha(Theme.primaryColor, 12)
        clip: true
        Image {
            anchors.fill: parent
            anchors.margins: parent.side * 0.12
            source: "qrc:/assets/images/logo_start.png"
            sourceSize: Qt.size(parent.side * 2, parent.side * 2)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }

    // News and Moments: the selected tab on a filled rounded indicator.
    component TabStrip: Rectangle {
        id: strip
        objectName: "communityTabs"
        implicitHeight: 44
        radius: 14
        color: Theme.alpha(Theme.onSurfaceColor, 5)
        RowLayout {
            anchors.fill: parent
            anchors.margins: 4
            spacing: 4
            Repeater {
                model: page.tabKeys
                Tappable {
                    id: tab
                    required property string modelData
                    required property int index
                    readonly property bool selected: page.currentTab === index
                    objectName: "communityTab-" + modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    onClicked: page.selectTab(index)
                    Rectangle {
                        anchors.fill: parent
                        radius: 11
                        color: tab.selected ? Theme.primaryColor : "transparent"
                        Behavior on color { ColorAnimation { duration: 180 } }
                        InkOverlay { button: tab; visible: !tab.selected }
                    }
                    AppText {
                        anchors.centerIn: parent
                        text: qsTrId(tab.modelData)
                        textStyle: tab.selected ? Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
                                                : Theme.labelLargeStyle.withWeight(600).withColor(Theme.onSurfaceVariantColor)
                    }
                }
            }
        }
    }

    component IconTile: Tappable {
        id: tile
        property string glyph
        implicitWidth: 40
        implicitHeight: 40
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.alpha(Theme.primaryColor, 10)
            border.width: 1
            border.color: Theme.alpha(Theme.primaryColor, 24)
            InkOverlay { button: tile; tint: Theme.primaryColor }
        }
    }

    component PublishButton: IconTile {
        objectName: "communityPublish"
        Accessible.role: Accessible.Button
        Accessible.name: "publish"
        onClicked: page.controller.openPostComposer()
        AppIcon { anchors.centerIn: parent; glyph: "\ue150"; size: 20; color: Theme.primaryColor } // create
    }

    component ChatShortcut: IconTile {
        objectName: "communityChat"
        Accessible.role: Accessible.Button
        Accessible.name: "chat"
        onClicked: page.controller.openChat()
        UnreadBadge {
            objectName: "communityChatBadge"
            anchors.centerIn: parent
            count: page.controller ? page.controller.unreadSubtotal : 0
            AppIcon { glyph: Glyphs.chat; size: 20; color: Theme.primaryColor }
        }
    }

    // The Moments tab: the moments feed's view once it fills its slot, the empty state until then.
    component MomentsSlot: Item {
        objectName: "communityMoments"
        Loader {
            anchors.fill: parent
            // The bar's height changes with the window's width.
            onLoaded: if (item && "bottomClearance" in item) item.bottomClearance = Qt.binding(() => page.bottomClearance)
            Component.onCompleted: {
                const url = page.controller ? page.controller.momentsViewUrl : ""
                if (url.toString() !== "")
                    setSource(url, {controller: page.controller.moments, bottomClearance: page.bottomClearance})
                else
                    sourceComponent = momentsPlaceholder
            }
        }
    }
    Component {
        id: momentsPlaceholder
        EmptyStateView {}
    }
}
