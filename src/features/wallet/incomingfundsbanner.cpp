/*
 * Queues incoming-funds notices and shows them one at a time as cards in an overlay over the app
 * window. receive() filters a notice and queues it, and calls showNext() itself only when no card
 * is up; otherwise the display timer does. showNext() moves the current card to previous, takes
 * the next notice and starts a slide, and slideFinished() drops the card that has left. The
 * overlay exists from the first card until the last has slid out.
 */
#include "incomingfundsbanner.h"

#include "applogger.h"
#include "mediaassetpicker.h"
#include "qmlmodule.h"
#include "socketevents.h"
#include "soundeffects.h"
#include "uiformatters.h"
#include "walletledger.h"
#include "walletroutes.h"
#include "webaddress.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvi {

namespace {

QString textOr(const std::optional<QString> &v)
{
    return v.value_or(QString());
}

} // namespace

IncomingFundsBanner::IncomingFundsBanner(QObject *parent) : QObject(parent)
{
    m_displayTimer.setSingleShot(true);
    m_displayTimer.setInterval(kDisplay);
    connect(&m_displayTimer, &AppTimer::timeout, this, &IncomingFundsBanner::showNext);
}

IncomingFundsBanner::~IncomingFundsBanner()
{
    removeOverlay();
}

void IncomingFundsBanner::onInit()
{
    m_subscriptions << appEventBus().subscribe<CommissionEvent>(this, [this](const CommissionEvent &e) { receive(e); });
}

void IncomingFundsBanner::onClose()
{
    m_displayTimer.stop();
    m_subscriptions.cancelAll();
    m_pending.clear();
    m_current.reset();
    m_previous.reset();
    removeOverlay();
}

QString IncomingFundsBanner::contentKey(const CommissionPush &push)
{
    // The separators keep absent fields in place, so a value can't pass for its neighbour: user
    // "7", no name, no avatar and type 2 begin "7|||2|".
    return textOr(push.userId) + QLatin1Char('|') + textOr(push.name) + QLatin1Char('|') + textOr(push.avatar)
        + QLatin1Char('|') + (push.type ? QString::number(*push.type) : QString()) + QLatin1Char('|')
        + (push.amount ? push.amount->toString() : QString());
}

bool IncomingFundsBanner::isDuplicate(const CommissionEvent &event)
{
    const qint64 now = timing::monotonicMs();
    const qint64 window = kDuplicateWindow.count();
    // Both tables are pruned at each notice, which keeps them small and means that a key still
    // found below is at most 2000 ms old.
    for (auto *seen : {&m_seenIds, &m_seenKeys})
        for (auto it = seen->begin(); it != seen->end();)
            it = now - it.value() > window ? seen->erase(it) : std::next(it);
    const bool byId = !event.msgId.isEmpty();
    QHash<QString, qint64> &seen = byId ? m_seenIds : m_seenKeys;
    const QString key = byId ? event.msgId : contentKey(event.push);
    // A repeat doesn't renew the time. With the same id at 0, 1500 and 2500 ms, the second is
    // dropped and the third shows, since it is measured from 0.
    if (seen.contains(key))
        return true;
    seen.insert(key, now);
    return false;
}

void IncomingFundsBanner::receive(const CommissionEvent &event)
{
    // A notice without an amount counts as zero and is dropped here, before it can leave a mark in
    // the duplicate tables.
    if (event.push.amount.value_or(Decimal()).sign() <= 0)
        return;
    if (isDuplicate(event))
        return;
    // The card on display isn't in the queue, so up to ten notices wait behind it. An eleventh
    // pushes out the oldest and the count stays at ten.
    if (m_pending.size() >= kQueueLimit) {
        m_pending.dequeue();
        qCWarning(lcUi) << "incoming funds: more than" << kQueueLimit << "notices waiting; the oldest is not shown";
    }
    m_pending.enqueue(event.push);
    if (!m_current)
        showNext();
}

void IncomingFundsBanner::showNext()
{
    m_displayTimer.stop();
    // With nothing waiting, the current card becomes previous and current is emptied: one last
    // slide that only takes a card away, with no sound and no timer.
    m_previous = m_current;
    if (m_pending.isEmpty()) {
        m_current.reset();
        m_slideMs = kReplaceMs;
    } else {
        m_current = m_pending.dequeue();
        // The longer time is for one card replacing another, the shorter for a card that comes in
        // alone.
        m_slideMs = m_previous ? kReplaceMs : kEnterMs;
    }
    if (!m_current && !m_previous) {
        removeOverlay();
        return;
    }
    ++m_slideRun;
    ensureOverlay();
    Q_EMIT cardsChanged();
    if (m_current) {
        ++m_sounds;
        playCashSound();
        m_displayTimer.start();
    }
}

void IncomingFundsBanner::slideFinished()
{
    // After the first card's entry there is no leaving card to drop, so nothing changes.
    if (!m_previous && m_current)
        return;
    m_previous.reset();
    Q_EMIT cardsChanged();
    if (!m_current)
        removeOverlay();
}

QVariantMap IncomingFundsBanner::cardOf(const std::optional<CommissionPush> &push)
{
    if (!push)
        return {};
    const Decimal amount = push->amount.value_or(Decimal());
    return {{QStringLiteral("avatar"), serverPictureUrl(textOr(push->avatar))},
            {QStringLiteral("typeLabel"), walletRecordTypeLabel(push->type)},
            {QStringLiteral("amountText"), QStringLiteral("+$") + formatMoney(amount)}};
}

void IncomingFundsBanner::ensureOverlay()
{
    if (m_overlay)
        return;
    QQuickWindow *window = appDialogWindow();
    QQmlEngine *engine = qmlEngineOfWindow(window);
    if (!engine)
        return; // no window (tests, start-up): the queue runs without cards
    QQmlComponent component(engine, moduleQmlUrl(u"Quorvi.Wallet", QStringLiteral("IncomingFundsOverlay.qml")));
    QObject *made = component.createWithInitialProperties(
        {{QStringLiteral("banner"), QVariant::fromValue(static_cast<QObject *>(this))},
         {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}});
    auto *item = qobject_cast<QQuickItem *>(made);
    if (!item) {
        qCWarning(lcUi).noquote() << "incoming funds: the overlay could not be made:" << component.errorString();
        // The object may exist without being a QQuickItem, so it is deleted here; deleting null
        // does nothing.
        delete made;
        return;
    }
    // Without this the QML engine could collect the item; its lifetime is left to removeOverlay().
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    m_overlay = item;
}

void IncomingFundsBanner::removeOverlay()
{
    if (m_overlay)
        m_overlay->deleteLater();
    m_overlay.clear();
}

} // namespace quorvi
