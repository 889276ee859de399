#include "noticesmodule.h"

#include "homepages.h"
#include "homesources.h"
#include "noticecentercontroller.h"
#include "qmlmodule.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "unreadcountservice.h"

// Generated with the QML module Quorvi.Notices.
void qml_register_types_Quorvi_Notices();

namespace quorvi {

void registerNoticesModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Notices);

    // After the chat database (20), whose object it keeps; removed before it
    // closes (50).
    addSessionService<UnreadCountService>(30, 20, [](const QString &) { return new UnreadCountService; });

    // The home frame's badges and "Unread" figures: the subtotal plus the
    // system notices.
    homesources::setUnreadCounts(
        []() -> QObject * {
            return locator().isRegistered<UnreadCountService>() ? locator().find<UnreadCountService>() : nullptr;
        },
        [](QObject *service) {
            auto *counts = qobject_cast<UnreadCountService *>(service);
            return counts ? counts->unreadSubtotal() + counts->systemUnreadCount() : 0;
        });

    // The notice centre: the frame's notice section, and the page the my
    // page opens. Its controller lives in the session scope (registered by
    // `prepare`, and by the page should it be built without); the list loads
    // when the page first shows.
    HomePages::instance().add({QString::fromLatin1(homepage::NoticeCenterPage),
                               moduleQmlUrl(u"Quorvi.Notices", QStringLiteral("NoticeCenterPage.qml")),
                               [] { noticeCenterController(); }});
}

} // namespace quorvi
