/*
 * Keeps a group's owner and administrators as read from the local database and carries out
 * appointments, relabels and removals against both that database and the server. loadGroupAdmins()
 * fills m_entries, from which the tier lists, the added ids and the lookups are derived, and a
 * change to the stored roster is followed by a fresh load. openAppointPicker() has to fill
 * m_pickerRoster before appointGroupAdmin() can find its candidate. m_busy is held from a change's
 * first step to its last, rollback included, while separate tickets let overlapping reads settle
 * on the newest.
 */
#include "groupadmincontroller.h"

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

void showRefusal(const QString &reason)
{
    showErrorToast(reason.isEmpty() ? translate(QStringLiteral("errorTip_setError")) : reason);
}

} // namespace

GroupAdminListController::GroupAdminListController(QString groupId, QObject *parent)
    : QObject(parent), m_groupId(std::move(groupId))
{
    // Without a registered database m_db stays null, and loads, the picker and the three changes
    // then end early without doing anything.
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
}

void GroupAdminListController::start()
{
    if (m_started)
        return;
    m_started = true;
    startInBackground(loadGroupAdmins(), QStringLiteral("group administrators ") + m_groupId);
}

QCoro::Task<> GroupAdminListController::loadGroupAdmins()
{
    if (!m_db)
        co_return;
    // With two loads under way as tickets 1 and 2, the first finds 1 against 2 after its await and
    // drops its rows, whichever read finishes last.
    const quint64 ticket = ++m_loadTicket;
    QUORVI_AWAIT_ALIVE(const auto rows, m_db->selectGroupOwnerAndAdmins(m_groupId));
    // A later load's rows win.
    if (ticket != m_loadTicket)
        co_return;
    // A failed read leaves the earlier entries and the loaded flag as they were, and no signal
    // goes out.
    if (!rows) {
        qCWarning(lcChat) << "group administrators" << m_groupId << ": could not be read:" << rows.errorText();
        co_return;
    }
    m_entries = *rows;
    m_loaded = true;
    Q_EMIT entriesChanged();
}

// Picks from m_entries the rows whose role is exactly this level; the owner's 9 and a member's -1
// match none of the three tiers.
QVariantList GroupAdminListController::levelMaps(qint64 level) const
{
    QList<GroupMemberRow> rows;
    for (const GroupMemberRow &row : m_entries)
        if (row.membership.userRole == level)
            rows.append(row);
    return rosterRowMaps(rows);
}

// Finds the administrator to relabel or remove; the range check keeps the owner out, so neither
// change applies to role 9. The row is returned as a copy, which stays valid when a reload
// replaces m_entries during an await.
std::optional<GroupMemberRow> GroupAdminListController::entryOf(const QString &userId) const
{
    for (const GroupMemberRow &row : m_entries)
        if (row.membership.userId == userId && row.membership.userRole >= 0 && row.membership.userRole <= 2)
            return row;
    return std::nullopt;
}

QVariantList GroupAdminListController::pickerCandidates() const
{
    return rosterRowMaps(m_pickerRoster);
}

QStringList GroupAdminListController::pickerAddedIds() const
{
    QStringList ids;
    for (const GroupMemberRow &row : m_entries)
        if (row.membership.userRole == m_pickerLevel)
            ids.append(row.membership.userId);
    return ids;
}

QVariantMap GroupAdminListController::group() const
{
    if (!m_group)
        return {};
    return QVariantMap{{QStringLiteral("name"), m_group->friendName},
                       {QStringLiteral("avatarUrl"), serverPictureUrl(m_group->friendAvatar)}};
}

