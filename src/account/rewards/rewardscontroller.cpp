/*
 * Holds the state behind a rewards page and answers taps on it. A summary comes in through
 * applyRewardSummary, which stores it and derives the tiles; the rows are not stored but computed
 * from the summary and the filter on every read. Views therefore depend on the change signals, and
 * any new code that alters the summary, tiles or filter has to emit the matching ones. Tapping a
 * tile leads either to a page of people or to the wallet history.
 */
#include "rewardscontroller.h"

#include "applogger.h"
#include "appnavigator.h"
#include "mypages.h"
#include "profiledefaults.h"
#include "qmlmodule.h"

#include <QUrl>

namespace quorvi {

namespace {

// The wallet's record types of the two amount tiles.
constexpr int kCommissionOpenRecord = 5;
constexpr int kProfitSharePilotRecord = 8;

// Reduces the rows to distinct people and passes them to the page as a list of maps, which QML can
// read without knowing RewardPerson. The page gets a snapshot, so a summary applied later does not
// alter it.
void openPeople(const char *titleKey, const QList<RewardItem> &rows)
{
    QVariantList people;
    for (const RewardPerson &p : distinctRewardPeople(rows, defaultAvatarUrl()))
        people.append(QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("avatarUrl"), p.avatarUrl}});
    AppNavigator::instance()->pushPage(rewardPeoplePageUrl(),
                                       {{QStringLiteral("titleKey"), QString::fromLatin1(titleKey)},
                                        {QStringLiteral("people"), people}},
                                       QStringLiteral("RewardPeoplePage"));
}

} // namespace

RewardsController::RewardsController(QObject *parent) : QObject(parent) {}

void RewardsController::onInit()
{
    // This is not a template, so the branch is still checked by the compiler in other builds and
    // has to compile there too.
    if constexpr (isDevelopmentBuild())
        applyRewardSummary(sampleRewardSummary(QDateTime::currentDateTime(), staticResourceBaseUrl()));
}

void RewardsController::applyRewardSummary(const RewardSummary &summary)
{
    // Both members are set before the first signal, so a handler of summaryChanged that reads the
    // tiles or rows already sees the new state.
    m_summary = summary;
    m_tiles = rewardTilesFor(summary, defaultAvatarUrl());
    Q_EMIT summaryChanged();
    Q_EMIT tilesChanged();
    Q_EMIT rowsChanged();
}

void RewardsController::selectFilter(RewardDetailFilter filter)
{
    // Choosing the current filter again emits nothing, which spares the views a rebuild of the
    // rows.
    if (filter == m_filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
    Q_EMIT rowsChanged();
}

void RewardsController::selectFilter(int code)
{
    // The range is checked before the cast, so codes such as -1 or 3 leave the filter as it is.
    // This relies on the enum's values running without gaps from all (0) to follow (2).
    if (code < int(RewardDetailFilter::all) || code > int(RewardDetailFilter::follow))
        return;
    selectFilter(RewardDetailFilter(code));
}

QList<RewardItem> RewardsController::filteredRewardItems() const
{
    return m_summary ? rewardItemsFor(m_summary->items, m_filter) : QList<RewardItem>();
}

// Goes by the stored summary and ignores the selected filter, so a people tile lists the same
// persons whichever filter is on.
QList<RewardItem> RewardsController::itemsOfRewardType(int rewardType) const
{
    QList<RewardItem> out;
    if (m_summary)
        for (const RewardItem &row : m_summary->items)
            if (row.rewardType == rewardType)
                out.append(row);
    return out;
}

void RewardsController::openTile(int index) const
{
    // The action is tested here because the switch below dereferences it. It is empty on the two
    // people tiles until a summary is applied.
    if (index < 0 || index >= m_tiles.size() || !m_tiles.at(index).action)
        return;
    const QString history = QStringLiteral("/wallet/account-history");
    switch (*m_tiles.at(index).action) {
    case RewardSummaryAction::invitedUsers:
        // The people come from the reward rows, not from the invite avatars or the count on the
        // tile, so an invited user without a row is not listed.
        openPeople("commissionPage_invitedTotal", itemsOfRewardType(1));
        return;
    case RewardSummaryAction::followUsers:
        openPeople("commissionPage_followUsers", itemsOfRewardType(2));
        return;
    case RewardSummaryAction::invitedCommission:
        openMyPageRoute(history, {{QStringLiteral("type"), kCommissionOpenRecord}});
        return;
    case RewardSummaryAction::followProfit:
        openMyPageRoute(history, {{QStringLiteral("type"), kProfitSharePilotRecord}});
        return;
    }
}

QVariantMap RewardsController::rowView(const RewardItem &item)
{
    const QString avatar = item.sourceUserAvatar.trimmed();
    // Types other than 1 and 2 get the general earnings caption, so the key is never empty.
    const char *caption = item.rewardType == 1   ? "commissionPage_invitedCommission"
                          : item.rewardType == 2 ? "commissionPage_followProfit"
                                                 : "commissionPage_earningsOverview";
    // Coin type 0 reads USD and every other code USDT. The stored UTC time is turned into local
    // time for display, and an invalid one becomes an empty text.
    return {{QStringLiteral("id"), item.id},
            {QStringLiteral("captionKey"), QString::fromLatin1(caption)},
            {QStringLiteral("name"), item.sourceUserName},
            {QStringLiteral("avatar"), avatar.isEmpty() ? defaultAvatarUrl() : avatar},
            {QStringLiteral("amount"), formatRewardAmount(item)},
            {QStringLiteral("currency"), item.rewardAmount.coinType == 0 ? QStringLiteral("USD") : QStringLiteral("USDT")},
            {QStringLiteral("time"), item.gmtCreate.isValid()
                                         ? item.gmtCreate.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                         : QString()},
            {QStringLiteral("recordTypeKey"), QStringLiteral("wallet_record_type_num_") + QString::number(item.walletRecordType)},
            {QStringLiteral("ticker"), item.tickerName}};
}

QVariantList RewardsController::tileRows() const
{
    QVariantList out;
    for (const RewardSummaryTile &t : m_tiles) {
        // Decided by the title key, not by the action, so these keys must match the ones used
        // where the tiles are built.
        const bool amount = t.titleKey == QLatin1String("commissionPage_invitedCommission")
            || t.titleKey == QLatin1String("commissionPage_followProfit");
        out.append(QVariantMap{{QStringLiteral("titleKey"), t.titleKey},
                               {QStringLiteral("value"), t.value},
                               {QStringLiteral("avatarUrls"), t.avatarUrls},
                               {QStringLiteral("action"), t.action ? enumName(*t.action) : QString()},
                               {QStringLiteral("amount"), amount}});
    }
    return out;
}

QVariantList RewardsController::rows() const
{
    QVariantList out;
    for (const RewardItem &item : filteredRewardItems())
        out.append(rowView(item));
    return out;
}

QUrl rewardPeoplePageUrl()
{
    return moduleQmlUrl(u"Quorvi.Account", QStringLiteral("rewards/RewardPeoplePage.qml"));
}

} // namespace quorvi
