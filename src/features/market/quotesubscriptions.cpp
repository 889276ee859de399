/*
 * Lets several holders share one socket subscription per market kind. Each holder files its
 * tickers in the registry under its own key, which sends nothing; publishKind then joins the lists
 * of all holders and has the manager send the result if it differs from the last one. The manager
 * remembers what it last asked for per kind, and the socket's resubscribe hook sends those entries
 * again. So a registry change has to come before the publish that should carry it. Holders follow
 * visibility and app pauses by taking their tickers out and putting them back.
 */
#include "quotesubscriptions.h"

#include "applifecycle.h"
#include "applogger.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "websocketservice.h"

#include <QJsonArray>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace quorvi {

namespace {

// Keeps the first place of each ticker. Each one is looked up in the result so far, so the time
// grows with the square of the list's length.
QStringList withoutRepeats(const QStringList &tickers)
{
    QStringList out;
    out.reserve(tickers.size());
    for (const QString &t : tickers)
        if (!out.contains(t))
            out.append(t);
    return out;
}

// Order and repeats do not matter: [A, B, A] equals [B, A]. Once repeats are gone and the sizes
// match, finding each ticker of one list in the other is enough.
bool sameSet(const QStringList &a, const QStringList &b)
{
    const QStringList x = withoutRepeats(a);
    const QStringList y = withoutRepeats(b);
    if (x.size() != y.size())
        return false;
    for (const QString &t : x)
        if (!y.contains(t))
            return false;
    return true;
}

bool isDepthKind(MarketType kind)
{
    return !depthKind(kind).has_value();
}

} // namespace

QJsonObject QuoteSubscribeRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("tickerList"), QJsonArray::fromStringList(tickerList)}};
}

// ---- the registry ----

QuoteTopicRegistry &QuoteTopicRegistry::instance()
{
    static QuoteTopicRegistry registry;
    return registry;
}

// Replaces the holder's list for that kind instead of adding to it: [A, B] followed by [C] leaves
// [C]. A holder must therefore pass its full list each time.
void QuoteTopicRegistry::addTopicTickers(const QString &holderKey, MarketType kind, const QStringList &tickers)
{
    const QString key = marketTypeKey(kind);
    auto kindIt = std::find_if(m_topics.begin(), m_topics.end(), [&](const auto &k) { return k.first == key; });
    if (kindIt == m_topics.end()) {
        m_topics.push_back({key, {}});
        kindIt = std::prev(m_topics.end());
    }
    auto &holders = kindIt->second;
    auto it = std::find_if(holders.begin(), holders.end(), [&](const auto &h) { return h.first == holderKey; });
    if (it == holders.end())
        holders.push_back({holderKey, withoutRepeats(tickers)});
    else
        it->second = withoutRepeats(tickers);
}

void QuoteTopicRegistry::removeTopicTickers(const QString &holderKey, MarketType kind)
{
    const QString key = marketTypeKey(kind);
    auto kindIt = std::find_if(m_topics.begin(), m_topics.end(), [&](const auto &k) { return k.first == key; });
    if (kindIt == m_topics.end())
        return;
    auto &holders = kindIt->second;
    std::erase_if(holders, [&](const auto &h) { return h.first == holderKey; });
    // A kind without holders is removed, so hasKind answers false once the last one has left.
    if (holders.empty())
        m_topics.erase(kindIt);
}

// Joins the tickers in the order they were filed, each once. With one holder on [A, B] and another
// on [B, C] the result is A, B, C; with the first as except it is B, C.
QStringList QuoteTopicRegistry::collect(MarketType kind, const QString *except) const
{
    const QString key = marketTypeKey(kind);
    QStringList out;
    for (const auto &[k, holders] : m_topics) {
        if (k != key)
            continue;
        for (const auto &[holder, tickers] : holders) {
            if (except && holder == *except)
                continue;
            for (const QString &t : tickers)
                if (!out.contains(t))
                    out.append(t);
        }
    }
    return out;
}

QStringList QuoteTopicRegistry::topicTickersForMarket(const QString &ownKey, MarketType kind) const
{
    return collect(kind, &ownKey);
}

