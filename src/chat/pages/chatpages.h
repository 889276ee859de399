#pragma once

#include "sharedsingleton.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// Routes the chat pages open by name. Until a module registers one,
// opening it shows "StayTuned".
namespace chatroute {
// The chat room of one conversation, arguments {channelId}: the chat
// room's module registers it (its binding may make the room's controller
// from the arguments, one per opening).
inline constexpr char Room[] = "/chat/room";
// The search of the local directory of contacts and groups (this module).
inline constexpr char DirectorySearch[] = "/chat/directory";
// Another user's page, arguments {userId, openedFromChat}: the community
// registers it.
inline constexpr char UserDetail[] = "/community/user";
// A group's home page, arguments {groupId, openedFromChat}: the groups'
// pages register it.
inline constexpr char GroupHome[] = "/chat/group/home";
// A group's roster, arguments {groupId, privateChatRestricted, manageMode}.
inline constexpr char GroupRoster[] = "/chat/group/roster";
// A group's settings, arguments {groupId}.
inline constexpr char GroupSettings[] = "/chat/group/settings";
// A group's administrators, blacklist and permission switches, arguments {groupId}.
inline constexpr char GroupAdmins[] = "/chat/group/admins";
inline constexpr char GroupBlacklist[] = "/chat/group/blacklist";
inline constexpr char GroupPermissions[] = "/chat/group/permissions";
} // namespace chatroute

// Opening the chat's pages and pictures, for C++ and (as the singleton
// ChatPages) for QML. Every opener pushes onto the one page stack.
void openConversation(const QString &channelId);
void openChatDirectorySearch();
void openAddFriend();
void openContacts();
// A contact found in the directory, a contact of the contacts page: the
// user's page, or the group's home page for a group; openedFromChat false.
void openContactPage(const QString &contactId, bool isGroup);
void openGroupRoster(const QString &groupId, bool privateChatRestricted, bool manageMode);
void openGroupSettings(const QString &groupId);
// "admins", "blacklist" or "permissions" of a group.
void openGroupPage(const QString &kind, const QString &groupId);

class ChatPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(ChatPages)
public:
    Q_INVOKABLE void openConversation(const QString &channelId) const { quorvi::openConversation(channelId); }
    Q_INVOKABLE void openDirectorySearch() const { openChatDirectorySearch(); }
    Q_INVOKABLE void openAddFriend() const { quorvi::openAddFriend(); }
    Q_INVOKABLE void openContacts() const { quorvi::openContacts(); }
    Q_INVOKABLE void openContactPage(const QString &contactId, bool isGroup) const
    {
        quorvi::openContactPage(contactId, isGroup);
    }
    Q_INVOKABLE void openGroupRoster(const QString &groupId, bool privateChatRestricted, bool manageMode) const
    {
        quorvi::openGroupRoster(groupId, privateChatRestricted, manageMode);
    }
    Q_INVOKABLE void openGroupSettings(const QString &groupId) const { quorvi::openGroupSettings(groupId); }
    Q_INVOKABLE void openGroupPage(const QString &kind, const QString &groupId) const
    {
        quorvi::openGroupPage(kind, groupId);
    }
    // A server picture's address as pages load it ("" when it may not be loaded).
    Q_INVOKABLE QString pictureUrl(const QString &address) const;
    // The picture a user without an avatar shows.
    Q_INVOKABLE QString defaultAvatarUrl() const;

private:
    explicit ChatPages(QObject *parent = nullptr) : QObject(parent) {}
};

// The chat's pages, routes and home pages (from registerChatModule).
void registerChatPages();

} // namespace quorvi
