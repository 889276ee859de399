#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQuickItem;

namespace quorvi {

// The page scripts' debug channel of the in-app web page. The page reaches
// it as window.QuorviDebug.postMessage(text); what arrives is only written
// to the app log. It is the only object a page can talk to.
class WebPageDebugChannel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by InAppWebPageState")
public:
    using QObject::QObject;
    // The id under which the page finds it.
    static constexpr char kChannelId[] = "QuorviDebug";

    Q_INVOKABLE void postMessage(const QString &message);

Q_SIGNALS:
    void messageReceived(const QString &message);
};

// The state behind InAppWebPage.qml, the one page that shows the platform's
// and third parties' web pages.
//
// QML:
//   StackView.view.push(Qt.resolvedUrl(".../InAppWebPage.qml"),   // or the type InAppWebPage
//                       {url: link, withSession: true, allowExternal: false})
//
// With allowExternal true and withSession false the address goes to the
// system's browser (opensExternally) and the page only reports that; in
// every other case an embedded web view shows it, carrying the session as
// cookies when withSession is true and the address is a platform page.
//
// Only http and https addresses open at all; any other scheme is refused
// with a toast and the page shows its failed state.
class InAppWebPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY settingsChanged)
    Q_PROPERTY(bool withSession READ withSession WRITE setWithSession NOTIFY settingsChanged)
    Q_PROPERTY(bool allowExternal READ allowExternal WRITE setAllowExternal NOTIFY settingsChanged)
    Q_PROPERTY(bool opensExternally READ opensExternally NOTIFY settingsChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool pageLoaded READ pageLoaded NOTIFY stateChanged)
    Q_PROPERTY(QString orientation READ orientation CONSTANT)
    Q_PROPERTY(bool launching READ launching NOTIFY stateChanged)
    // What the embedded view loads; empty until start() accepted the address.
    Q_PROPERTY(QUrl loadUrl READ loadUrl NOTIFY loadUrlChanged)
    Q_PROPERTY(quorvi::WebPageDebugChannel *debugChannel READ debugChannel CONSTANT)

public:
    explicit InAppWebPageState(QObject *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool withSession() const { return m_withSession; }
    void setWithSession(bool on);
    bool allowExternal() const { return m_allowExternal; }
    void setAllowExternal(bool on);
    bool opensExternally() const { return m_allowExternal && !m_withSession; }

    QString title() const { return m_title; }
    double progress() const { return m_progress; }
    bool failed() const { return m_failed; }
    bool pageLoaded() const { return m_pageLoaded; }
    QString orientation() const { return QStringLiteral("portrait"); }
    bool launching() const { return m_launching; }
    QUrl loadUrl() const { return m_loadUrl; }
    WebPageDebugChannel *debugChannel() const { return m_debug; }

    // The page is shown. Externally: the launch is scheduled for the first
    // frame the page's window draws (at once without a window). Embedded:
    // the session cookies go into the profile (a QQuickWebEngineProfile)
    // and loadUrl is set. The page's profile is its own and kept in memory,
    // so its caches start empty; they are not cleared on top of that, since
    // clearing the HTTP cache in this web engine also drops the cookies
    // just written.
    Q_INVOKABLE void start(QQuickItem *page, QObject *webProfile = nullptr);

    // Hands the address to the system's browser (also "Open Again"). Does
    // nothing while a launch is in progress or after the page has left.
    Q_INVOKABLE void openExternally();

    // Navigation callbacks of the embedded view.
    Q_INVOKABLE void loadStarted(const QUrl &url);
    Q_INVOKABLE void loadProgressed(int percent);
    // documentTitle: the page's window.document.title.
    Q_INVOKABLE void loadFinished(const QString &documentTitle);
    Q_INVOKABLE void loadFailed(const QString &error);
    // Whether the view may follow a navigation (only http and https).
    Q_INVOKABLE bool allowsNavigation(const QUrl &url) const;

    // The script that tells a loaded page its orientation ("" until a page
    // has loaded); logs the notice.
    Q_INVOKABLE QString orientationNoticeScript();
    // The scripts put into every document: the web channel's client and the
    // window.QuorviDebug bridge over it.
    Q_INVOKABLE QString debugBridgeScript() const;

    // The page is leaving: every later callback changes nothing.
    Q_INVOKABLE void detach();
    bool isDetached() const { return m_detached; }

    // The name of the event the page receives after each load, with
    // detail {isLandscape, isPortrait, orientation}.
    static constexpr char kOrientationEvent[] = "quorviOrientationChange";

    // How an address reaches the system's browser (QDesktopServices by
    // default); answers whether the system accepted it. Tests replace it.
    using ExternalOpener = std::function<bool(const QUrl &)>;
    static void setExternalOpener(ExternalOpener opener);

Q_SIGNALS:
    void settingsChanged();
    void stateChanged();
    // Set once: a web view loads an address each time it is given one.
    void loadUrlChanged();
    // The page should close itself (after a successful external launch).
    void closeRequested();

private:
    void setTitle(const QString &title);
    void setFailed(bool failed);
    void changed();
    void startEmbedded(QObject *webProfile);

    QString m_url;
    bool m_withSession = false;
    bool m_allowExternal = false;
    QString m_title;
    double m_progress = 0;
    bool m_failed = false;
    bool m_pageLoaded = false;
    bool m_launching = false;
    bool m_detached = false;
    bool m_started = false;
    QUrl m_loadUrl;
    WebPageDebugChannel *m_debug;
};

} // namespace quorvi