QStringList QuoteTopicRegistry::unionForMarket(MarketType kind) const
{
    return collect(kind, nullptr);
}

bool QuoteTopicRegistry::hasKind(MarketType kind) const
{
    const QString key = marketTypeKey(kind);
    return std::any_of(m_topics.begin(), m_topics.end(), [&](const auto &k) { return k.first == key; });
}

void QuoteTopicRegistry::clear()
{
    m_topics.clear();
}

// ---- the manager ----

WebSocketService *findSocketServiceIfRegistered()
{
    // Null means there is no socket yet. The senders then skip sending, and the manager's entries
    // wait for the resubscribe hook.
    if (!locator().isCreated<WebSocketService>())
        return nullptr;
    return locator().find<WebSocketService>();
}

QuoteSubscriptionManager::QuoteSubscriptionManager()
{
    // The hook captures this, so the manager must live as long as the hook can be called.
    WebSocketService::setResubscribeHandler(this, [this](WebSocketService &service) { resendQuoteSubscriptions(service); });
}

QuoteSubscriptionManager &QuoteSubscriptionManager::instance()
{
    // Allocated once and never deleted, which keeps the pointer captured by the resubscribe hook
    // valid until the process ends.
    static QuoteSubscriptionManager *manager = new QuoteSubscriptionManager;
    return *manager;
}

// Records the list as this kind's entry first and sends it second, so a call without a socket is
// not lost: resendQuoteSubscriptions finds the entry later. An empty list is recorded as well and
// replaces the former tickers.
void QuoteSubscriptionManager::subscribeMarketTickers(const QStringList &tickers, MarketType kind)
{
    const QString key = marketTypeKey(kind);
    QuoteSubscriptionEntry e{isDepthKind(kind), tickers};
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto &p) { return p.first == key; });
    if (it == m_entries.end())
        m_entries.push_back({key, e});
    else
        it->second = e;
    const MarketDataMessageTypeEnum type = e.isDepth ? MarketDataMessageTypeEnum::subDepthData : MarketDataMessageTypeEnum::subQuoteData;
    sendQuoteSubscription(tickers, type);
    if (!tickers.isEmpty())
        return;
    // An empty list names no kind: the server may end every subscription of
    // its message type with it, not only this kind's. The kinds still on show
    // are sent again right after it, so their quotes keep flowing whichever
    // way the server reads it.
    for (const auto &[k, other] : m_entries)
        if (k != key && other.isDepth == e.isDepth && !other.tickerList.isEmpty())
            sendQuoteSubscription(other.tickerList, type);
}

void QuoteSubscriptionManager::sendQuoteSubscription(const QStringList &tickers, MarketDataMessageTypeEnum messageType)
{
    if (WebSocketService *service = findSocketServiceIfRegistered())
        send(*service, tickers, messageType);
}

void QuoteSubscriptionManager::send(WebSocketService &service, const QStringList &tickers, MarketDataMessageTypeEnum messageType)
{
    sendSocketMessage(service, WebSocketActionTypeEnum::marketData, QuoteSubscribeRequest{tickers}.toJson(), enumCode(messageType));
}

void QuoteSubscriptionManager::resendQuoteSubscriptions()
{
    if (WebSocketService *service = findSocketServiceIfRegistered())
        resendQuoteSubscriptions(*service);
}

void QuoteSubscriptionManager::resendQuoteSubscriptions(WebSocketService &service)
{
    // A copy: a send never changes the entries, but keep the walk safe anyway.
    const auto entries = m_entries;
    for (const auto &[key, e] : entries) {
        // An empty list is not sent here, since the server may read it as the end of every
        // subscription of that message type, including those sent a moment earlier in this walk.
        if (e.tickerList.isEmpty())
            continue;
        send(service, e.tickerList, e.isDepth ? MarketDataMessageTypeEnum::subDepthData : MarketDataMessageTypeEnum::subQuoteData);
    }
}