void GroupAdminListController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QCoro::Task<bool> GroupAdminListController::openAppointPicker(int level)
{
    if (!m_db || level < 0 || level > 2)
        co_return false;
    // The picker counts its own tickets, so a reload of the list does not cancel a picker being
    // opened.
    const quint64 ticket = ++m_pickerTicket;
    QUORVI_AWAIT_ALIVE_OR(false, const auto group, m_db->getFriendInfoById(m_groupId));
    QUORVI_AWAIT_ALIVE_OR(false, const auto roster, m_db->selectGroupRosterExcluding(m_groupId, {}));
    // A later press's picker wins.
    if (ticket != m_pickerTicket)
        co_return false;
    if (!group || !roster) {
        qCWarning(lcChat) << "group administrators" << m_groupId << ": the picker could not be read:"
                          << (!group ? group.errorText() : roster.errorText());
        co_return false;
    }
    if (!*group)
        co_return false;
    m_group = **group;
    // The picker's state is replaced only after both reads succeeded and the group was found, so a
    // failed opening leaves the previous candidates in place.
    m_pickerRoster.clear();
    for (const GroupMemberRow &row : *roster)
        if (row.profile)
            m_pickerRoster.append(row);
    m_pickerLevel = level;
    Q_EMIT pickerChanged();
    Q_EMIT pickerReady();
    co_return true;
}

void GroupAdminListController::startAppointPicker(int level)
{
    // Turns the bool task into one without a result for startInBackground. The lambda captures
    // nothing and takes the task by value, so the coroutine's frame owns it after this function
    // has returned.
    const auto run = [](QCoro::Task<bool> work) -> QCoro::Task<> { co_await std::move(work); };
    startInBackground(run(openAppointPicker(level)), QStringLiteral("group administrator picker"));
}

// Undoes a stored role after a refusal. The reload follows even a failed write, so the list shows
// what the database really holds.
QCoro::Task<> GroupAdminListController::restoreRole(QString userId, qint64 role)
{
    QUORVI_AWAIT_ALIVE(const auto restored, m_db->updateGroupMemberRole(m_groupId, userId, role));
    if (!restored)
        qCWarning(lcChat) << "group administrators" << m_groupId << ": the role of" << userId
                          << "could not be put back:" << restored.errorText();
    QUORVI_AWAIT_ALIVE(const auto reloaded, loadGroupAdmins());
    Q_UNUSED(reloaded);
}

QCoro::Task<bool> GroupAdminListController::appointGroupAdmin(int level, QString userId)
{
    if (!m_db || m_busy || level < 0 || level > 2)
        co_return false;
    // A member already in this tier cannot be appointed to it again.
    for (const GroupMemberRow &row : m_entries)
        if (row.membership.userId == userId && row.membership.userRole == level)
            co_return false;
    // The candidate comes from the roster read when the picker opened, and its role there is the
    // one put back on a refusal: a member of tier 2 appointed to tier 0 gets 2 again.
    std::optional<GroupMemberRow> candidate;
    for (const GroupMemberRow &row : m_pickerRoster)
        if (row.membership.userId == userId)
            candidate = row;
    if (!candidate)
        co_return false;
    setBusy(true);
    // The request goes first; the stored role changes while it runs.
    QCoro::Task<GroupActionReply> request =
        setGroupPermission(m_groupId, level, QStringLiteral("Admin"), userId);
    // A QCoro task runs from the moment it is created, so the request is already under way here
    // and is awaited only further down; the list can change without waiting for the server.
    QUORVI_AWAIT_ALIVE_OR(false, const auto stored, m_db->updateGroupMemberRole(m_groupId, userId, level));
    if (!stored)
        qCWarning(lcChat) << "group administrators" << m_groupId << ": the role of" << userId
                          << "could not be stored:" << stored.errorText();
    QUORVI_AWAIT_ALIVE_OR(false, const auto reloaded, loadGroupAdmins());
    Q_UNUSED(reloaded);
    Q_EMIT appointed();
    QUORVI_AWAIT_ALIVE_OR(false, const auto answer, std::move(request));
    const QString refusal = groupActionRefusal(answer);
    if (answer && answer->accepted()) {
        setBusy(false);
        co_return true;
    }
    qCWarning(lcChat) << "group administrators" << m_groupId << ": appointing" << userId << "was refused:" << refusal;
    if (stored) {
        QUORVI_AWAIT_ALIVE_OR(false, const auto back, restoreRole(userId, candidate->membership.userRole));
        Q_UNUSED(back);
    }
    // Busy ends only after the rollback, so another change cannot start between the refusal and
    // the restored role.
    setBusy(false);
    showRefusal(refusal);
    co_return false;
}

