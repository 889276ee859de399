// The platform's public configuration: web links, the market maker, market
// hours, settlement currencies and the daily device registration.
#include "publicconfigdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace quorvi::sandbox {

namespace {

// Both makerInfo and marketStatus loop over this list, so their replies carry the same kinds as
// keys. A kind added here without further changes gets the "v1" list style, no depth style and an
// open market, because the special cases below compare against literal names.
const QStringList kKinds{QStringLiteral("forex"), QStringLiteral("spot"), QStringLiteral("crypto"),
                         QStringLiteral("stock"), QStringLiteral("etf"),  QStringLiteral("fund"),
                         QStringLiteral("indices")};

QJsonObject webConfig(const Sandbox &sb)
{
    // Turns a bare page name into a full link on the sandbox's own host: "terms" becomes the path
    // "/pages/terms", which sb.url resolves. Names pass through QLatin1String, so keep them to
    // plain ASCII.
    const auto page = [&](const char *name) { return sb.url(QStringLiteral("/pages/") + QLatin1String(name)).toString(); };
    return QJsonObject{
        {QStringLiteral("clauseService"), page("terms")},
        {QStringLiteral("clausePrivacy"), page("privacy")},
        {QStringLiteral("agentPage"), page("agent")},
        {QStringLiteral("pilotUserGuideClause"), page("pilot-guide")},
        {QStringLiteral("pilotClause"), page("pilot-terms")},
        {QStringLiteral("openAccount"), page("open-account")},
        {QStringLiteral("taskListPage"), page("tasks")},
        {QStringLiteral("taskMyCommissionPage"), page("commission")},
        {QStringLiteral("editOpenAccount"), page("edit-open-account")},
        {QStringLiteral("transferPage"), page("transfer")},
        {QStringLiteral("inviterPage"), page("invite")},
        {QStringLiteral("kycPage"), page("kyc")},
    };
}

// The user number is derived from the id by a prefix, so id "9001" gives "M9001". The logo is sent
// as an empty string rather than left out, which keeps the key present.
QJsonObject profile(const QString &id, const QString &name, int type)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("userNumber"), QStringLiteral("M") + id},
                       {QStringLiteral("shortName"), name},
                       {QStringLiteral("logo"), QString()},
                       {QStringLiteral("webSide"), QStringLiteral("https://maker.quorvi.test")},
                       {QStringLiteral("type"), type}};
}

// The quote card style of a kind: currency pairs as FX cards, crypto as CR
// cards, the rest as the compact quote cards.
QString listStyleOf(const QString &kind)
{
    if (kind == QStringLiteral("forex"))
        return QStringLiteral("v2");
    if (kind == QStringLiteral("crypto"))
        return QStringLiteral("v3");
    // Spot, stock, etf, fund and indices end up here, as would any unknown or differently cased
    // name, since the comparisons are exact.
    return QStringLiteral("v1");
}

QJsonObject makerInfo(const PublicConfigSandbox &config)
{
    QJsonObject style;
    QJsonObject margins;
    for (const QString &k : kKinds) {
        // Only crypto and forex get the depth style, the same two kinds that have their own card
        // style in listStyleOf.
        const bool depth = k == QStringLiteral("crypto") || k == QStringLiteral("forex");
        style.insert(k, QJsonObject{{QStringLiteral("klineStyle"), true},
                                    {QStringLiteral("listStyle"), listStyleOf(k)},
                                    {QStringLiteral("depthStyle"), depth}});
        margins.insert(k, QJsonArray{1, 5, 10, 20});
    }
    // The "market" list comes from the sandbox state, while the styles and margins cover all of
    // kKinds. A kind missing from makerKinds therefore still has a style entry, but a kind found
    // only in makerKinds has none.
    return QJsonObject{
        {QStringLiteral("makerInfo"), profile(QStringLiteral("9001"), QStringLiteral("Quorvi Markets"), 1)},
        {QStringLiteral("dataSourceInfo"), profile(QStringLiteral("9002"), QStringLiteral("Quorvi Data"), 2)},
        {QStringLiteral("market"), QJsonArray::fromStringList(config.makerKinds)},
        {QStringLiteral("marketStyle"), style},
        {QStringLiteral("marginRateList"), margins},
    };
}

// Every kind is open around the clock but the stock market, which is
// closed with the next session's hours; ETFs and funds trade in the stock
// market's session (the app reads their open state from it).
QJsonObject marketStatus()
{
    // Read once before the loop so that all kinds are measured from the same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonObject o;
    for (const QString &k : kKinds) {
        const bool stock = k == QStringLiteral("stock") || k == QStringLiteral("etf") || k == QStringLiteral("fund");
        // The hours move with the clock on every request. At 12:00 UTC the stock session runs from
        // 22:00 to 04:00 the next day, and the other kinds from 11:00 to 12:00 the next day.
        // Waiting thus never opens the stock market, as its start stays ten hours ahead.
        const QDateTime start = stock ? now.addSecs(3600 * 10) : now.addSecs(-3600);
        const QDateTime end = stock ? now.addSecs(3600 * 16) : now.addDays(1);
        // Times go out as epoch milliseconds in decimal strings, not JSON numbers, so a reader has
        // to parse them.
        o.insert(k, QJsonObject{{QStringLiteral("status"), !stock},
                                {QStringLiteral("gmtStart"), QString::number(start.toMSecsSinceEpoch())},
                                {QStringLiteral("gmtEnd"), QString::number(end.toMSecsSinceEpoch())}});
    }
    return o;
}

} // namespace

QUORVI_SANDBOX_ROUTES(publicConfigRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/public/web-config")),
                [](Sandbox &sb, const RecordedRequest &) { return Reply::ok(webConfig(sb)); });
    // The state is looked up inside the handler, so each request builds its reply from the state
    // at that moment, not from when the route was registered.
    routes.post(appPath(QStringLiteral("/app-api/v1/public/get-maker-info")),
                [](Sandbox &sb, const RecordedRequest &) { return Reply::ok(makerInfo(sb.state<PublicConfigSandbox>())); });
    routes.post(appPath(QStringLiteral("/app-api/v1/public/market-status")),
                [](Sandbox &, const RecordedRequest &) { return Reply::ok(marketStatus()); });
    // A fixed reply: the keys are lower case, the nicknames upper case, and both coins are
    // enabled.
    routes.post(appPath(QStringLiteral("/app-api/v1/public/get-support-coin")), [](Sandbox &, const RecordedRequest &) {
        return Reply::ok(QJsonObject{
            {QStringLiteral("usd"), QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("nickname"), QStringLiteral("USD")}}},
            {QStringLiteral("usdt"), QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("nickname"), QStringLiteral("USDT")}}},
        });
    });
    // The request is not read here, so any body gets the same kind of answer: the current time in
    // epoch milliseconds, again as a string.
    routes.post(appPath(QStringLiteral("/app-api/v1/public/set-device-info")), [](Sandbox &, const RecordedRequest &) {
        return Reply::ok(QJsonObject{{QStringLiteral("gmtStat"), QString::number(QDateTime::currentMSecsSinceEpoch())}});
    });
}

} // namespace quorvi::sandbox
