/*
 * Keeps the wallet's record list, its paging and its total in step with the chosen type, dates and
 * coin. A filter change calls refresh(), which empties the list, raises the generation m_gen and
 * loads the first page and the total side by side; loadMore() then appends further pages. Each
 * loader notes the generation before it waits and drops its reply if a refresh has happened since.
 * An initial type takes effect only if it is set before start(), which copies it into the filter
 * and begins loading.
 */
#include "walletrecordscontroller.h"

#include "accountevents.h"
#include "apiprovider.h"
#include "applogger.h"
#include "enummeta.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "walletapi.h"

#include <QJSValue>

namespace quorvi {

namespace {

// The bar's order, not the declaration order.
constexpr WalletRecordTypeEnum kChipOrder[] = {
    WalletRecordTypeEnum::openFee,          WalletRecordTypeEnum::closeFee,
    WalletRecordTypeEnum::fundingFee,       WalletRecordTypeEnum::positionPnl,
    WalletRecordTypeEnum::withdrawalConfirm, WalletRecordTypeEnum::balanceAdjustment,
    WalletRecordTypeEnum::commissionOpen,   WalletRecordTypeEnum::commissionClose,
    WalletRecordTypeEnum::profitSharePartner, WalletRecordTypeEnum::profitSharePilot,
};

} // namespace

WalletRecordsController::WalletRecordsController(QObject *parent) : QObject(parent)
{
    // The status controller may not be registered, so every use of m_status tests it first.
    m_status = locator().find<UserStatusController>();
    if (m_status)
        connect(m_status, &UserStatusController::selectedCoinChanged, this, &WalletRecordsController::coinChanged);
}

void WalletRecordsController::setInitialType(int code)
{
    // A negative code means all types. An unknown code also ends up as no type here, whereas
    // selectWalletRecordType ignores it.
    const auto type = code < 0 ? std::nullopt : walletRecordTypeFromCode(code);
    if (type == m_initialType)
        return;
    m_initialType = type;
    Q_EMIT initialTypeChanged();
}

QString WalletRecordsController::totalText() const
{
    return signedUsdText(m_total);
}

QVariant WalletRecordsController::dateRange() const
{
    if (!m_start || !m_end)
        return {};
    // The stored end is the last moment of its day, so both ends are taken back to the start of
    // their local day: an end of 23:59:59.999 on 5 March comes out as 00:00 on 5 March.
    return QVariantMap{{QStringLiteral("start"), m_start->toLocalTime().date().startOfDay()},
                       {QStringLiteral("end"), m_end->toLocalTime().date().startOfDay()}};
}

bool WalletRecordsController::usdSelected() const
{
    return m_status && m_status->isUsdSelected();
}

QVariantList WalletRecordsController::typeChips() const
{
    // The leading chip carries -1, which selectWalletRecordType reads as "no type filter".
    QVariantList chips{QVariantMap{{QStringLiteral("code"), -1}, {QStringLiteral("label"), translate(QStringLiteral("all"))}}};
    for (WalletRecordTypeEnum t : kChipOrder)
        chips.append(QVariantMap{{QStringLiteral("code"), int(t)}, {QStringLiteral("label"), walletRecordTypeLabel(int(t))}});
    return chips;
}

WalletRecordQuery WalletRecordsController::buildWalletRecordQuery() const
{
    WalletRecordQuery q;
    if (m_selectedType)
        q.type = int(*m_selectedType);
    // Without a status controller the query falls back to USDT and wallet type 0. The coin is read
    // anew for each request and not stored here.
    q.coinType = m_status ? enumCode(m_status->selectedCoin()) : enumCode(CoinType::usdt);
    q.walletType = m_status ? enumCode(m_status->walletType()) : 0;
    q.startTime = m_start;
    q.endTime = m_end;
    return q;
}

void WalletRecordsController::start()
{
    // A second call would subscribe again, and each coin change would then reload the list twice.
    if (m_started)
        return;
    m_started = true;
    // The type has to be in place before refresh(), which builds its query from it.
    m_selectedType = m_initialType;
    Q_EMIT selectedTypeChanged();
    m_subscriptions << appEventBus().subscribe<CoinTypeChangedEvent>(this, [this](const CoinTypeChangedEvent &) { refresh(); });
    refresh();
}

void WalletRecordsController::setLoading(bool page, bool stat)
{
    // Both flags share one signal. A caller that changes one passes the other's current value, so
    // the page and total loads don't overwrite each other's state.
    if (page == m_loading && stat == m_statLoading)
        return;
    m_loading = page;
    m_statLoading = stat;
    Q_EMIT loadingChanged();
}

void WalletRecordsController::setTotal(const Decimal &total)
{
    if (total == m_total)
        return;
    m_total = total;
    Q_EMIT totalChanged();
}

QCoro::Task<> WalletRecordsController::refreshWalletRecords()
{
    // A new generation: whatever the previous filter still has on its way
    // is dropped, and its busy flags no longer hold the new loads back.
    ++m_gen;
    m_nextPage = 1;
    m_noMore = false;
    m_recordList.clear();
    m_records.reset();
    m_loading = false;
    m_statLoading = false;
    Q_EMIT loadingChanged();
    // A QCoro task starts running when it is called, so both requests are on their way before the
    // first wait.
    auto page = loadWalletRecordPage();
    auto stat = loadWalletRecordStat();
    QUORVI_AWAIT_ALIVE(const auto paged, std::move(page));
    QUORVI_AWAIT_ALIVE(const auto totalled, std::move(stat));
    // Errors are rethrown only after both loads have ended, so a failed page does not cut the
    // total short.
    paged.rethrow();
    totalled.rethrow();
}

QCoro::Task<> WalletRecordsController::loadWalletRecordPage()
{
    // The flag is set before the wait below, so a second call in the meantime returns here and the
    // same page is not fetched and appended twice.
    if (m_loading || m_noMore)
        co_return;
    const quint64 gen = m_gen;
    setLoading(true, m_statLoading);
    const PageQuery<WalletRecordQuery> query{m_nextPage, kPageSize, buildWalletRecordQuery()};
    QUORVI_AWAIT_ALIVE(const auto reply, fetchWalletRecords(apiProvider(), query));
    std::optional<WalletPage<WalletRecord>> page;
    if (!reply)
        qCWarning(lcUi) << "wallet records: page" << query.page << "failed:" << reply.errorText();
    else if (!(page = reply->data))
        qCWarning(lcUi) << "wallet records: a page without data";
    // The flags are left alone on this path: the refresh that raised m_gen has already reset them,
    // and they may now belong to a newer load.
    if (gen != m_gen)
        co_return; // an older filter's answer
    // After a failure neither the page number nor m_noMore changes, so the next loadMore() asks
    // for the same page again.
    if (page) {
        if (!page->items.isEmpty()) {
            ++m_nextPage;
            QList<QVariantMap> rows;
            rows.reserve(page->items.size());
            for (const WalletRecord &r : page->items)
                rows.append(walletRecordRow(r));
            // The records and their display rows are appended together, so an index means the same
            // entry in both lists.
            m_recordList.append(page->items);
            m_records.append(rows);
        }
        // A page that is not full is the last one. If the records fill the last page exactly, one
        // more request brings an empty page and ends the paging.
        m_noMore = page->items.size() < kPageSize;
    }
    // m_statLoading is read again here because the total may have arrived during the wait.
    setLoading(false, m_statLoading);
}

QCoro::Task<> WalletRecordsController::loadWalletRecordStat()
{
    if (m_statLoading)
        co_return;
    const quint64 gen = m_gen;
    setLoading(m_loading, true);
    const WalletRecordQuery query = buildWalletRecordQuery();
    QUORVI_AWAIT_ALIVE(const auto reply, fetchWalletRecordStat(apiProvider(), query));
    // Starts at zero, so a failed or missing total replaces the previous filter's figure instead
    // of leaving it beside the new list.
    Decimal total;
    if (!reply)
        qCWarning(lcUi) << "wallet records: the total failed:" << reply.errorText();
    else if (reply->data && reply->data->totalProfile)
        total = *reply->data->totalProfile;
    // A late total from an older filter must neither be shown nor clear the busy flag of the newer
    // load.
    if (gen != m_gen)
        co_return;
    setTotal(total);
    setLoading(m_loading, false);
}

void WalletRecordsController::refresh()
{
    startInBackground(refreshWalletRecords(), QStringLiteral("wallet records"));
}

void WalletRecordsController::loadMore()
{
    if (!m_loading && !m_noMore)
        startInBackground(loadWalletRecordPage(), QStringLiteral("wallet records page"));
}

void WalletRecordsController::selectWalletRecordType(int code)
{
    const auto type = code < 0 ? std::nullopt : walletRecordTypeFromCode(code);
    // An unknown code leaves the current filter as it is; without this test it would count as "all
    // types".
    if (code >= 0 && !type)
        return;
    // Choosing the active type again sends no request.
    if (type == m_selectedType)
        return;
    m_selectedType = type;
    Q_EMIT selectedTypeChanged();
    refresh();
}

void WalletRecordsController::applyWalletRecordDateFilter(const QDate &start, const QDate &end)
{
    // A range of whole local days: from the start day's first moment to the
    // end day's last.
    const bool range = start.isValid() && end.isValid();
    // Both days are needed: if either is invalid, both limits are cleared and the list loads
    // without a date filter.
    m_start = range ? std::optional(start.startOfDay()) : std::nullopt;
    m_end = range ? std::optional(end.endOfDay()) : std::nullopt;
    Q_EMIT dateQueryChanged();
    refresh();
}

void WalletRecordsController::applyDateRange(const QVariant &range)
{
    QVariant v = range;
    // An object passed from QML can arrive wrapped in a QJSValue, and toMap() on the wrapper would
    // not give its keys, so it is unwrapped first.
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    const QVariantMap map = v.toMap();
    // Dates from QML arrive as date-times; their local day is the day meant.
    const auto day = [&](const char *key) { return map.value(QLatin1String(key)).toDateTime().toLocalTime().date(); };
    // A missing key gives an invalid date, so an empty or null range clears the filter.
    applyWalletRecordDateFilter(day("start"), day("end"));
}

void WalletRecordsController::selectCoinType(int coinType)
{
    // Only passes the choice on. The list reloads when the CoinTypeChangedEvent subscribed to in
    // start() arrives.
    if (m_status)
        m_status->selectCoinType(coinType);
}

} // namespace quorvi