QCoro::Task<bool> GroupAdminListController::relabelGroupAdmin(QString userId, QString label)
{
    // The copied entry supplies the tier, which is sent again unchanged because the same request
    // sets level and name together.
    const std::optional<GroupMemberRow> entry = entryOf(userId);
    if (!m_db || m_busy || !entry)
        co_return false;
    setBusy(true);
    // The label is stored once the server took it.
    QUORVI_AWAIT_ALIVE_OR(false, const auto answer,
                          setGroupPermission(m_groupId, entry->membership.userRole, label, userId));
    if (!answer || !answer->accepted()) {
        const QString refusal = groupActionRefusal(answer);
        qCWarning(lcChat) << "group administrators" << m_groupId << ": relabelling" << userId
                          << "was refused:" << refusal;
        setBusy(false);
        showRefusal(refusal);
        co_return false;
    }
    QUORVI_AWAIT_ALIVE_OR(false, const auto stored, m_db->updateGroupMemberRoleName(m_groupId, userId, label));
    if (!stored)
        qCWarning(lcChat) << "group administrators" << m_groupId << ": the label of" << userId
                          << "could not be stored:" << stored.errorText();
    QUORVI_AWAIT_ALIVE_OR(false, const auto reloaded, loadGroupAdmins());
    Q_UNUSED(reloaded);
    setBusy(false);
    co_return true;
}

QCoro::Task<bool> GroupAdminListController::removeGroupAdmin(QString userId)
{
    const std::optional<GroupMemberRow> entry = entryOf(userId);
    if (!m_db || m_busy || !entry)
        co_return false;
    setBusy(true);
    // -1 is the level cancelGroupPermission() sends too. Unlike in an appointment, the write is
    // finished before the request is created.
    QUORVI_AWAIT_ALIVE_OR(false, const auto stored, m_db->updateGroupMemberRole(m_groupId, userId, -1));
    if (!stored)
        qCWarning(lcChat) << "group administrators" << m_groupId << ": the role of" << userId
                          << "could not be stored:" << stored.errorText();
    QCoro::Task<GroupActionReply> request = cancelGroupPermission(m_groupId, userId);
    QUORVI_AWAIT_ALIVE_OR(false, const auto reloaded, loadGroupAdmins());
    Q_UNUSED(reloaded);
    QUORVI_AWAIT_ALIVE_OR(false, const auto answer, std::move(request));
    const QString refusal = groupActionRefusal(answer);
    if (answer && answer->accepted()) {
        setBusy(false);
        co_return true;
    }
    qCWarning(lcChat) << "group administrators" << m_groupId << ": removing" << userId << "was refused:" << refusal;
    // entry still holds the role from before the write: removing a tier 1 administrator stores -1,
    // and a refusal writes 1 back.
    if (stored) {
        QUORVI_AWAIT_ALIVE_OR(false, const auto back, restoreRole(userId, entry->membership.userRole));
        Q_UNUSED(back);
    }
    setBusy(false);
    showRefusal(refusal);
    co_return false;
}

namespace {

// Drops the result: the changes log and show a refusal themselves, so a background run has nothing
// left to report.
QCoro::Task<> discard(QCoro::Task<bool> work)
{
    co_await std::move(work);
}

} // namespace

void GroupAdminListController::startAppoint(int level, const QString &userId)
{
    startInBackground(discard(appointGroupAdmin(level, userId)), QStringLiteral("group administrator appointment"));
}

void GroupAdminListController::startRelabel(const QString &userId, const QString &label)
{
    startInBackground(discard(relabelGroupAdmin(userId, label)), QStringLiteral("group administrator label"));
}

void GroupAdminListController::startRemove(const QString &userId)
{
    startInBackground(discard(removeGroupAdmin(userId)), QStringLiteral("group administrator removal"));
}

} // namespace quorvi
