/*
 * Loads the funding orders of the chosen way and filter page by page and keeps them as rows for
 * the list. The first start, a new filter and, once started, a new way go through refresh(), which
 * empties the rows and begins again at page 1; loadMore() appends the next page. Each refresh
 * raises a generation number, and an answer that arrives for an outdated number changes nothing.
 */
#include "fundinghistorycontroller.h"

#include "apiprovider.h"
#include "applogger.h"
#include "liveawait.h"
#include "sessionservices.h"
#include "translationtable.h"
#include "walletapi.h"

namespace quorvi {

namespace {

constexpr TransFerTypeEnum kFilters[] = {TransFerTypeEnum::all, TransFerTypeEnum::deposit, TransFerTypeEnum::withdraw,
                                         TransFerTypeEnum::process};

} // namespace

QString transferTypeLabel(TransFerTypeEnum type)
{
    switch (type) {
    case TransFerTypeEnum::all:
        return translate(QStringLiteral("all"));
    case TransFerTypeEnum::deposit:
        return translate(QStringLiteral("Deposit"));
    case TransFerTypeEnum::withdraw:
        return translate(QStringLiteral("Withdraw"));
    case TransFerTypeEnum::process:
        return QStringLiteral("Processing");
    }
    return {};
}

FundingHistoryController::FundingHistoryController(QObject *parent) : QObject(parent) {}

QString FundingHistoryController::wayText() const
{
    return m_way == TransFerWay::crypto ? QStringLiteral("crypto") : QStringLiteral("wire");
}

void FundingHistoryController::setWayText(const QString &way)
{
    // Any text other than "crypto" selects wire.
    const TransFerWay w = way == QLatin1String("crypto") ? TransFerWay::crypto : TransFerWay::wire;
    if (w == m_way)
        return;
    m_way = w;
    Q_EMIT wayChanged();
    // Before start() the way is only stored; the first load then uses it.
    if (m_started)
        refresh();
}

QString FundingHistoryController::filterLabel() const
{
    return transferTypeLabel(m_filter);
}

QVariantList FundingHistoryController::filterOptions() const
{
    QVariantList out;
    for (TransFerTypeEnum t : kFilters)
        out.append(QVariantMap{{QStringLiteral("code"), int(t)}, {QStringLiteral("label"), transferTypeLabel(t)}});
    return out;
}

QString FundingHistoryController::pageStatus() const
{
    switch (m_status) {
    case Status::loading:
        return QStringLiteral("loading");
    case Status::ready:
        return QStringLiteral("ready");
    case Status::empty:
        return QStringLiteral("empty");
    case Status::error:
        return QStringLiteral("error");
    }
    return {};
}

FundOrderQuery FundingHistoryController::queryFor(TransFerTypeEnum filter) const
{
    // The type is set for deposit and withdraw alone; the other two filters leave it at its
    // default, and process is told apart by inPending. Crypto with withdraw gives coinType 1,
    // inPending false, type 0.
    FundOrderQuery q;
    q.coinType = m_way == TransFerWay::crypto ? 1 : 0;
    q.inPending = filter == TransFerTypeEnum::process;
    if (filter == TransFerTypeEnum::deposit)
        q.type = 1;
    else if (filter == TransFerTypeEnum::withdraw)
        q.type = 0;
    return q;
}

void FundingHistoryController::setState(Status status, bool loading)
{
    if (status == m_status && loading == m_loading)
        return;
    m_status = status;
    m_loading = loading;
    Q_EMIT stateChanged();
}

void FundingHistoryController::start()
{
    if (m_started)
        return;
    m_started = true;
    refresh();
}

QCoro::Task<> FundingHistoryController::refreshFundingHistory()
{
    ++m_gen;
    m_nextPage = 1;
    m_noMore = false;
    m_rows.reset();
    m_loading = false; // a load of the previous generation no longer holds this one back
    setState(Status::loading, false);
    QUORVI_AWAIT_ALIVE(const auto loaded, loadFundingHistory());
    loaded.rethrow();
}

QCoro::Task<> FundingHistoryController::loadFundingHistory()
{
    if (m_loading || m_noMore)
        co_return;
    const quint64 gen = m_gen;
    // The status stays as it is while a page loads, so rows already shown remain ready and only
    // the loading flag changes.
    setState(m_status, true);
    const PageQuery<FundOrderQuery> query{m_nextPage, kPageSize, queryFor(m_filter)};
    QUORVI_AWAIT_ALIVE(const auto reply, fetchPendingFundOrders(apiProvider(), query));
    std::optional<WalletPage<FundOrder>> page;
    if (reply)
        page = reply->data.value_or(WalletPage<FundOrder>{});
    else
        qCWarning(lcUi) << "funding history: page" << query.page << "failed:" << reply.errorText();
    // A refresh ran during the wait. Return before touching m_loading or the rows, since both now
    // belong to the newer load.
    if (gen != m_gen)
        co_return;
    if (!page) {
        // The first page failing is the page's error; a later one keeps the rows.
        setState(m_rows.count() == 0 ? Status::error : m_status, false);
        co_return;
    }
    if (!page->items.isEmpty()) {
        // The page number advances only after a page with items, so a failed page is asked for
        // again by the next loadMore().
        ++m_nextPage;
        QList<QVariantMap> rows;
        rows.reserve(page->items.size());
        for (const FundOrder &o : page->items)
            rows.append(fundOrderRow(o));
        m_rows.append(rows);
    }
    // A short page is the last one. When the last page is exactly full, one more request comes
    // back empty, adds no rows and ends the paging here.
    m_noMore = page->items.size() < kPageSize;
    setState(m_rows.count() == 0 ? Status::empty : Status::ready, false);
}

void FundingHistoryController::refresh()
{
    startInBackground(refreshFundingHistory(), QStringLiteral("funding history"));
}

void FundingHistoryController::loadMore()
{
    // After a failed first page only a refresh loads again, as it resets the status to loading.
    if (!m_loading && !m_noMore && m_status != Status::error)
        startInBackground(loadFundingHistory(), QStringLiteral("funding history page"));
}

void FundingHistoryController::selectFundingFilter(int code)
{
    // A code that matches none of the listed filters falls out of the loop and changes nothing.
    for (TransFerTypeEnum t : kFilters) {
        if (int(t) != code)
            continue;
        if (t == m_filter)
            return;
        m_filter = t;
        Q_EMIT filterChanged();
        refresh();
        return;
    }
}

} // namespace quorvi
