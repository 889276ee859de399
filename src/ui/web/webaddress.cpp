#include "webaddress.h"

#include "buildsettings.h"
#include "endpoints.h"
#include "userstore.h"

namespace quorvi {

namespace {

QString withoutWww(const QString &host)
{
    return host.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? host.mid(4) : host;
}

bool isWebScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QStringList platformHosts()
{
    QStringList hosts{
        QString::fromLatin1(build::productionHost),
        QString::fromLatin1(build::developmentHost),
        endpointsFor(ApiEnvironment::production).appApiBaseUrl.host(),
        // The development side may be pointed elsewhere (a local sandbox).
        appApiBaseUrl().host(),
    };
    for (QString &h : hosts)
        h = withoutWww(h.toLower());
    hosts.removeAll(QString());
    hosts.removeDuplicates();
    return hosts;
}

} // namespace

WebAddress parseWebAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    QUrl url(trimmed, QUrl::StrictMode);
    if (trimmed.isEmpty() || !url.isValid())
        return {WebAddress::Kind::invalid, {}};
    if (url.scheme().isEmpty() && url.host().isEmpty())
        return {WebAddress::Kind::invalid, {}};
    if (url.scheme().isEmpty())
        url.setScheme(QStringLiteral("https"));
    const QString scheme = url.scheme().toLower();
    if (!isWebScheme(scheme))
        return {WebAddress::Kind::refused, url};
    if (url.host().isEmpty())
        return {WebAddress::Kind::invalid, {}};
    return {WebAddress::Kind::web, url};
}

bool isOpenableWebUrl(const QUrl &url)
{
    return url.isValid() && isWebScheme(url.scheme().toLower()) && !url.host().isEmpty();
}

bool isPlatformWebAddress(const QUrl &url)
{
    if (!isOpenableWebUrl(url))
        return false;
    const bool secure = url.scheme().toLower() == QLatin1String("https");
    if (!secure && currentApiEnvironment() != ApiEnvironment::development)
        return false;
    return platformHosts().contains(cookieDomainFor(url));
}

QString cookieDomainFor(const QUrl &url)
{
    return withoutWww(url.host().toLower());
}

QList<QNetworkCookie> sessionCookiesFor(const QUrl &url, const UserStore *users)
{
    if (!users || !isPlatformWebAddress(url))
        return {};
    const bool secure = url.scheme().toLower() == QLatin1String("https");
    const auto text = [users](UserStoreKey key) { return users->readUserValue<QString>(key).value_or(QString()); };

    QList<QNetworkCookie> cookies;
    const auto add = [&](const char *name, const QString &value, bool httpOnly) {
        if (value.isEmpty())
            return;
        QNetworkCookie c(QByteArray(name), value.toUtf8());
        c.setDomain(cookieDomainFor(url));
        c.setPath(QStringLiteral("/"));
        c.setHttpOnly(httpOnly);
        c.setSecure(secure);
        cookies.append(c);
    };

    const QString token = text(UserStoreKey::token);
    if (!token.isEmpty())
        add("token", text(UserStoreKey::tokenType) + QLatin1Char(' ') + token, true);
    add("nickName", text(UserStoreKey::nickName), false);
    const QString language = text(UserStoreKey::language);
    add("appLang", language.isEmpty() ? QStringLiteral("system") : language, false);
    return cookies;
}

} // namespace quorvi
