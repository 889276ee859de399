#include "grouppages.h"

#include "chatpages.h"
#include "grouphomecontroller.h"
#include "grouprostercontroller.h"
#include "qmlmodule.h"
#include "routetable.h"

namespace quorvi {

void registerGroupPages()
{
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::GroupHome),
         moduleQmlUrl(u"Quorvi.Chat", QStringLiteral("groups/GroupHomePage.qml")),
         RouteBinding::lazy<GroupHomeController>([](const QVariantMap &arguments) {
             auto *home = new GroupHomeController(arguments.value(QStringLiteral("groupId")).toString(),
                                                  arguments.value(QStringLiteral("openedFromChat")).toBool());
             home->start();
             return home;
         })});
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::GroupRoster),
         moduleQmlUrl(u"Quorvi.Chat", QStringLiteral("groups/GroupRosterPage.qml")),
         RouteBinding::lazy<GroupRosterController>([](const QVariantMap &arguments) {
             auto *roster = new GroupRosterController(arguments.value(QStringLiteral("groupId")).toString(),
                                                      arguments.value(QStringLiteral("privateChatRestricted")).toBool(),
                                                      arguments.value(QStringLiteral("manageMode")).toBool());
             roster->start();
             return roster;
         })});
}

} // namespace quorvi
