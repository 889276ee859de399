/*
 * Shows one group's stored settings and carries out profile edits and leaving. A load gathers four
 * database reads and publishes them together, with a ticket that lets only the newest load write.
 * The three edits share saveProfile, which sends the whole profile with one field replaced, writes
 * that field to the store after the server accepts it, then reads the row back and announces it.
 * Saving and leaving are separate flags, each blocking a second run of its own kind. Picking an
 * avatar only hands a file path to the page; the edit itself begins when an address comes back.
 */
#include "groupsettingscontroller.h"

#include "apierror.h"
#include "applogger.h"
#include "chatdatabase.h"
#include "chatevents.h"
#include "eventbus.h"
#include "groupapi.h"
#include "liveawait.h"
#include "mediaassetpicker.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "toastsink.h"
#include "translationtable.h"
#include "userstore.h"
#include "webaddress.h"

namespace quorvi {

namespace {

QString signedInUserId()
{
    // Gives an empty id when no user store is registered.
    UserStore *users = locator().isRegistered<UserStore>() ? locator().find<UserStore>() : nullptr;
    return users ? users->readUserValueOrSignOut(userStoreKeyText(UserStoreKey::id)) : QString();
}

// A page's tap: nobody waits for the edit's answer.
void startEdit(QCoro::Task<bool> task, const QString &what)
{
    // The lambda captures nothing and takes the task as a parameter, so the coroutine's frame owns
    // it. A capture would live in the lambda object, which is gone once startEdit returns.
    const auto run = [](QCoro::Task<bool> work) -> QCoro::Task<> { co_await std::move(work); };
    startInBackground(run(std::move(task)), what);
}

} // namespace

GroupSettingsController::GroupSettingsController(QString groupId, QObject *parent)
    : QObject(parent), m_groupId(std::move(groupId))
{
    if (locator().isRegistered<ChatDatabase>())
        m_db = locator().find<ChatDatabase>();
}

void GroupSettingsController::start()
{
    if (m_started)
        return;
    m_started = true;
    // The flag guards only this first load; reload() can be called as often as needed.
    reload();
}

void GroupSettingsController::reload()
{
    startInBackground(loadGroupSettings(), QStringLiteral("group settings ") + m_groupId);
}

QString GroupSettingsController::groupAvatar() const
{
    return m_group ? serverPictureUrl(m_group->friendAvatar) : QString();
}

QCoro::Task<> GroupSettingsController::loadGroupSettings()
{
    if (!m_db)
        co_return;
    const quint64 ticket = ++m_loadTicket;
    const QString me = signedInUserId();
    QUORVI_AWAIT_ALIVE(const auto group, m_db->getFriendInfoById(m_groupId));
    QUORVI_AWAIT_ALIVE(const auto membership, m_db->getGroupMembership(m_groupId, me));
    QUORVI_AWAIT_ALIVE(const auto admins, m_db->countGroupAdmins(m_groupId));
    QUORVI_AWAIT_ALIVE(const auto blacklist, m_db->countGroupBlacklist(m_groupId));
    // One check after the four reads is enough, because nothing is written to the object before
    // it. An outdated load leaves both the values and the status to the newer one.
    if (ticket != m_loadTicket)
        co_return;
    // This tests whether the reads worked. A read can succeed and still find no row, which is why
    // the status below tests the two optionals again.
    if (!group || !membership || !admins || !blacklist) {
        qCWarning(lcChat) << "group settings" << m_groupId << ": the stored group could not be read";
        m_status = QStringLiteral("empty");
        Q_EMIT changed();
        co_return;
    }
    m_group = *group;
    m_membership = *membership;
    m_adminCount = *admins;
    m_blacklistCount = *blacklist;
    m_status = m_group && m_membership ? QStringLiteral("success") : QStringLiteral("empty");
    Q_EMIT changed();
}

void GroupSettingsController::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void GroupSettingsController::setLeaving(bool leaving)
{
    if (m_leaving == leaving)
        return;
    m_leaving = leaving;
    Q_EMIT leavingChanged();
}

QCoro::Task<bool> GroupSettingsController::saveProfile(Field field, QString value)
{
    // The check and setSaving(true) follow each other without a suspension, so two quick edits
    // cannot both pass; the second returns false without a toast.
    if (!m_db || !m_group || m_saving)
        co_return false;
    setSaving(true);
    // The request carries every profile field, so the ones not being edited are filled from the
    // stored group. Renaming "A" to "B" sends "B" with the current description and avatar.
    GroupProfileUpdate update{m_group->id, m_group->createUserId, m_group->friendDescription, m_group->friendAvatar,
                              m_group->friendName};
    switch (field) {
    case Field::name: update.groupName = value; break;
    case Field::description: update.description = value; break;
    case Field::avatar: update.groupAvatar = value; break;
    }
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, updateGroupProfile(update));
    if (!reply || !reply->accepted()) {
        // There are two ways to fail: no reply at all, where an ApiError's message is preferred,
        // or a reply that refuses and brings its own. An empty reason falls back to the translated
        // error.
        QString reason;
        if (!reply)
            reason = reply.errorAs<ApiError>() ? reply.errorAs<ApiError>()->msg : reply.errorText();
        else
            reason = reply->message;
        qCWarning(lcChat) << "group settings" << m_groupId << ": the update was not taken:" << reason;
        setSaving(false);
        showErrorToast(reason.isEmpty() ? translate(QStringLiteral("errorTip_setError")) : reason);
        co_return false;
    }
    // Taken: the stored group follows.
    switch (field) {
    // The braces give each case its own scope for the result it declares. A failed write is logged
    // and does not turn the server's acceptance into a failure.
    case Field::name: {
        QUORVI_AWAIT_ALIVE_OR(false, const auto stored, m_db->updateFriendName(m_groupId, value));
        if (!stored)
            qCWarning(lcChat) << "group settings: the name could not be stored:" << stored.errorText();
        break;
    }
    case Field::description: {
        QUORVI_AWAIT_ALIVE_OR(false, const auto stored, m_db->updateGroupDescription(m_groupId, value));
        if (!stored)
            qCWarning(lcChat) << "group settings: the introduction could not be stored:" << stored.errorText();
        break;
    }
    case Field::avatar: {
        QUORVI_AWAIT_ALIVE_OR(false, const auto stored, m_db->updateFriendAvatar(m_groupId, value));
        if (!stored)
            qCWarning(lcChat) << "group settings: the avatar could not be stored:" << stored.errorText();
        break;
    }
    }
    // The row is read back so that the page and the event carry what the store really holds, not
    // the value that was asked for.
    QUORVI_AWAIT_ALIVE_OR(false, const auto row, m_db->getFriendInfoById(m_groupId));
    setSaving(false);
    // The outer test is for the read, the inner one for the row. If either is missing, m_group
    // stays as it was and no event is sent.
    if (row && *row) {
        m_group = **row;
        Q_EMIT changed();
        fireEvent(ContactInfoChangedEvent{**row});
    }
    co_return true;
}

