#include "grouppages.h"

#include "chatpages.h"
#include "grouphomecontroller.h"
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
}

} // namespace quorvi
