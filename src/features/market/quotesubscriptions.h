#pragma once

#include "enums.h"
#include "publicconfig.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace quorvi {

class PublicConfigController;
class WebSocketService;

// The socket content of a subscription: {"tickerList": [...]}.
struct QuoteSubscribeRequest {
    QStringList tickerList;
    QJsonObject toJson() const;
};

// The last subscription sent for one kind.
struct QuoteSubscriptionEntry {
    bool isDepth = false; // a depth kind: sent with subDepthData
    QStringList tickerList;
};

// Which holder shows which tickers of which kind. Process-wide; a kind has
// an entry only while some holder has tickers under it.
class QuoteTopicRegistry {
public:
    static QuoteTopicRegistry &instance();

    // Sets the holder's tickers under the kind (duplicates dropped, order kept).
    void addTopicTickers(const QString &holderKey, MarketType kind, const QStringList &tickers);
    void removeTopicTickers(const QString &holderKey, MarketType kind);
    // The union of every other holder's tickers of the kind, in first-seen order.
    QStringList topicTickersForMarket(const QString &ownKey, MarketType kind) const;
    // The union of every holder's tickers of the kind, in first-seen order.
    QStringList unionForMarket(MarketType kind) const;
    bool hasKind(MarketType kind) const;
    void clear();

private:
    QStringList collect(MarketType kind, const QString *except) const;

    // kind key -> holders in the order they were first added.
    std::vector<std::pair<QString, std::vector<std::pair<QString, QStringList>>>> m_topics;
};

// What is subscribed on the socket, per kind (quote and depth kinds apart).
//
// Every message carries one kind's full ticker list, and the server replaces
// that kind's set with it. So a kind's message always holds the union of the
// tickers of all holders that show the kind right now (publishKind); an
// empty list goes out only when the kind's last holder has left. An empty
// list names no kind, so the server may read it as the end of every
// subscription of its message type: the other kinds' lists of that type
// follow it at once. The last
// list of each kind is kept and sent again after every connect (the socket's
// resubscribe hook); the lists are forgotten at sign-out, so a later user's
// first connect never carries an earlier user's tickers.
class QuoteSubscriptionManager : public QObject {
    Q_OBJECT
public:
    // The process-wide manager; made on first use, it installs itself as
    // the socket's resubscribe handler.
    static QuoteSubscriptionManager &instance();

    // Records the list as the kind's entry (a replaced kind keeps its place)
    // and sends it with subDepthData for a depth kind, else subQuoteData.
    // After an empty list, every other kind's non-empty list of the same
    // message type is sent again.
    void subscribeMarketTickers(const QStringList &tickers, MarketType kind);
    // Sends one subscription through the registered socket service; nothing without one.
    void sendQuoteSubscription(const QStringList &tickers, MarketDataMessageTypeEnum messageType);
    // Sends every kind's last list again, in the order the kinds were first
    // subscribed. An empty list is skipped: a new connection has nothing to clear.
    void resendQuoteSubscriptions();
    void resendQuoteSubscriptions(WebSocketService &service);

    // Sends the union of the kind's holders when it differs (as a set) from
    // the kind's last list, or always when forced; a kind never subscribed
    // counts as an empty list. Answers whether it sent.
    bool publishKind(MarketType kind, bool force = false);

    std::optional<QuoteSubscriptionEntry> entry(MarketType kind) const;
    QStringList entryKeys() const;
    // Forgets every list and every holder's topics (sign-out, and sign-in
    // before the socket starts).
    void clear();

    QuoteTopicRegistry &registry() { return QuoteTopicRegistry::instance(); }

private:
    QuoteSubscriptionManager();
    void send(WebSocketService &service, const QStringList &tickers, MarketDataMessageTypeEnum messageType);

    std::vector<std::pair<QString, QuoteSubscriptionEntry>> m_entries;
};

// The subscription lists belong to the signed-in user: this per-user entry
// forgets them at sign-out, and again at sign-in before the socket connects.
void addQuoteSubscriptionSessionService();

// The registered socket service; never creates one.
WebSocketService *findSocketServiceIfRegistered();

// The field of a per-kind map that belongs to the kind; none for depth kinds.
template <typename T>
const T *pickMarketKindField(const MarketKindMap<T> &map, MarketType kind)
{
    return map.pick(marketTypeKey(kind));
}

// Whether the maker's style of the kind turns the order book on; false for
// missing configuration, a missing entry and every depth kind.
bool isDepthEnabledForMarket(const PublicConfigController *config, MarketType kind);
// Whether the kind's market is open by the loaded flags (false before they arrive).
bool isMarketKindOpen(const PublicConfigController *config, MarketType kind);

// The part of a controller that shows live prices: it follows the app's
// pause and resume and its screen's visibility, withdraws its tickers while
// not shown and restores them when shown again.
//
// A controller derives from it, calls observeAppLifecycleOnInit from its
// start hook and closeQuoteHolder from its end hook, and supplies
// resumeQuotes (record its tickers with addHolderTopicTickers, then
// publishKind). Withdrawing removes the holder's topics first and then
// publishes each kind it served, so the others' tickers stay subscribed.
class QuoteSubscriptionHolder {
public:
    explicit QuoteSubscriptionHolder(const char *typeName);
    virtual ~QuoteSubscriptionHolder();
    QuoteSubscriptionHolder(const QuoteSubscriptionHolder &) = delete;
    QuoteSubscriptionHolder &operator=(const QuoteSubscriptionHolder &) = delete;

    // The type name, "_" and a process-wide counter: unique per holder.
    const QString &holderKey() const { return m_holderKey; }

    // Start hook: follows the app's pause (hidden or minimised) and resume.
    void observeAppLifecycleOnInit(QObject *context);
    void onQuoteHolderPaused();
    void onQuoteHolderResumed();

    // A visibility report of the holder's screen.
    void setQuoteHolderVisible(bool shown);
    // Navigation: shown again; hidden and withdrawn (unless kept); hidden only.
    void activateQuoteHolder();
    void deactivateQuoteHolder();
    void hideQuoteHolder();

    void resumeHolderSubscription();
    void suspendHolderSubscription();

    void addHolderTopicTickers(MarketType kind, const QStringList &tickers);
    // The other holders' tickers of the kind.
    QStringList tickersForMarket(MarketType kind) const;
    void removeHolderTopics();
    // End hook: stops observing, withdraws every kind and forgets them.
    void closeQuoteHolder();

    bool appPaused() const { return m_appPaused; }
    bool quoteHolderVisible() const { return m_visible; }
    bool suspended() const { return m_suspended; }
    bool visibilityKnown() const { return m_visibilityKnown; }
    bool keepWhenHidden() const { return m_keepWhenHidden; }
    void setKeepWhenHidden(bool keep) { m_keepWhenHidden = keep; }
    bool quoteHolderClosed() const { return m_closed; }
    const std::set<MarketType> &topicKinds() const { return m_topicKinds; }

protected:
    // Sends the holder's own tickers (recorded, then the kind's union).
    virtual void resumeQuotes() = 0;
    // Sends what the other holders still need: the union of every kind it served.
    virtual void suspendQuotes();

private:
    QString m_holderKey;
    QPointer<QObject> m_context;
    QList<QMetaObject::Connection> m_lifecycle;
    bool m_appPaused = false;
    bool m_visible = false;
    bool m_suspended = false;
    bool m_visibilityKnown = false;
    bool m_savedVisible = false;
    bool m_keepWhenHidden = false;
    bool m_closed = false;
    std::set<MarketType> m_topicKinds;
};

} // namespace quorvi