QCoro::Task<bool> GroupSettingsController::renameGroup(QString name)
{
    return saveProfile(Field::name, std::move(name));
}

QCoro::Task<bool> GroupSettingsController::editGroupIntroduction(QString text)
{
    return saveProfile(Field::description, std::move(text));
}

QCoro::Task<bool> GroupSettingsController::changeGroupAvatar(QString url)
{
    // This method is not a coroutine itself, so a plain false must be wrapped in a task. A blank
    // address is turned away here, while a name or an introduction goes on to saveProfile
    // unchecked.
    if (url.trimmed().isEmpty())
        return [](bool v) -> QCoro::Task<bool> { co_return v; }(false);
    return saveProfile(Field::avatar, std::move(url));
}

void GroupSettingsController::startRename(const QString &name)
{
    startEdit(renameGroup(name), QStringLiteral("group rename"));
}

void GroupSettingsController::startEditIntroduction(const QString &text)
{
    startEdit(editGroupIntroduction(text), QStringLiteral("group introduction"));
}

void GroupSettingsController::startChangeAvatar(const QString &url)
{
    startEdit(changeGroupAvatar(url), QStringLiteral("group avatar"));
}

QCoro::Task<> GroupSettingsController::pickAvatar()
{
    // Saving is only looked at here, not set, so another edit can start while the picker is open;
    // saveProfile checks again when the address arrives.
    if (m_saving || !m_group)
        co_return;
    MediaPickOptions options;
    options.maxAssets = 1;
    options.kinds = MediaPickOptions::Kinds::images;
    QUORVI_AWAIT_ALIVE(const auto picked, mediaAssetPicker().pick(options));
    if (!picked) {
        qCInfo(lcChat) << "group avatar: picking failed:" << picked.errorText();
        co_return;
    }
    // A pick can come back without a value, with an empty list or with an asset that has no path.
    // Each counts as nothing picked and ends quietly.
    if (!*picked || (*picked)->isEmpty() || (*picked)->first().path.isEmpty())
        co_return;
    Q_EMIT avatarFilePicked((*picked)->first().path);
}

void GroupSettingsController::startPickAvatar()
{
    startInBackground(pickAvatar(), QStringLiteral("group avatar pick"));
}

QCoro::Task<> GroupSettingsController::leaveGroup()
{
    if (m_leaving || !m_membership)
        co_return;
    setLeaving(true);
    // The role is read once before the wait, because a reload may replace m_membership meanwhile
    // and the log must name the request that was sent.
    const bool owner = isOwner();
    QUORVI_AWAIT_ALIVE(const auto reply, owner ? requestDisbandGroup(m_groupId) : requestQuitGroup(m_groupId));
    // Cleared before the reply is examined, so a failed or refused request leaves the user free to
    // try again.
    setLeaving(false);
    if (!reply)
        qCWarning(lcChat) << "group settings" << m_groupId << (owner ? "dissolve" : "quit") << "failed:"
                          << reply.errorText();
    else if (!reply->accepted())
        qCWarning(lcChat) << "group settings" << m_groupId << (owner ? "dissolve" : "quit") << "refused:"
                          << reply->code << reply->message;
}

void GroupSettingsController::startLeave()
{
    startInBackground(leaveGroup(), QStringLiteral("group leave"));
}

} // namespace quorvi
