/*
 * Loads a group's stored roster, publishes it to three list models and the summary figures, and
 * runs invitations and removals against the server. Each load takes a ticket and only the newest
 * one may write the page's state, because a removal starts loads of its own while an earlier one
 * may still be waiting. A removal works ahead of the server: it deletes locally, reloads, and only
 * then looks at the answer, putting the member back if needed. The start methods wrap the
 * coroutines for callers that do not wait for them.
 */
#include "grouprostercontroller.h"

#include "apierror.h"
#include "applogger.h"
#include "chatdatabase.h"
#include "chatpages.h"
#include "groupapi.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "toastsink.h"
#include "translationtable.h"
#include "webaddress.h"

namespace quorvi {

namespace {

// Sends an invitation; its answer is only logged.
QCoro::Task<> sendInvitation(QString groupId, QString userId)
{
    // Errors end here as a log line, since nobody waits for the result. The ids are taken by value
    // because the coroutine can outlive the caller's strings.
    try {
        const GroupActionReply reply = co_await sendGroupInvitation(groupId, userId);
        if (!reply.accepted())
            qCWarning(lcChat) << "group invitation" << groupId << userId << "refused:" << reply.code << reply.message;
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "group invitation" << groupId << userId << "failed:" << e.what();
    }
}

} // namespace

GroupRosterController::GroupRosterController(QString groupId, bool privateChatRestricted, bool manageMode,
                                             QObject *parent)
    : QObject(parent), m_groupId(std::move(groupId)), m_restricted(privateChatRestricted), m_manage(manageMode)
{
    // Without a registered database m_db stays null, and loads and removals return at once.
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
}

void GroupRosterController::start()
{
    if (m_started)
        return;
    m_started = true;
    startInBackground(loadGroupRoster(), QStringLiteral("group roster ") + m_groupId);
}

QCoro::Task<> GroupRosterController::loadGroupRoster()
{
    if (!m_db)
        co_return;
    // A later call raises the counter, so an older load finds its ticket outdated after either
    // read and stops. If load 1 is still waiting when load 2 starts, load 1 compares 1 with 2 and
    // writes nothing.
    const quint64 ticket = ++m_loadTicket;
    QUORVI_AWAIT_ALIVE(const auto group, m_db->getFriendInfoById(m_groupId));
    if (ticket != m_loadTicket)
        co_return;
    if (!group) {
        qCWarning(lcChat) << "group roster" << m_groupId << ": the group could not be read:" << group.errorText();
        co_return;
    }
    QUORVI_AWAIT_ALIVE(const auto roster, m_db->selectGroupRosterExcluding(m_groupId, {}));
    if (ticket != m_loadTicket)
        co_return;
    if (!roster) {
        qCWarning(lcChat) << "group roster" << m_groupId << ": the roster could not be read:" << roster.errorText();
        co_return;
    }
    // Members are assigned only after both reads succeeded, with no suspension in between, so a
    // failed load leaves the previous roster in place and rosterChanged announces a matching set.
    m_group = *group;
    m_roster = *roster;
    m_split = splitRoster(m_roster);
    m_ownerRows->setRows(m_split.owner ? QList<GroupMemberRow>{*m_split.owner} : QList<GroupMemberRow>());
    m_admins->setRows(m_split.admins);
    m_members->setRows(m_split.members);
    m_loaded = true;
    Q_EMIT rosterChanged();
}

QVariantMap GroupRosterController::group() const
{
    if (!m_group)
        return {};
    return QVariantMap{{QStringLiteral("id"), m_group->id},
                       {QStringLiteral("name"), m_group->friendName},
                       {QStringLiteral("avatarUrl"), serverPictureUrl(m_group->friendAvatar)}};
}

QVariantMap GroupRosterController::owner() const
{
    return m_split.owner && m_split.owner->profile ? rosterRowMap(*m_split.owner) : QVariantMap();
}

QString GroupRosterController::ownerName() const
{
    return m_split.owner && m_split.owner->profile ? m_split.owner->profile->nickName : QStringLiteral("-");
}

QStringList GroupRosterController::rosterUserIds() const
{
    QStringList ids;
    // Takes the whole roster, not the split, so members without a profile and further owner rows
    // are included too.
    for (const GroupMemberRow &row : m_roster)
        ids.append(row.membership.userId);
    return ids;
}

void GroupRosterController::openMember(const QString &userId) const
{
    // Manage mode lifts the restriction: whoever manages the group can open any member's page.
    if (m_restricted && !m_manage) {
        showErrorToast(translate(QStringLiteral("chat_noTalkPrivate")), 2000);
        return;
    }
    openContactPage(userId, false);
}

void GroupRosterController::invite(const QString &userId)
{
    if (!m_group || userId.isEmpty() || rosterUserIds().contains(userId))
        return;
    startInBackground(sendInvitation(m_groupId, userId), QStringLiteral("group invitation"));
}

void GroupRosterController::setRemoving(bool removing)
{
    if (m_removing == removing)
        return;
    m_removing = removing;
    Q_EMIT removingChanged();
}

QCoro::Task<> GroupRosterController::kickGroupMember(QString userId)
{
    // The guard and setRemoving(true) below run without a suspension between them, so a second tap
    // cannot slip past while a removal runs.
    if (!m_db || m_removing || !m_manage)
        co_return;
    // The row is copied because the reload below replaces m_split, and the restore needs the full
    // membership. Searching only the ordinary members keeps the owner and administrators from
    // being removed here.
    std::optional<GroupMemberRow> kicked;
    for (const GroupMemberRow &row : m_split.members)
        if (row.membership.userId == userId)
            kicked = row;
    if (!kicked)
        co_return;
    setRemoving(true);
    // The request goes first; the member leaves the page while it runs.
    QCoro::Task<GroupActionReply> request = requestKickMember(m_groupId, userId);
    // QCoro tasks start when they are called, so the request is already under way during the local
    // delete and the reload; its answer is collected afterwards.
    QUORVI_AWAIT_ALIVE(const auto deleted, m_db->deleteGroupMember(m_groupId, userId));
    if (!deleted)
        qCWarning(lcChat) << "group roster" << m_groupId << ": the member could not be deleted:" << deleted.errorText();
    QUORVI_AWAIT_ALIVE(const auto reloaded, loadGroupRoster());
    Q_UNUSED(reloaded);
    QUORVI_AWAIT_ALIVE(const auto answer, std::move(request));
    QString refusal;
    // A failed request prefers the ApiError's own message over the general error text. An empty
    // refusal falls back to the translated error in the toast.
    if (!answer)
        refusal = answer.errorAs<ApiError>() ? answer.errorAs<ApiError>()->msg : answer.errorText();
    else if (!answer->accepted())
        refusal = answer->message;
    if (answer && answer->accepted()) {
        setRemoving(false);
        co_return;
    }
    // Not removed on the server: the member comes back.
    qCWarning(lcChat) << "group roster" << m_groupId << ": removing" << userId << "was refused:" << refusal;
    // Only a row that was really deleted is inserted again; after a failed delete the member is
    // still stored.
    if (deleted) {
        QUORVI_AWAIT_ALIVE(const auto restored, m_db->insertTableRow(kicked->membership));
        if (!restored)
            qCWarning(lcChat) << "group roster" << m_groupId << ": the member could not be restored:"
                              << restored.errorText();
        QUORVI_AWAIT_ALIVE(const auto again, loadGroupRoster());
        Q_UNUSED(again);
    }
    setRemoving(false);
    showErrorToast(refusal.isEmpty() ? translate(QStringLiteral("errorTip_setError")) : refusal);
}

void GroupRosterController::startKick(const QString &userId)
{
    startInBackground(kickGroupMember(userId), QStringLiteral("group member removal"));
}

} // namespace quorvi
