import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtWebEngine
import QtWebChannel
import Quorvi.Ui

// The one page that shows web pages: the platform's own pages inside the
// app (with the session as cookies when withSession is set), any other link
// in the system's browser when allowExternal is set and withSession is not.
//
//   stackView.push(Qt.resolvedUrl("qrc:/Quorvi/Ui/web/InAppWebPage.qml"),
//                  {url: link, withSession: true, allowExternal: false})
//
// The close button, or a successful hand-over to the browser, pops the page
// from its StackView and emits closed().
Item {
    id: page

    property string url
    property bool withSession: false
    property bool allowExternal: false

    readonly property alias webState: pageState
    // Only the embedded form has a web view.
    readonly property var webView: webLoader.item

    signal closed()

    function close() {
        pageState.detach()
        closed()
        if (page.StackView.view) {
            if (page.StackView.view.currentItem === page)
                page.StackView.view.pop()
        } else {
            AppNavigator.closePage(page)
        }
    }

    InAppWebPageState {
        id: pageState
        url: page.url
        withSession: page.withSession
        allowExternal: page.allowExternal
        onCloseRequested: page.close()
    }

    Component.onCompleted: {
        if (pageState.opensExternally)
            pageState.start(page, null)
    }
    Component.onDestruction: pageState.detach()

    ClosablePageHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: pageState.opensExternally && pageState.title === "" ? "Opening in browser" : pageState.title
        onCloseClicked: page.close()
    }

    // Embedded form: load progress under the header, then the web view.
    T.ProgressBar {
        id: loadBar
        objectName: "loadProgress"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 10
        visible: !pageState.opensExternally && pageState.progress < 1
        value: pageState.progress
        background: Rectangle { color: Theme.alpha(Theme.primaryColor, 24) }
        contentItem: Item {
            Rectangle {
                width: loadBar.visualPosition * parent.width
                height: parent.height
                color: Theme.primaryColor
            }
        }
    }

    Loader {
        id: webLoader
        anchors.top: loadBar.visible ? loadBar.bottom : header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: !pageState.opensExternally
        sourceComponent: webComponent
    }

    Component {
        id: webComponent

        WebEngineView {
            id: view

            // A profile of the page's own, kept in memory: its cookies and
            // cache die with the page and never reach another page.
            profile: WebEngineProfile {
                offTheRecord: true
                httpCacheType: WebEngineProfile.MemoryHttpCache
            }
            settings.javascriptEnabled: true
            settings.playbackRequiresUserGesture: false
            settings.localContentCanAccessFileUrls: false
            settings.localContentCanAccessRemoteUrls: false
            url: pageState.loadUrl
            webChannel: WebChannel { id: channel }
            backgroundColor: Theme.scaffoldBackground

            Component.onCompleted: {
                channel.registerObject("QuorviDebug", pageState.debugChannel)
                const lib = WebEngine.script()
                lib.name = "qwebchannel"
                lib.sourceUrl = "qrc:///qtwebchannel/qwebchannel.js"
                lib.injectionPoint = WebEngineScript.DocumentCreation
                lib.worldId = WebEngineScript.MainWorld
                const bridge = WebEngine.script()
                bridge.name = "quorviDebug"
                bridge.sourceCode = pageState.debugBridgeScript()
                bridge.injectionPoint = WebEngineScript.DocumentCreation
                bridge.worldId = WebEngineScript.MainWorld
                view.userScripts.insert(lib)
                view.userScripts.insert(bridge)
                pageState.start(page, view.profile)
            }

            onNavigationRequested: function(request) {
                if (request.isMainFrame && !pageState.allowsNavigation(request.url))
                    request.reject()
            }
            onLoadProgressChanged: pageState.loadProgressed(loadProgress)
            onLoadingChanged: function(info) {
                if (info.status === WebEngineView.LoadStartedStatus) {
                    pageState.loadStarted(info.url)
                } else if (info.status === WebEngineView.LoadSucceededStatus) {
                    view.runJavaScript("window.document.title", function(result) {
                        pageState.loadFinished(result === undefined || result === null ? "" : String(result))
                        const script = pageState.orientationNoticeScript()
                        if (script !== "")
                            view.runJavaScript(script, function(ignored) {})
                    })
                } else if (info.status === WebEngineView.LoadFailedStatus) {
                    pageState.loadFailed(info.errorString + " (" + info.errorCode + ")")
                }
            }
        }
    }

    // External form: what happened to the hand-over, and "Open Again".
    Item {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: pageState.opensExternally

        Column {
            id: externalColumn
            anchors.centerIn: parent
            width: Math.min(420, parent.width) - 48
            spacing: 0

            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: pageState.failed ? "\ue16f" : "\ue89e"
                font.family: Theme.iconFontFamily
                font.pixelSize: 30
                color: pageState.failed ? Theme.themeErrorColor : Theme.primaryColor
            }
            Item { width: 1; height: 14 }
            AppText {
                objectName: "externalStatus"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.titleMediumStyle
                wrapMode: Text.Wrap
                text: pageState.failed ? "Unable to open link" : "Opening external browser"
            }
            Item { width: 1; height: 8 }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodyMediumStyle
                color: Theme.alpha(Theme.onSurfaceColor, 64)
                wrapMode: Text.WrapAnywhere
                text: page.url
            }
            Item { width: 1; height: 16 }
            T.Button {
                id: againButton
                objectName: "openAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                padding: 12
                leftPadding: 24
                rightPadding: 24
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                hoverEnabled: true
                onClicked: pageState.openExternally()
                background: Rectangle {
                    radius: height / 2
                    color: Theme.alpha(Theme.primaryColor, againButton.pressed ? 28 : againButton.hovered ? 20 : 14)
                }
                contentItem: AppText {
                    textStyle: Theme.labelLargeStyle
                    color: Theme.primaryColor
                    text: "Open Again"
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
