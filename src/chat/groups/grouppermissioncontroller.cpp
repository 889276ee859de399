/*
 * Shows and changes a group's three join and chat switches. The load reads them from the stored
 * group row, and until that has succeeded no change is accepted. Each setter copies the current
 * flags, alters one and gives the whole set to save(), which shows it at once, stores it, asks the
 * server and goes back to the former set when either step fails.
 */
#include "grouppermissioncontroller.h"

#include "apierror.h"
#include "applogger.h"
#include "chatdatabase.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "toastsink.h"
#include "translationtable.h"

namespace quorvi {

GroupPermissionController::GroupPermissionController(QString groupId, QObject *parent)
    : QObject(parent), m_groupId(std::move(groupId))
{
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
}

void GroupPermissionController::start()
{
    if (m_started)
        return;
    m_started = true;
    startInBackground(loadGroupPermissions(), QStringLiteral("group permissions ") + m_groupId);
}

QCoro::Task<> GroupPermissionController::loadGroupPermissions()
{
    if (!m_db)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto row, m_db->getFriendInfoById(m_groupId));
    // A failed query and a group that is not stored both end as "empty"; only the first is logged.
    // m_found stays false in both cases, which keeps save() from writing.
    if (!row || !*row) {
        if (!row)
            qCWarning(lcChat) << "group permissions" << m_groupId << ": the group could not be read:"
                              << row.errorText();
        m_status = QStringLiteral("empty");
        Q_EMIT changed();
        co_return;
    }
    m_found = true;
    m_flags = GroupPermissions{(*row)->canJoin, (*row)->joinApproval, (*row)->privateChatApproval};
    m_status = QStringLiteral("success");
    Q_EMIT changed();
}

void GroupPermissionController::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

QCoro::Task<bool> GroupPermissionController::save(GroupPermissions next)
{
    // Refuses a second change while one is under way, so the set remembered for going back cannot
    // be overtaken by another save. Asking for the values already held also gives false, without a
    // request.
    if (!m_db || !m_found || m_saving || next == m_flags)
        co_return false;
    const GroupPermissions before = m_flags;
    setSaving(true);
    m_flags = next;
    Q_EMIT changed();
    // Stays empty when the local store fails, since the server is then not asked; the translated
    // general message is shown in that case.
    QString reason;
    QUORVI_AWAIT_ALIVE_OR(false, const auto stored,
                          m_db->updateGroupJoinSettings(m_groupId, next.canJoin, next.joinApproval,
                                                        next.privateChatApproval));
    if (!stored) {
        qCWarning(lcChat) << "group permissions" << m_groupId << ": the switches could not be stored:"
                          << stored.errorText();
    } else {
        QUORVI_AWAIT_ALIVE_OR(false, const auto reply, updateGroupPermissionProfile(m_groupId, next));
        if (reply && reply->accepted()) {
            setSaving(false);
            co_return true;
        }
        // Three sources, in order: the server's message from an ApiError, the text of another
        // failure, or the message of a reply that was not accepted.
        reason = !reply ? (reply.errorAs<ApiError>() ? reply.errorAs<ApiError>()->msg : reply.errorText())
                        : reply->message;
        qCWarning(lcChat) << "group permissions" << m_groupId << ": the switches were not taken:" << reason;
        // The store goes back with the page.
        QUORVI_AWAIT_ALIVE_OR(false, const auto restored,
                              m_db->updateGroupJoinSettings(m_groupId, before.canJoin, before.joinApproval,
                                                            before.privateChatApproval));
        // Only logged: the page returns to the former flags whether or not the row could be put
        // back.
        if (!restored)
            qCWarning(lcChat) << "group permissions" << m_groupId << ": the switches could not be put back:"
                              << restored.errorText();
    }
    m_flags = before;
    setSaving(false);
    Q_EMIT changed();
    showErrorToast(reason.isEmpty() ? translate(QStringLiteral("errorTip_setError")) : reason);
    co_return false;
}

QCoro::Task<bool> GroupPermissionController::setCanJoin(bool on)
{
    GroupPermissions next = m_flags;
    next.canJoin = on;
    return save(next);
}

QCoro::Task<bool> GroupPermissionController::setJoinApproval(bool on)
{
    GroupPermissions next = m_flags;
    next.joinApproval = on;
    return save(next);
}

// The switch is the reverse of the stored flag: turning it on (true) stores privateChatApproval as
// false.
QCoro::Task<bool> GroupPermissionController::setAllowPrivateChat(bool on)
{
    GroupPermissions next = m_flags;
    next.privateChatApproval = !on;
    return save(next);
}

void GroupPermissionController::startToggle(const QString &name, bool on)
{
    // Unknown names must be turned away here, because the choice below treats whatever is left as
    // "allowPrivateChat". A new switch has to be added in both places.
    if (name != QLatin1String("canJoin") && name != QLatin1String("joinApproval")
        && name != QLatin1String("allowPrivateChat"))
        return;
    QCoro::Task<bool> task = name == QLatin1String("canJoin")        ? setCanJoin(on)
                             : name == QLatin1String("joinApproval") ? setJoinApproval(on)
                                                                     : setAllowPrivateChat(on);
    // Drops the bool to fit a task without a result. The lambda captures nothing and takes the
    // task as a parameter, so the coroutine's frame owns it after this function has returned.
    const auto run = [](QCoro::Task<bool> work) -> QCoro::Task<> { co_await std::move(work); };
    startInBackground(run(std::move(task)), QStringLiteral("group permission ") + name);
}

} // namespace quorvi
