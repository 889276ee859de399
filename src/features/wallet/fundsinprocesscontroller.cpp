/*
 * Loads the deposit, withdrawal and under-review orders of the selected funding currency, one
 * request after another, into three row models. start() subscribes to currency changes and
 * submitted orders and makes the first load; those events, pulls and tab taps all lead to
 * loadFundOrders(). It numbers each load in m_gen, and loadList() compares that number after its
 * wait, before it touches a list. The summary stores nothing: it is worked out from the status
 * controller at each read.
 */
#include "fundsinprocesscontroller.h"

#include "accountevents.h"
#include "accountgate.h"
#include "apiprovider.h"
#include "applogger.h"
#include "liveawait.h"
#include "publicconfig.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "uiformatters.h"
#include "userstatus.h"
#include "walletapi.h"
#include "walletdesk.h"

namespace quorvi {

namespace {

// The filter of each tab: deposits, withdrawals, orders under review.
FundOrderQuery tabQuery(int tab, int coinType)
{
    // Type 1 means deposits and 0 withdrawals. Tab 2 leaves type at its default and selects by
    // inPending alone, so both kinds can come back. Tab 1 with coin type 0 asks for USD
    // withdrawals.
    FundOrderQuery q;
    q.coinType = coinType;
    q.inPending = tab == 2;
    if (tab == 0)
        q.type = 1;
    else if (tab == 1)
        q.type = 0;
    return q;
}

} // namespace

// The link is trimmed first, so one of blanks only counts as no link. "p" with usd true gives
// "p?isUsd=1".
QString transferPageUrl(const QString &link, bool usd)
{
    const QString base = link.trimmed();
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("?isUsd=") + (usd ? QLatin1Char('1') : QLatin1Char('0'));
}

FundsInProcessController::FundsInProcessController(QObject *parent) : QObject(parent)
{
    // The locator may have no status controller, so each use of m_status checks it and falls back
    // to the crypto side.
    m_status = locator().find<UserStatusController>();
    if (m_status) {
        connect(m_status, &UserStatusController::figuresChanged, this, &FundsInProcessController::summaryChanged);
        connect(m_status, &UserStatusController::selectedCoinChanged, this, &FundsInProcessController::summaryChanged);
    }
}

QVariantMap FundsInProcessController::summary() const
{
    const bool usd = m_status && m_status->isUsdSelected();
    const WalletHomeInputs in = walletHomeInputs(usd ? TransFerWay::wire : TransFerWay::crypto,
                                                 m_status ? m_status->spotWallet() : std::optional<SpotWallet>(), false);
    return {{QStringLiteral("title"), usd ? QStringLiteral("Cash Wallet") : QStringLiteral("Crypto Wallet")},
            {QStringLiteral("currency"), usd ? QStringLiteral("USD") : QStringLiteral("USDT")},
            // The net value with the live floating profit, as the account card above shows it.
            {QStringLiteral("net"), formatMoney(m_status ? m_status->netWorthForCoin() : Decimal())},
            {QStringLiteral("balance"), formatMoney(in.totalBalance)},
            {QStringLiteral("available"), formatMoney(in.availableBalance)}};
}

void FundsInProcessController::start()
{
    // A second start would subscribe again, and each event would then load the lists twice.
    if (m_started)
        return;
    m_started = true;
    m_subscriptions << appEventBus().subscribe<CoinTypeChangedEvent>(this, [this](const CoinTypeChangedEvent &e) {
        // The coin is set before the refresh because tabQuery() gets m_queryCoinType when each
        // request is built.
        setCoin(e.coin == CoinType::usd ? 0 : 1);
        refresh();
    });
    m_subscriptions << appEventBus().subscribe<FundOrderSubmittedEvent>(this, [this](const FundOrderSubmittedEvent &) { refresh(); });
    setCoin(m_status && m_status->isUsdSelected() ? 0 : 1);
    refresh();
}

void FundsInProcessController::setCoin(int queryCoinType)
{
    if (queryCoinType == m_queryCoinType)
        return;
    m_queryCoinType = queryCoinType;
    Q_EMIT coinChanged();
}

void FundsInProcessController::setLoading(bool on)
{
    if (on == m_loading)
        return;
    m_loading = on;
    Q_EMIT loadingChanged();
}

// Gives true when the list was filled and false when a newer load has taken over; a failed request
// leaves as an exception through rethrow().
QCoro::Task<bool> FundsInProcessController::loadList(int tab, quint64 gen)
{
    const PageQuery<FundOrderQuery> query{1, kPageSize, tabQuery(tab, m_queryCoinType)};
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, fetchPendingFundOrders(apiProvider(), query));
    reply.rethrow();
    // If load 4 is waiting when a currency change starts load 5, the answer to 4 finds m_gen at 5
    // and its rows of the old currency are dropped.
    if (gen != m_gen)
        co_return false; // superseded: a newer load fills the lists
    QList<QVariantMap> rows;
    if (reply->data) {
        rows.reserve(reply->data->items.size());
        for (const FundOrder &o : reply->data->items)
            rows.append(fundOrderRow(o));
    }
    // A reply without data still resets the list, to no rows.
    m_lists[tab].reset(rows);
    co_return true;
}

QCoro::Task<> FundsInProcessController::loadFundOrders(bool refresh)
{
    if (m_loading && !refresh)
        co_return;
    const quint64 gen = ++m_gen;
    setLoading(true);
    // Emptied before the first wait, so rows of the former currency don't stand under the new one
    // while it loads.
    if (refresh)
        for (WalletRowsModel &list : m_lists)
            list.reset();
    for (int tab = 0; tab < 3; ++tab) {
        if (!refresh && tab != m_selectedTab)
            continue;
        QUORVI_AWAIT_ALIVE(const auto current, loadList(tab, gen));
        if (!current) {
            // The request's toast has said why; the lists not reached keep what they hold.
            qCWarning(lcUi) << "funds in process: a list failed:" << current.errorText();
            break;
        }
        // The loading flag now belongs to the newer load, so it is left on here.
        if (!*current)
            co_return;
    }
    // A failure breaks out of the loop to this point, also in a superseded load, which must not
    // switch off the flag of its successor.
    if (gen == m_gen)
        setLoading(false);
}

void FundsInProcessController::selectTab(int tab)
{
    if (tab < 0 || tab > 2)
        return;
    if (tab != m_selectedTab) {
        m_selectedTab = tab;
        Q_EMIT selectedTabChanged();
    }
    startInBackground(loadFundOrders(false), QStringLiteral("funds in process tab"));
}

void FundsInProcessController::refresh()
{
    startInBackground(loadFundOrders(true), QStringLiteral("funds in process"));
}

void FundsInProcessController::openTransferPage()
{
    auto *config = locator().find<PublicConfigController>();
    // A missing controller, web configuration or transfer page all end as an empty link and so in
    // the toast below.
    const QString link = config && config->webConfig() ? config->webConfig()->transferPage.value_or(QString()) : QString();
    const QString url = transferPageUrl(link, usdSelected());
    if (url.isEmpty()) {
        qCWarning(lcUi) << "funds in process: the web configuration has no transfer page";
        showWalletToast(translate(QStringLiteral("StayTuned")), 3000);
        return;
    }
    startInBackground(openPlatformWebPage(url), QStringLiteral("transfer page"));
}

} // namespace quorvi
