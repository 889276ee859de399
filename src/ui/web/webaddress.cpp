#include "webaddress.h"

#include "buildsettings.h"
#include "endpoints.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "userstore.h"

#include <QHash>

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

// The platform's own hosts in the current environment: the production
// hosts always, the development host only while the development
// environment is on.
QStringList platformHosts()
{
    QStringList hosts{
        QString::fromLatin1(build::productionHost),
        endpointsFor(ApiEnvironment::production).appApiBaseUrl.host(),
    };
    if (currentApiEnvironment() == ApiEnvironment::development) {
        hosts << QString::fromLatin1(build::developmentHost)
              // The development side may be pointed elsewhere (a local sandbox).
              << appApiBaseUrl().host();
    }
    for (QString &h : hosts)
        h = withoutWww(h.toLower());
    hosts.removeAll(QString());
    hosts.removeDuplicates();
    return hosts;
}

// The hosts of the https links of the loaded public web configuration: the
// platform may serve its forms (KYC, account opening, transfers) from web
// hosts of their own.
QStringList webConfigHosts()
{
    auto *config = locator().find<PublicConfigController>();
    if (!config || !config->webConfig())
        return {};
    const WebConfig &w = *config->webConfig();
    QStringList hosts;
    for (const std::optional<QString> &link :
         {w.clauseService, w.clausePrivacy, w.agentPage, w.pilotUserGuideClause, w.pilotClause, w.openAccount,
          w.taskListPage, w.taskMyCommissionPage, w.editOpenAccount, w.transferPage, w.inviterPage, w.kycPage}) {
        if (!link)
            continue;
        const QUrl url(link->trimmed(), QUrl::StrictMode);
        if (url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty())
            hosts << withoutWww(url.host().toLower());
    }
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
    if (secure && webConfigHosts().contains(cookieDomainFor(url)))
        return true;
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
        // Host-only (no domain attribute: no subdomain receives it), and the
        // value percent-encoded, so that nothing in it (";" in a nickname)
        // can add attributes or cookies.
        QNetworkCookie c(QByteArray(name), QUrl::toPercentEncoding(value));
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

QString serverPictureUrl(const QString &address)
{
    // A list reload asks for the same addresses again (the conversation
    // list: one per row); an https address's answer depends on the address
    // alone, so it is kept, per thread, up to a bound.
    thread_local QHash<QString, QString> httpsAnswers;
    if (address.isEmpty())
        return {};
    if (const auto kept = httpsAnswers.constFind(address); kept != httpsAnswers.cend())
        return *kept;
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    if (url.scheme() == QLatin1String("https")) {
        QString answer = url.toString();
        if (httpsAnswers.size() >= 4096)
            httpsAnswers.clear();
        httpsAnswers.insert(address, answer);
        return answer;
    }
    const bool development = currentApiEnvironment() == ApiEnvironment::development;
    if (url.scheme() == QLatin1String("http") && development && url.host() == appApiBaseUrl().host())
        return url.toString();
    return {};
}

} // namespace quorvi
