#include "communitymodule.h"

#include "communityroutes.h"
#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.Community.
void qml_register_types_Quorvi_Community();

namespace quorvi {

void registerCommunityModule()
{
    qml_register_types_Quorvi_Community();
    // The page makes its own controller, which goes with it.
    RouteTable::instance().add({QString::fromLatin1(communityroute::NewsDetail),
                                moduleQmlUrl(u"Quorvi.Community", QStringLiteral("NewsDetailPage.qml")),
                                {}});
}

} // namespace quorvi