// Returns whether the list was passed on, not whether a socket took it. With force it is passed on
// even if nothing changed.
bool QuoteSubscriptionManager::publishKind(MarketType kind, bool force)
{
    const QStringList tickers = registry().unionForMarket(kind);
    const std::optional<QuoteSubscriptionEntry> last = entry(kind);
    // A kind with no entry counts as having sent an empty list, so publishing a kind that nobody
    // uses stays silent.
    if (!force && sameSet(tickers, last ? last->tickerList : QStringList()))
        return false;
    subscribeMarketTickers(tickers, kind);
    return true;
}

std::optional<QuoteSubscriptionEntry> QuoteSubscriptionManager::entry(MarketType kind) const
{
    const QString key = marketTypeKey(kind);
    for (const auto &[k, e] : m_entries)
        if (k == key)
            return e;
    return std::nullopt;
}

QStringList QuoteSubscriptionManager::entryKeys() const
{
    QStringList out;
    for (const auto &p : m_entries)
        out.append(p.first);
    return out;
}

// Forgets the entries and the holders' tickers together and sends nothing. If only one side were
// cleared, publishKind would compare a new union with an old entry.
void QuoteSubscriptionManager::clear()
{
    m_entries.clear();
    registry().clear();
}

void addQuoteSubscriptionSessionService()
{
    // Registered before the socket (60) and removed before it (30).
    SessionService s;
    s.name = QStringLiteral("QuoteSubscriptions");
    s.registerOrder = 55;
    s.removeOrder = 25;
    // The same clearing runs when a session is added and when it is removed, so entries from one
    // session are not resent in the next.
    s.add = [](const QString &) { QuoteSubscriptionManager::instance().clear(); };
    s.remove = [] { QuoteSubscriptionManager::instance().clear(); };
    addSessionService(std::move(s));
}

// ---- configuration ----

bool isDepthEnabledForMarket(const PublicConfigController *config, MarketType kind)
{
    // Any missing level of the configuration counts as depth being off, and so does an unset
    // depthStyle.
    if (!config || !config->makerInfo() || !config->makerInfo()->marketStyle)
        return false;
    const MarketStyle *style = pickMarketKindField(*config->makerInfo()->marketStyle, kind);
    return style && style->depthStyle.value_or(false);
}

bool isMarketKindOpen(const PublicConfigController *config, MarketType kind)
{
    // A kind counts as closed until its flag has arrived and is true.
    if (!config || !config->marketOpenFlags())
        return false;
    const bool *flag = pickMarketKindField(*config->marketOpenFlags(), kind);
    return flag && *flag;
}

// ---- the holder ----

QuoteSubscriptionHolder::QuoteSubscriptionHolder(const char *typeName)
{
    // A counter, not a clock: two holders made within one tick stay apart.
    static std::atomic<quint64> next{0};
    // One counter serves all type names, so keys look like A_1 and B_2. The registry replaces
    // lists by key, and two holders with the same key would overwrite each other.
    m_holderKey = QString::fromLatin1(typeName) + QLatin1Char('_') + QString::number(++next);
}

QuoteSubscriptionHolder::~QuoteSubscriptionHolder()
{
    // The lifecycle lambdas hold this, and their context object may outlive the holder. The topics
    // are not given up here but in closeQuoteHolder.
    for (const auto &c : m_lifecycle)
        QObject::disconnect(c);
}

void QuoteSubscriptionHolder::observeAppLifecycleOnInit(QObject *context)
{
    m_context = context;
    AppLifecycle &life = appLifecycle();
    m_lifecycle << QObject::connect(&life, &AppLifecycle::paused, context, [this] { onQuoteHolderPaused(); })
                << QObject::connect(&life, &AppLifecycle::resumed, context, [this] { onQuoteHolderResumed(); });
}

void QuoteSubscriptionHolder::onQuoteHolderPaused()
{
    if (m_closed)
        return;
    m_savedVisible = m_visible;
    m_appPaused = true;
    // A pause suspends the holder even with m_keepWhenHidden set; that flag matters only for
    // hiding.
    suspendHolderSubscription();
}

