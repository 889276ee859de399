/*
 * Opens the pages about another user and registers how each is built. The open functions pack
 * their arguments into a map under fixed keys; registerUserPages ties each page name to a QML file
 * and a factory that reads the same keys back, so both ends must change together. The UserPages
 * methods hand QML the controller bound to the page around an item, plus small layout and avatar
 * helpers.
 */
#include "userpages.h"

#include "chatpages.h"
#include "homepages.h"
#include "profiledefaults.h"
#include "qmlmodule.h"
#include "routetable.h"
#include "userconnectionscontroller.h"
#include "userdetailcontroller.h"
#include "userpostscontroller.h"

namespace quorvi {

namespace {

// The flash feed's home page name (this module's own).
constexpr char kFlashFeedPage[] = "UserFlashFeedPage";

QUrl usersPage(const char *file)
{
    return moduleQmlUrl(u"Quorvi.Community", QStringLiteral("users/") + QLatin1String(file));
}

} // namespace

void openUserPage(const QString &userId, bool openedFromChat)
{
    // Without an id there is nobody to show, so nothing opens; the two functions below hold to the
    // same rule.
    if (userId.isEmpty())
        return;
    openRouteOrStayTuned(QString::fromLatin1(chatroute::UserDetail),
                         {{QStringLiteral("userId"), userId}, {QStringLiteral("openedFromChat"), openedFromChat}});
}

void openUserConnections(const QString &userId, bool fans)
{
    if (userId.isEmpty())
        return;
    openHomePage(QString::fromLatin1(homepage::UserConnectionsPage),
                 {{QStringLiteral("fans"), fans}, {QStringLiteral("userId"), userId}});
}

void openUserFlashFeed(const QString &userId)
{
    if (userId.isEmpty())
        return;
    openHomePage(QString::fromLatin1(kFlashFeedPage), {{QStringLiteral("userId"), userId}});
}

UserDetailController *UserPages::detailController(QObject *item) const
{
    return routeController<UserDetailController>(item);
}

UserConnectionsController *UserPages::connectionsController(QObject *item) const
{
    return routeController<UserConnectionsController>(item);
}

int UserPages::connectionColumns(qreal width) const
{
    // The wider limit is tested first: 1440 gives 3, 1439 gives 2 and 1119 gives 1. In the other
    // order 1440 would already stop at 2.
    return width >= 1440 ? 3 : width >= 1120 ? 2 : 1;
}

QString UserPages::avatarUrl(const QString &address) const
{
    // The trim serves only the test: an address of nothing but spaces gets the default, any other
    // is returned unchanged.
    return address.trimmed().isEmpty() ? defaultAvatarUrl() : address;
}

void registerUserPages()
{
    // Each opening has its controller, made from the opening's arguments;
    // a second opening for another user gets its own.
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::UserDetail), usersPage("UserDetailPage.qml"),
         RouteBinding::lazy<UserDetailController>([](const QVariantMap &a) {
             // A key absent from the map reads as an empty id or as false, since value() then
             // gives an invalid variant.
             return new UserDetailController(a.value(QStringLiteral("userId")).toString(),
                                             a.value(QStringLiteral("openedFromChat")).toBool());
         })});
    HomePages::instance().add(
        {QString::fromLatin1(homepage::UserConnectionsPage), usersPage("UserConnectionsPage.qml"), {},
         RouteBinding::lazy<UserConnectionsController>([](const QVariantMap &a) {
             return new UserConnectionsController(a.value(QStringLiteral("userId")).toString(),
                                                  a.value(QStringLiteral("fans")).toBool());
         })});
    HomePages::instance().add(
        {QString::fromLatin1(kFlashFeedPage), usersPage("UserFlashFeedPage.qml"), {},
         RouteBinding::lazy<UserPostsController>([](const QVariantMap &a) {
             return new UserPostsController(a.value(QStringLiteral("userId")).toString());
         })});
}

} // namespace quorvi
