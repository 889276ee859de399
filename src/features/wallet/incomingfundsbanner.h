#pragma once

#include "eventbus.h"
#include "pushmodels.h"
#include "timing.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvi {

struct CommissionEvent;

// The incoming-funds banner of the signed-in user: every commission or
// transfer notice with a positive amount shows as a card that drops in at
// the top of the window over every page, with the cash sound, stays 3.2 s
// and leaves as the next one comes in. A per-user service (it lives with
// the session); the cards are drawn by an overlay item it makes in the app
// window while a card is shown and removes when the last one has left.
//
// Duplicates: a notice whose frame carried an id counts as the same notice
// as an earlier one with that id; without an id, as one with the same
// content (user, name, avatar, type and amount). Either within 2 s.
// The queue keeps at most kQueueLimit notices; a notice beyond that drops
// the oldest waiting one (with a log line).
class IncomingFundsBanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a per-user service")
    // The cards: {avatar, typeLabel, amountText}, empty when none.
    Q_PROPERTY(QVariantMap current READ currentCard NOTIFY cardsChanged)
    Q_PROPERTY(QVariantMap previous READ previousCard NOTIFY cardsChanged)
    // Each show-next starts one slide of this length (ms); slideRun counts them.
    Q_PROPERTY(int slideDuration READ slideDuration NOTIFY cardsChanged)
    Q_PROPERTY(int slideRun READ slideRun NOTIFY cardsChanged)

public:
    static constexpr timing::Ms kDisplay{3200};
    static constexpr timing::Ms kDuplicateWindow{2000};
    static constexpr int kEnterMs = 620;
    static constexpr int kReplaceMs = 760;
    static constexpr int kQueueLimit = 10;

    explicit IncomingFundsBanner(QObject *parent = nullptr);
    ~IncomingFundsBanner() override;

    void onInit();
    void onClose();

    // One notice (the CommissionEvent handler).
    void receive(const CommissionEvent &event);

    const std::optional<CommissionPush> &currentNotice() const { return m_current; }
    const std::optional<CommissionPush> &previousNotice() const { return m_previous; }
    int pendingCount() const { return int(m_pending.size()); }
    int soundsPlayed() const { return m_sounds; }
    bool hasOverlay() const { return !m_overlay.isNull(); }
    QVariantMap currentCard() const { return cardOf(m_current); }
    QVariantMap previousCard() const { return cardOf(m_previous); }
    int slideDuration() const { return m_slideMs; }
    int slideRun() const { return m_slideRun; }

    // The overlay's slide has ended: the leaving card is gone; after the
    // last one the overlay goes too.
    Q_INVOKABLE void slideFinished();

    // The card of a push: avatar (https only; "" for none), typeLabel,
    // amountText ("+$" and the money text).
    static QVariantMap cardOf(const std::optional<CommissionPush> &push);
    // The content key of a notice without an id.
    static QString contentKey(const CommissionPush &push);

Q_SIGNALS:
    void cardsChanged();

private:
    bool isDuplicate(const CommissionEvent &event);
    void showNext();
    void ensureOverlay();
    void removeOverlay();

    SubscriptionList m_subscriptions;
    QQueue<CommissionPush> m_pending;
    QHash<QString, qint64> m_seenIds;
    QHash<QString, qint64> m_seenKeys;
    AppTimer m_displayTimer;
    std::optional<CommissionPush> m_current;
    std::optional<CommissionPush> m_previous;
    int m_slideMs = kEnterMs;
    int m_slideRun = 0;
    int m_sounds = 0;
    QPointer<QQuickItem> m_overlay;
};

} // namespace quorvi
