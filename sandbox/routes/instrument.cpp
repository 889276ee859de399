// The instrument page's data: the ticker detail of every demo ticker, the
// ticker's news in pages (20, then 3, then an empty page) and the fee
// settings. Every fifth ticker of a kind has no price precision and no low
// in its detail, as some instruments of the platform do.
#include "marketdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QJsonArray>

namespace quorvi::sandbox {

namespace {

// Joins the fixed facts in DemoTicker with the socket's live quote and day figures, so the page
// agrees with the values pushed to it. Apart from those figures, all of it follows from the ticker
// and its place in its kind's list.
QJsonObject tickerDetail(Sandbox &sb, const DemoTicker &t)
{
    const QJsonObject q = sb.sockets().currentQuote(t.ticker);
    // The day's prices, volume and turnover are those the ticker's pushes carry.
    const QJsonObject day = sb.sockets().currentDay(t.ticker);
    const QList<DemoTicker> &kind = demoTickers(t.marketType);
    // The position within the ticker's own kind decides both hasFocus and sparse. The caller
    // passes a ticker found by findDemoTicker; one absent from the list would get the list's size
    // as its index.
    const qsizetype index = std::find_if(kind.begin(), kind.end(), [&](const DemoTicker &o) { return o.ticker == t.ticker; })
                            - kind.begin();
    // Counting from zero, positions 4, 9, 14 and so on are the sparse ones.
    const bool sparse = index % 5 == 4;
    const int digits = t.pricePrecision;
    const auto text = [digits](double v) { return QString::number(v, 'f', digits); };
    // Kind 0 sends its logo text as it stands, while the other kinds get the sandbox origin in
    // front. The day's volume arrives as text and leaves as a number, whereas high, open and close
    // go the other way. The tick size is one unit of the last decimal: 2 digits give "0.01" and 0
    // digits give "1".
    QJsonObject d{
        {QStringLiteral("name"), t.name},
        {QStringLiteral("fullName"), t.name},
        {QStringLiteral("ticker"), t.ticker},
        {QStringLiteral("symbol"), t.ticker},
        {QStringLiteral("logo"), t.marketType == 0 ? t.logo : sb.origin().toString() + t.logo},
        {QStringLiteral("marketType"), t.marketType},
        {QStringLiteral("percent"), q.value(QStringLiteral("percent"))},
        {QStringLiteral("change"), q.value(QStringLiteral("change"))},
        {QStringLiteral("ask"), q.value(QStringLiteral("ask"))},
        {QStringLiteral("bid"), q.value(QStringLiteral("bid"))},
        {QStringLiteral("high"), text(day.value(QStringLiteral("high")).toDouble())},
        {QStringLiteral("open"), text(day.value(QStringLiteral("open")).toDouble())},
        {QStringLiteral("close"), text(day.value(QStringLiteral("close")).toDouble())},
        {QStringLiteral("volume"), day.value(QStringLiteral("volume")).toString().toDouble()},
        {QStringLiteral("quoteVolume"), day.value(QStringLiteral("quoteVolume"))},
        {QStringLiteral("number"), day.value(QStringLiteral("number"))},
        {QStringLiteral("hasFocus"), index < 3},
        {QStringLiteral("maxQty"), QStringLiteral("1000")},
        {QStringLiteral("minAmount"), QStringLiteral("10")},
        {QStringLiteral("maxAmount"), QStringLiteral("1000000")},
        {QStringLiteral("tickSize"), QString::number(std::pow(10.0, -digits), 'f', digits)},
        {QStringLiteral("quantityPrecision"), 0},
        {QStringLiteral("canOrder"), true},
        {QStringLiteral("buyRate"), QStringLiteral("0.0125")},
        {QStringLiteral("sellRate"), QStringLiteral("-0.008")},
        {QStringLiteral("openFee"), QStringLiteral("0.05")},
        {QStringLiteral("closeFee"), QStringLiteral("0.05")},
    };
    // The two keys are left out altogether, not sent as null. The other prices of a sparse ticker
    // are still written with its real precision.
    if (!sparse) {
        d.insert(QStringLiteral("pricePrecision"), digits);
        d.insert(QStringLiteral("low"), text(day.value(QStringLiteral("low")).toDouble()));
    }
    return d;
}

QJsonObject newsRow(const Sandbox &sb, const QString &ticker, int n)
{
    // Row 0 is dated now and each later row 47 minutes earlier, so row 22 is 17 hours 14 minutes
    // old. The time is in milliseconds; the news of search-all uses seconds. Widening n first
    // keeps the product out of int range limits.
    const qint64 at = QDateTime::currentMSecsSinceEpoch() - qint64(n) * 47 * 60'000;
    QJsonObject row{
        {QStringLiteral("id"), ticker + QStringLiteral("-news-") + QString::number(n)},
        {QStringLiteral("time"), QString::number(at)},
        {QStringLiteral("title"), QStringLiteral("%1: session review %2").arg(ticker).arg(n)},
        {QStringLiteral("createBy"), n % 2 ? QStringLiteral("Market Desk") : QStringLiteral("Research Team")},
        {QStringLiteral("likeCount"), 3 * n},
    };
    // Rows 2, 5, 8 and so on have no description. Together with the cover rule below, six rows in
    // a row show every mix: row 0 has both, row 1 only the description, row 2 only the cover and
    // row 5 neither.
    if (n % 3 != 2)
        row.insert(QStringLiteral("description"),
                   QStringLiteral("Price action, volume and the levels traders watch for %1.").arg(ticker));
    if (n % 2 == 0)
        row.insert(QStringLiteral("coverImg"), sb.origin().toString() + demoLogoPath(ticker));
    return row;
}

} // namespace

QUORVI_SANDBOX_ROUTES(instrumentRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/market/ticker-detail")), [](Sandbox &sb, const RecordedRequest &req) {
        const DemoTicker *t = findDemoTicker(req.json().value(QStringLiteral("ticker")).toString());
        // Answered before tickerDetail runs, as that needs a real ticker to work from.
        if (!t)
            return Reply::businessError(1001, QStringLiteral("Unknown ticker"));
        return Reply::ok(tickerDetail(sb, *t));
    });
    routes.post(appPath(QStringLiteral("/app-api/v1/market/ticker-news-list")), [](Sandbox &sb, const RecordedRequest &req) {
        const QJsonObject body = req.json();
        const QString ticker = body.value(QStringLiteral("query")).toObject().value(QStringLiteral("ticker")).toString();
        const int page = std::max(1, body.value(QStringLiteral("page")).toInt(1));
        // The page sizes are fixed here and a pageSize in the body is not read. The total of 23
        // below is the sum of these sizes, so the two must change together.
        const int size = page == 1 ? 20 : page == 2 ? 3 : 0;
        QJsonArray items;
        // Page 1 makes rows 0 to 19 and page 2 rows 20 to 22, so the ids stay unique and the times
        // keep falling across the page break. The ticker is not looked up, so an unknown one gets
        // news too.
        for (int i = 0; i < size; ++i)
            items.append(newsRow(sb, ticker, (page - 1) * 20 + i));
        return Reply::ok(QJsonObject{{QStringLiteral("total"), 23}, {QStringLiteral("items"), items}});
    });
}

} // namespace quorvi::sandbox
