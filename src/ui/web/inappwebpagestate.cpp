/*
 * Decides how a web address is opened and keeps the state the page displays meanwhile. start()
 * acts once: it either waits for a drawn frame and hands the address to the system's opener, or
 * writes session cookies into the web profile and then publishes loadUrl for the embedded view.
 * From there the view's load callbacks feed title, progress and failure back through stateChanged.
 * Both ways check the address with parseWebAddress() first. After detach() the start, launch and
 * load methods return without effect.
 */
#include "inappwebpagestate.h"

#include "applogger.h"
#include "servicelocator.h"
#include "timing.h"
#include "toastcenter.h"
#include "userstore.h"
#include "webaddress.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLibrary>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace quorvi {

namespace {

constexpr timing::Ms kCloseAfterLaunch{120};

const QString kUnableToOpen = QStringLiteral("Unable to open link");

InAppWebPageState::ExternalOpener &externalOpener()
{
    static InAppWebPageState::ExternalOpener opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// Session cookies into an embedded page's web profile, through the library
// that holds the app's web engine calls (webprofilecookies.cpp), loaded on
// first use. It is installed and built beside the app's library, so it is
// looked for beside the binary that holds this code; programs that link the
// app's modules themselves (the tests) hold this code in their own binary and
// find it where the build put it (QUORVI_WEBPROFILE_BUILD_DIR, set only by a
// build with tests). No other folder is searched.
bool putProfileCookies(QObject *profile, const QList<QNetworkCookie> &cookies, const QUrl &origin)
{
    using Put = bool (*)(QObject *, const QList<QNetworkCookie> &, const QUrl &);
    // Looked up once per process: the result is kept even when it is null, so after a failed
    // search no later call tries again and each returns false.
    static const Put put = [] {
        QStringList dirs;
#if defined(Q_OS_UNIX)
        Dl_info self{};
        if (dladdr(reinterpret_cast<void *>(&putProfileCookies), &self) && self.dli_fname)
            dirs << QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath();
#else
        dirs << QCoreApplication::applicationDirPath();
#endif
#ifdef QUORVI_WEBPROFILE_BUILD_DIR
        dirs << QStringLiteral(QUORVI_WEBPROFILE_BUILD_DIR);
#endif
        QString errors;
        for (const QString &dir : std::as_const(dirs)) {
            // QLibrary adds the platform's suffix, and its destructor does not unload, so the
            // function found stays callable after this local is gone.
            QLibrary library(dir + QStringLiteral("/libquorvi_webprofile"));
            if (const auto fn = reinterpret_cast<Put>(library.resolve("quorviPutProfileCookies")))
                return fn;
            errors += library.errorString() + u' ';
        }
        qCWarning(lcUi) << "web page: the web profile library did not load:" << errors;
        return Put{};
    }();
    return put && put(profile, cookies, origin);
}

} // namespace

void WebPageDebugChannel::postMessage(const QString &message)
{
    qCDebug(lcUi).noquote() << "web page:" << message;
    Q_EMIT messageReceived(message);
}

InAppWebPageState::InAppWebPageState(QObject *parent) : QObject(parent), m_debug(new WebPageDebugChannel(this)) {}

void InAppWebPageState::setExternalOpener(ExternalOpener opener)
{
    // An empty opener brings the default back.
    externalOpener() = opener ? std::move(opener) : [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

void InAppWebPageState::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    // start() and each openExternally() read the address when they run. Once an embedded page has
    // started, a new address only emits settingsChanged, as m_started blocks a second start.
    m_url = url;
    Q_EMIT settingsChanged();
}

void InAppWebPageState::setWithSession(bool on)
{
    if (on == m_withSession)
        return;
    m_withSession = on;
    Q_EMIT settingsChanged();
}

void InAppWebPageState::setAllowExternal(bool on)
{
    if (on == m_allowExternal)
        return;
    m_allowExternal = on;
    Q_EMIT settingsChanged();
}

void InAppWebPageState::changed()
{
    Q_EMIT stateChanged();
}

void InAppWebPageState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    changed();
}

void InAppWebPageState::setFailed(bool failed)
{
    if (failed == m_failed)
        return;
    m_failed = failed;
    changed();
}

void InAppWebPageState::start(QQuickItem *page, QObject *webProfile)
{
    if (m_started || m_detached)
        return;
    m_started = true;
    if (!opensExternally()) {
        startEmbedded(webProfile);
        return;
    }
    QQuickWindow *window = page ? page->window() : nullptr;
    if (window) {
        // frameSwapped comes from the render thread and again with each frame; the queued
        // connection moves the call to this object's thread, and the single-shot flag ends it
        // after the first.
        connect(window, &QQuickWindow::frameSwapped, this, &InAppWebPageState::openExternally,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        // An idle window may draw nothing on its own, so without this request the launch could
        // wait indefinitely.
        window->update();
    } else {
        QTimer::singleShot(0, this, &InAppWebPageState::openExternally);
    }
}

void InAppWebPageState::startEmbedded(QObject *webProfile)
{
    const WebAddress address = parseWebAddress(m_url);
    // Text with neither scheme nor host, such as "docs/page", is invalid; an address with another
    // scheme, such as "mailto:", is refused and also raises a toast.
    if (address.kind == WebAddress::Kind::invalid) {
        qCWarning(lcUi) << "web page: not an address that can be opened";
        setTitle(QStringLiteral("Invalid URL"));
        setFailed(true);
        return;
    }
    if (address.kind == WebAddress::Kind::refused) {
        qCWarning(lcUi) << "web page: refused an address of scheme" << address.url.scheme();
        showToast(kUnableToOpen);
        setTitle(kUnableToOpen);
        setFailed(true);
        return;
    }

    if (m_withSession) {
        const QList<QNetworkCookie> cookies = sessionCookiesFor(address.url, locator().find<UserStore>());
        if (cookies.isEmpty())
            qCInfo(lcUi) << "web page: opened without the session, not a platform page:" << address.url.host();
        if (webProfile) {
            // Path and query stay out of the origin. port() is -1 when the address names none, so
            // an explicit 8443 is copied and a default port is left unset.
            QUrl origin;
            origin.setScheme(address.url.scheme());
            origin.setHost(address.url.host());
            if (address.url.port() > 0)
                origin.setPort(address.url.port());
            if (!putProfileCookies(webProfile, cookies, origin))
                qCWarning(lcUi) << "web page: the session could not be handed to the page";
        }
    }
    // Set last, because the view begins to load as soon as it gets the address, and its first
    // request needs the cookies already in the profile.
    m_loadUrl = address.url;
    Q_EMIT loadUrlChanged();
}

void InAppWebPageState::openExternally()
{
    if (m_launching || m_detached)
        return;
    // changed() can run listeners at once, so the flag is set first: a listener that calls back
    // here is turned away. Every branch below falls through to the lines that clear it.
    m_launching = true;
    changed();

    const WebAddress address = parseWebAddress(m_url);
    if (address.kind == WebAddress::Kind::invalid) {
        setTitle(QStringLiteral("Invalid URL"));
        setFailed(true);
    } else if (address.kind == WebAddress::Kind::refused) {
        qCWarning(lcUi) << "web page: refused to hand an address of scheme" << address.url.scheme() << "to the browser";
        showToast(kUnableToOpen);
        setTitle(address.url.toDisplayString());
        setFailed(true);
    } else if (externalOpener()(address.url)) {
        setFailed(false);
        timing::singleShot(kCloseAfterLaunch, this, [this] {
            if (!m_detached)
                Q_EMIT closeRequested();
        });
    } else {
        qCWarning(lcUi) << "web page: the system did not open the address";
        setTitle(address.url.toDisplayString());
        setFailed(true);
    }

    m_launching = false;
    changed();
}

void InAppWebPageState::loadStarted(const QUrl &url)
{
    if (m_detached)
        return;
    setTitle(url.toDisplayString());
}

void InAppWebPageState::loadProgressed(int percent)
{
    if (m_detached)
        return;
    // 37 becomes 0.37, 140 becomes 1.0 and -5 becomes 0. Equal percents give the very same double,
    // so the exact comparison below is enough to drop repeats.
    const double p = std::clamp(percent, 0, 100) / 100.0;
    if (p == m_progress)
        return;
    m_progress = p;
    changed();
}

void InAppWebPageState::loadFinished(const QString &documentTitle)
{
    if (m_detached)
        return;
    // The fields are set directly rather than through setTitle(), so that one stateChanged covers
    // both. From here on orientationNoticeScript() returns a script.
    m_title = documentTitle;
    m_pageLoaded = true;
    changed();
}

void InAppWebPageState::loadFailed(const QString &error)
{
    if (m_detached)
        return;
    qCWarning(lcUi).noquote() << "onWebResourceError:" << error;
    m_failed = true;
    m_title = QStringLiteral("Web page error");
    changed();
}

bool InAppWebPageState::allowsNavigation(const QUrl &url) const
{
    // about:blank has neither a host nor a web scheme, so it needs its own exception. A web scheme
    // without a host is refused as well.
    if (isOpenableWebUrl(url) || url.toString() == QLatin1String("about:blank"))
        return true;
    qCWarning(lcUi) << "web page: refused a navigation of scheme" << url.scheme();
    return false;
}

QString InAppWebPageState::orientationNoticeScript()
{
    if (m_detached || !m_pageLoaded)
        return {};
    const bool landscape = orientation() == QLatin1String("landscape");
    qCInfo(lcUi).noquote() << QStringLiteral("通知WebView方向变化: ") + orientation()
                                  + QStringLiteral(" (isLandscape: ") + (landscape ? QStringLiteral("true") : QStringLiteral("false"))
                                  + QStringLiteral(")");
    return QStringLiteral(R"JS((function () {
  var detail = { isLandscape: %1, isPortrait: %2, orientation: "%3" };
  console.log("orientation: " + detail.orientation);
  window.dispatchEvent(new CustomEvent("%4", { detail: detail }));
  if (typeof window.onorientationchange === "function")
    window.onorientationchange();
  return true;
})();)JS")
        .arg(landscape ? QStringLiteral("true") : QStringLiteral("false"),
             landscape ? QStringLiteral("false") : QStringLiteral("true"), orientation(),
             QLatin1String(kOrientationEvent));
}

QString InAppWebPageState::debugBridgeScript() const
{
    // The stub takes its window name at once and queues messages until the channel's callback sets
    // target, then sends them in order; without the web channel client they stay queued. The first
    // line makes a second run in the same document do nothing. One id fills both the window name
    // and the channel lookup, so the debug channel must be registered under kChannelId.
    return QStringLiteral(R"JS((function () {
  if (window.%1) return;
  var queue = [], target = null;
  window.%1 = {
    postMessage: function (message) {
      message = String(message);
      if (target) target.postMessage(message); else queue.push(message);
    }
  };
  if (typeof QWebChannel === "undefined" || typeof qt === "undefined") return;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    target = channel.objects.%1;
    queue.forEach(function (m) { target.postMessage(m); });
    queue = [];
  });
})();)JS")
        .arg(QLatin1String(WebPageDebugChannel::kChannelId));
}

void InAppWebPageState::detach()
{
    // Nothing sets this back, so the object serves one page only. allowsNavigation() and the debug
    // channel do not consult it.
    m_detached = true;
}

} // namespace quorvi
