/*
 * Keeps two flags for a card: the one its data gave and the one shown, which also moves on an
 * accepted answer. A press goes through toggle to a coroutine that sets busy, awaits the server
 * and only then changes the shown flag.
 */
#include "rankingcardfollow.h"

#include "appstatecontroller.h"
#include "liveawait.h"
#include "pilotapi.h"
#include "sessionservices.h"

namespace quorvi {

RankingCardFollow::RankingCardFollow(QObject *parent) : QObject(parent) {}

void RankingCardFollow::setUserId(const QString &userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    // Runs even when the data flag is unchanged: with data false and an accepted follow, a new id
    // puts followed back to false.
    setFollowed(m_dataFollowed);
    Q_EMIT dataChanged();
}

void RankingCardFollow::setDataFollowed(bool followed)
{
    if (m_dataFollowed == followed)
        return;
    m_dataFollowed = followed;
    setFollowed(followed);
    Q_EMIT dataChanged();
}

bool RankingCardFollow::isSelf() const
{
    return isSelfUserId(m_userId);
}

void RankingCardFollow::toggle()
{
    startInBackground(toggleRankingCardFollow(), QStringLiteral("ranking card follow"));
}

QCoro::Task<> RankingCardFollow::toggleRankingCardFollow()
{
    if (m_busy || m_userId.isEmpty() || isSelf())
        co_return;
    setBusy(true);
    // Taken before the await, so what is stored afterwards is what was requested.
    const bool target = !m_followed;
    // A card that is gone changes nothing; its message still shows.
    QUORVI_AWAIT_ALIVE(const auto answered, setPilotFollowedAndShow(apiProvider(), m_userId, target));
    const FollowOutcome &outcome = answered.value();
    if (outcome.accepted)
        setFollowed(target);
    setBusy(false);
}

void RankingCardFollow::setFollowed(bool followed)
{
    if (m_followed == followed)
        return;
    m_followed = followed;
    Q_EMIT followedChanged();
}

void RankingCardFollow::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace quorvi
