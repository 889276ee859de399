/*
 * Keeps a group's stored blacklist and blocks or unblocks members both in the local database and
 * on the server. loadGroupBlacklist() fills m_rows, which rows() turns into maps and
 * unblockGroupMember() checks its user against. openBlockPicker() has to fill m_pickerRoster
 * before blockGroupMember() can find a candidate. Blocking writes locally first and takes the row
 * out again on a refusal, whereas unblocking waits for the server before it deletes. m_busy admits
 * one change at a time and stays set through the rollback.
 */
#include "groupblacklistcontroller.h"

#include "applogger.h"
#include "chatdatabase.h"
#include "groupadminapi.h"
#include "grouproster.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "toastsink.h"
#include "translationtable.h"
#include "webaddress.h"

namespace quorvi {

namespace {

// Takes the task by value, so the frame keeps the work alive after the starting method has
// returned, and drops a bool that no background caller reads.
QCoro::Task<> discard(QCoro::Task<bool> work)
{
    co_await std::move(work);
}

} // namespace

GroupBlacklistController::GroupBlacklistController(QString groupId, QObject *parent)
    : QObject(parent), m_groupId(std::move(groupId))
{
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
}

void GroupBlacklistController::start()
{
    if (m_started)
        return;
    m_started = true;
    startInBackground(loadGroupBlacklist(), QStringLiteral("group blacklist ") + m_groupId);
}

QCoro::Task<> GroupBlacklistController::loadGroupBlacklist()
{
    if (!m_db)
        co_return;
    const quint64 ticket = ++m_loadTicket;
    QUORVI_AWAIT_ALIVE(const auto rows, m_db->selectGroupBlacklist(m_groupId));
    // A later load's rows win.
    if (ticket != m_loadTicket)
        co_return;
    // A failed read keeps the earlier rows but still counts as loaded, and the signal goes out
    // either way.
    if (!rows)
        qCWarning(lcChat) << "group blacklist" << m_groupId << ": could not be read:" << rows.errorText();
    else
        m_rows = *rows;
    m_loaded = true;
    Q_EMIT rowsChanged();
}

QVariantList GroupBlacklistController::rows() const
{
    // The initial is the name's first character in upper case: anna gives A, and an empty name
    // gives #.
    QVariantList out;
    for (const GroupBlackUserData &row : m_rows)
        out.append(QVariantMap{{QStringLiteral("userId"), row.userId},
                               {QStringLiteral("name"), row.name},
                               {QStringLiteral("avatarUrl"), serverPictureUrl(row.avatar)},
                               {QStringLiteral("initial"),
                                row.name.isEmpty() ? QStringLiteral("#") : row.name.left(1).toUpper()}});
    return out;
}

QVariantList GroupBlacklistController::pickerCandidates() const
{
    return rosterRowMaps(m_pickerRoster);
}

QVariantMap GroupBlacklistController::group() const
{
    if (!m_group)
        return {};
    return QVariantMap{{QStringLiteral("name"), m_group->friendName},
                       {QStringLiteral("avatarUrl"), serverPictureUrl(m_group->friendAvatar)}};
}

void GroupBlacklistController::setBusy(bool busy)
{
    // Returns on an unchanged value, so busyChanged is emitted for real changes only.
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QCoro::Task<bool> GroupBlacklistController::openBlockPicker()
{
    if (!m_db)
        co_return false;
    const quint64 ticket = ++m_pickerTicket;
    QUORVI_AWAIT_ALIVE_OR(false, const auto group, m_db->getFriendInfoById(m_groupId));
    QUORVI_AWAIT_ALIVE_OR(false, const auto roster, m_db->selectGroupRosterExcluding(m_groupId, {}));
    // A later press's picker wins.
    if (ticket != m_pickerTicket)
        co_return false;
    // Checked after the ticket, so an opening that was overtaken ends quietly even when its reads
    // failed.
    if (!group || !roster) {
        qCWarning(lcChat) << "group blacklist" << m_groupId << ": the picker could not be read:"
                          << (!group ? group.errorText() : roster.errorText());
        co_return false;
    }
    if (!*group)
        co_return false;
    m_group = **group;
    m_pickerRoster.clear();
    // Only rows with a profile become candidates; blockGroupMember() relies on this when it reads
    // the candidate's profile without a test.
    for (const GroupMemberRow &row : *roster)
        if (row.profile)
            m_pickerRoster.append(row);
    // The new candidates are announced before pickerReady, so they are in place when the picker is
    // told to open.
    Q_EMIT pickerChanged();
    Q_EMIT pickerReady();
    co_return true;
}

void GroupBlacklistController::startBlockPicker()
{
    startInBackground(discard(openBlockPicker()), QStringLiteral("group blacklist picker"));
}

QCoro::Task<bool> GroupBlacklistController::blockGroupMember(QString userId)
{
    if (!m_db || m_busy)
        co_return false;
    // Only a member in the last opened picker's roster can be blocked; before a picker was read,
    // the call ends here.
    std::optional<GroupMemberRow> candidate;
    for (const GroupMemberRow &row : m_pickerRoster)
        if (row.membership.userId == userId)
            candidate = row;
    if (!candidate)
        co_return false;
    setBusy(true);
    // The row keeps the name and avatar the member has now.
    const GroupBlackUserData row{m_groupId, userId, candidate->profile->avatar, candidate->profile->nickName};
    QUORVI_AWAIT_ALIVE_OR(false, const auto inserted, m_db->insertTableRow(row));
    if (!inserted) {
        // Already blocked here (the same group and user): nothing is sent,
        // the question and the picker stay.
        qCInfo(lcChat) << "group blacklist" << m_groupId << ":" << userId << "not stored:" << inserted.errorText();
        setBusy(false);
        co_return false;
    }
    // The task starts running as it is created, so the list reloads and blocked() goes out without
    // waiting for the server's answer.
    QCoro::Task<GroupActionReply> request = setGroupBlackList(m_groupId, userId);
    QUORVI_AWAIT_ALIVE_OR(false, const auto reloaded, loadGroupBlacklist());
    Q_UNUSED(reloaded);
    Q_EMIT blocked();
    QUORVI_AWAIT_ALIVE_OR(false, const auto answer, std::move(request));
    const QString refusal = groupActionRefusal(answer);
    if (answer && answer->accepted()) {
        setBusy(false);
        co_return true;
    }
    // Not blocked on the server: the row goes again.
    qCWarning(lcChat) << "group blacklist" << m_groupId << ": blocking" << userId << "was refused:" << refusal;
    // Reaching this point means the insert above succeeded, so the row deleted is the one this
    // call added and not an older block.
    QUORVI_AWAIT_ALIVE_OR(false, const auto deleted, m_db->deleteGroupBlackUser(m_groupId, userId));
    if (!deleted)
        qCWarning(lcChat) << "group blacklist" << m_groupId << ": the row of" << userId
                          << "could not be deleted:" << deleted.errorText();
    QUORVI_AWAIT_ALIVE_OR(false, const auto again, loadGroupBlacklist());
    Q_UNUSED(again);
    setBusy(false);
    showErrorToast(refusal.isEmpty() ? translate(QStringLiteral("errorTip_setError")) : refusal);
    co_return false;
}

QCoro::Task<bool> GroupBlacklistController::unblockGroupMember(QString userId)
{
    if (!m_db || m_busy)
        co_return false;
    // A user missing from the loaded rows is not sent to the server, so the list must have been
    // loaded first.
    bool listed = false;
    for (const GroupBlackUserData &row : m_rows)
        listed = listed || row.userId == userId;
    if (!listed)
        co_return false;
    setBusy(true);
    // The server first; the row is deleted once it took it.
    QUORVI_AWAIT_ALIVE_OR(false, const auto answer, removeGroupBlackList(m_groupId, userId));
    if (!answer || !answer->accepted()) {
        const QString refusal = groupActionRefusal(answer);
        qCWarning(lcChat) << "group blacklist" << m_groupId << ": unblocking" << userId << "was refused:" << refusal;
        setBusy(false);
        showErrorToast(refusal.isEmpty() ? translate(QStringLiteral("errorTip_setError")) : refusal);
        co_return false;
    }
    // The server has taken the unblocking at this point, so a failed delete is logged and the
    // result stays true; the reload then shows what is still stored.
    QUORVI_AWAIT_ALIVE_OR(false, const auto deleted, m_db->deleteGroupBlackUser(m_groupId, userId));
    if (!deleted)
        qCWarning(lcChat) << "group blacklist" << m_groupId << ": the row of" << userId
                          << "could not be deleted:" << deleted.errorText();
    QUORVI_AWAIT_ALIVE_OR(false, const auto reloaded, loadGroupBlacklist());
    Q_UNUSED(reloaded);
    setBusy(false);
    co_return true;
}

// The id is copied into the coroutine's by-value parameter, so the work does not depend on the
// caller's string.
void GroupBlacklistController::startBlock(const QString &userId)
{
    startInBackground(discard(blockGroupMember(userId)), QStringLiteral("group blacklist block"));
}

void GroupBlacklistController::startUnblock(const QString &userId)
{
    startInBackground(discard(unblockGroupMember(userId)), QStringLiteral("group blacklist unblock"));
}

} // namespace quorvi
