// The one call of the app into the web engine's C++ API: session cookies put
// into an embedded page's profile. It lives in a library of its own, which
// the first embedded page loads (InAppWebPageState::startEmbedded), so that
// the web engine's libraries stay out of the app's start-up; the page's
// QtWebEngine import has loaded them by then.
#include <QList>
#include <QNetworkCookie>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

extern "C" Q_DECL_EXPORT bool quorviPutProfileCookies(QObject *profile, const QList<QNetworkCookie> &cookies,
                                                      const QUrl &origin)
{
    auto *webProfile = qobject_cast<QQuickWebEngineProfile *>(profile);
    if (!webProfile)
        return false;
    for (const QNetworkCookie &c : cookies)
        webProfile->cookieStore()->setCookie(c, origin);
    return true;
}
