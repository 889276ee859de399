#include "chatpages.h"

#include "friendsearchcontroller.h"
#include "homepages.h"
#include "profiledefaults.h"
#include "qmlmodule.h"
#include "routetable.h"
#include "webaddress.h"

namespace quorvi {

namespace {

QUrl chatPage(const char *path)
{
    return moduleQmlUrl(u"Quorvi.Chat", QString::fromLatin1(path));
}

} // namespace

void openConversation(const QString &channelId)
{
    openRouteOrStayTuned(QString::fromLatin1(chatroute::Room), {{QStringLiteral("channelId"), channelId}});
}

void openChatDirectorySearch()
{
    openRouteOrStayTuned(QString::fromLatin1(chatroute::DirectorySearch));
}

void openAddFriend()
{
    openHomePage(QString::fromLatin1(homepage::AddFriendPage));
}

void openContacts()
{
    openHomePage(QString::fromLatin1(homepage::ContactsPage));
}

void openContactPage(const QString &contactId, bool isGroup)
{
    if (isGroup)
        openRouteOrStayTuned(QString::fromLatin1(chatroute::GroupHome),
                             {{QStringLiteral("groupId"), contactId}, {QStringLiteral("openedFromChat"), false}});
    else
        openRouteOrStayTuned(QString::fromLatin1(chatroute::UserDetail),
                             {{QStringLiteral("userId"), contactId}, {QStringLiteral("openedFromChat"), false}});
}

void openGroupRoster(const QString &groupId, bool privateChatRestricted, bool manageMode)
{
    openRouteOrStayTuned(QString::fromLatin1(chatroute::GroupRoster),
                         {{QStringLiteral("groupId"), groupId},
                          {QStringLiteral("privateChatRestricted"), privateChatRestricted},
                          {QStringLiteral("manageMode"), manageMode}});
}

void openGroupSettings(const QString &groupId)
{
    openRouteOrStayTuned(QString::fromLatin1(chatroute::GroupSettings), {{QStringLiteral("groupId"), groupId}});
}

void openGroupPage(const QString &kind, const QString &groupId)
{
    const char *route = kind == QLatin1String("admins")      ? chatroute::GroupAdmins
                        : kind == QLatin1String("blacklist") ? chatroute::GroupBlacklist
                                                             : chatroute::GroupPermissions;
    openRouteOrStayTuned(QString::fromLatin1(route), {{QStringLiteral("groupId"), groupId}});
}

QString ChatPages::pictureUrl(const QString &address) const
{
    return serverPictureUrl(address);
}

QString ChatPages::defaultAvatarUrl() const
{
    return serverPictureUrl(quorvi::defaultAvatarUrl());
}

void registerChatPages()
{
    // The Chat section of the desktop frame, also opened on top of the frame
    // (the community's chat shortcut). The page makes its own controller.
    auto &pages = HomePages::instance();
    pages.add({QString::fromLatin1(homepage::ChatChannelListPage), chatPage("conversations/ChatChannelListPage.qml"),
               {}, {}});
    // The contacts (the contact list makes its controller) and the add
    // friend page (its controller is the page's), opened on top of the frame.
    pages.add({QString::fromLatin1(homepage::ContactsPage), chatPage("contacts/ContactsPage.qml"), {}, {}});
    pages.add({QString::fromLatin1(homepage::AddFriendPage), chatPage("friends/AddFriendPage.qml"), {}, {}});
    // The directory search: each opening has its own search, gone with the page.
    RouteTable::instance().add({QString::fromLatin1(chatroute::DirectorySearch),
                                chatPage("search/ChatDirectorySearchPage.qml"),
                                RouteBinding::lazy<FriendSearchController>()});
}

} // namespace quorvi