void QuoteSubscriptionHolder::onQuoteHolderResumed()
{
    if (m_closed)
        return;
    // Both flags are set before the resume call, which returns early while the app is paused or
    // the holder is hidden. A holder that was hidden at the pause therefore stays suspended.
    m_appPaused = false;
    m_visible = m_savedVisible;
    resumeHolderSubscription();
}

void QuoteSubscriptionHolder::setQuoteHolderVisible(bool shown)
{
    // Repeated reports are ignored, but the first one always gets through, even if it equals the
    // initial value of m_visible.
    if (m_closed || (m_visibilityKnown && shown == m_visible))
        return;
    m_visibilityKnown = true;
    if (shown) {
        m_visible = true;
        // A holder that was not suspended still gets resumeQuotes on being shown;
        // resumeHolderSubscription would return at once for it. In the other case that method's
        // own checks decide.
        if (!m_suspended && !m_appPaused)
            resumeQuotes();
        else
            resumeHolderSubscription();
    } else {
        m_visible = false;
        if (!m_keepWhenHidden)
            suspendHolderSubscription();
    }
}

// Unlike setQuoteHolderVisible, this does not call resumeQuotes for a holder that is already
// running; it resumes only a suspended one.
void QuoteSubscriptionHolder::activateQuoteHolder()
{
    if (m_closed)
        return;
    m_visible = true;
    resumeHolderSubscription();
}

void QuoteSubscriptionHolder::deactivateQuoteHolder()
{
    if (m_closed)
        return;
    m_visible = false;
    if (!m_keepWhenHidden)
        suspendHolderSubscription();
}

void QuoteSubscriptionHolder::hideQuoteHolder()
{
    // Only the flag changes: a running subscription goes on, but a suspended one can't resume
    // until the holder is visible again.
    m_visible = false;
}

void QuoteSubscriptionHolder::resumeHolderSubscription()
{
    // Resuming needs all of these at once: open, app running, visible and suspended. The last
    // check keeps activation and app resume from starting the quotes twice.
    if (m_closed || m_appPaused || !m_visible || !m_suspended)
        return;
    m_suspended = false;
    resumeQuotes();
}

void QuoteSubscriptionHolder::suspendHolderSubscription()
{
    if (m_closed || m_suspended)
        return;
    m_suspended = true;
    // The topics leave the registry first, so the unions published by suspendQuotes no longer
    // contain them.
    removeHolderTopics();
    suspendQuotes();
}

void QuoteSubscriptionHolder::addHolderTopicTickers(MarketType kind, const QStringList &tickers)
{
    QuoteTopicRegistry::instance().addTopicTickers(m_holderKey, kind, tickers);
    // Remembers the kind, so the holder later knows which lists to withdraw and publish. Nothing
    // is sent until the kind is published.
    m_topicKinds.insert(kind);
}

QStringList QuoteSubscriptionHolder::tickersForMarket(MarketType kind) const
{
    return QuoteTopicRegistry::instance().topicTickersForMarket(m_holderKey, kind);
}

void QuoteSubscriptionHolder::removeHolderTopics()
{
    // m_topicKinds itself is kept, because suspendQuotes still walks it to publish these kinds.
    for (MarketType kind : m_topicKinds)
        QuoteTopicRegistry::instance().removeTopicTickers(m_holderKey, kind);
}

void QuoteSubscriptionHolder::suspendQuotes()
{
    // Other holders keep their quotes: if this one had [A, B] and another has [B, C], then B and C
    // are sent. If the others still cover the whole list, publishKind sends nothing.
    for (MarketType kind : m_topicKinds)
        QuoteSubscriptionManager::instance().publishKind(kind);
}

void QuoteSubscriptionHolder::closeQuoteHolder()
{
    if (m_closed)
        return;
    for (const auto &c : m_lifecycle)
        QObject::disconnect(c);
    m_lifecycle.clear();
    // The own topics go first, so the kinds' unions sent next leave them out.
    removeHolderTopics();
    suspendQuotes();
    // Cleared only after suspendQuotes has used it.
    m_topicKinds.clear();
    // From now on the visibility, pause and resume methods return at once, and a second close does
    // nothing.
    m_closed = true;
}

} // namespace quorvi
