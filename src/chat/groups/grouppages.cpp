/*
 * Connects the group routes with their QML pages and with the controllers behind them. Each entry
 * added to the shared RouteTable holds a route name, the address of a page and a factory. The
 * factory reads the route's arguments, creates the controller, calls start() on it and returns it
 * to the binding. Nothing is created while registering; that waits until a binding runs its
 * factory.
 */
#include "grouppages.h"

#include "chatpages.h"
#include "groupadmincontroller.h"
#include "groupblacklistcontroller.h"
#include "grouphomecontroller.h"
#include "grouprostercontroller.h"
#include "grouppermissioncontroller.h"
#include "groupsettingscontroller.h"
#include "qmlmodule.h"
#include "routetable.h"

namespace quorvi {

void registerGroupPages()
{
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::GroupHome),
         moduleQmlUrl(u"Quorvi.Chat", QStringLiteral("groups/GroupHomePage.qml")),
         RouteBinding::lazy<GroupHomeController>([](const QVariantMap &arguments) {
             // The keys must match those the opener puts in the map, as a missing one raises no
             // error: QVariantMap::value() then gives an invalid value, which turns into an empty
             // string or false. An empty groupId ends in the home page's "error" status.
             auto *home = new GroupHomeController(arguments.value(QStringLiteral("groupId")).toString(),
                                                  arguments.value(QStringLiteral("openedFromChat")).toBool());
             // A QCoro task runs at once up to its first real wait, so the controller may already
             // have left "loading" when it is returned. The page therefore has to read the status
             // and not count on seeing the first signal.
             home->start();
             return home;
         })});
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::GroupRoster),
         moduleQmlUrl(u"Quorvi.Chat", QStringLiteral("groups/GroupRosterPage.qml")),
         RouteBinding::lazy<GroupRosterController>([](const QVariantMap &arguments) {
             // The two flags are passed by position and are both bool, so swapping them would
             // compile unnoticed. Left out of the arguments, each arrives as false.
             auto *roster = new GroupRosterController(arguments.value(QStringLiteral("groupId")).toString(),
                                                      arguments.value(QStringLiteral("privateChatRestricted")).toBool(),
                                                      arguments.value(QStringLiteral("manageMode")).toBool());
             roster->start();
             return roster;
         })});
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::GroupSettings),
         moduleQmlUrl(u"Quorvi.Chat", QStringLiteral("groups/GroupSettingsPage.qml")),
         RouteBinding::lazy<GroupSettingsController>([](const QVariantMap &arguments) {
             auto *settings = new GroupSettingsController(arguments.value(QStringLiteral("groupId")).toString());
             settings->start();
             return settings;
         })});
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::GroupPermissions),
         moduleQmlUrl(u"Quorvi.Chat", QStringLiteral("groups/GroupPermissionPage.qml")),
         RouteBinding::lazy<GroupPermissionController>([](const QVariantMap &arguments) {
             auto *permissions = new GroupPermissionController(arguments.value(QStringLiteral("groupId")).toString());
             permissions->start();
             return permissions;
         })});
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::GroupAdmins),
         moduleQmlUrl(u"Quorvi.Chat", QStringLiteral("groups/GroupAdminPage.qml")),
         RouteBinding::lazy<GroupAdminListController>([](const QVariantMap &arguments) {
             auto *admins = new GroupAdminListController(arguments.value(QStringLiteral("groupId")).toString());
             admins->start();
             return admins;
         })});
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::GroupBlacklist),
         moduleQmlUrl(u"Quorvi.Chat", QStringLiteral("groups/GroupBlacklistPage.qml")),
         RouteBinding::lazy<GroupBlacklistController>([](const QVariantMap &arguments) {
             // Takes only the group's id; its rows come from the database once start() runs.
             auto *blacklist = new GroupBlacklistController(arguments.value(QStringLiteral("groupId")).toString());
             blacklist->start();
             return blacklist;
         })});
}

} // namespace quorvi
