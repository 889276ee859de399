#include "uimodule.h"

#include "appmain.h"
#include "appstyle.h"
#include "cameracapture.h"
#include "homecontroller.h"
#include "homepages.h"
#include "qmlmodule.h"
#include "routetable.h"
#include "sessionservices.h"
#include "startpagecontroller.h"
#include "toastcenter.h"
#include "uploadtaskmanager.h"

// Generated with the QML module Quorvi.Ui.
void qml_register_types_Quorvi_Ui();

namespace quorvi {

void registerUiModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Ui);
    installAppStyle();
    installToastSink();
    // The camera through the kit's capture page (not offered without one).
    setCameraCapture(std::make_shared<PageCameraCapture>());
    setAppRootUrl(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("AppRoot.qml")));

    RouteTable &routes = RouteTable::instance();
    // One controller per visit: the binding removes it when the route leaves.
    // It reads the user's unread counts, so it lives in the session scope and
    // goes at sign-out at the latest.
    routes.add({QStringLiteral("/home"), moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("home/DesktopHomePage.qml")),
                RouteBinding::lazy<HomeController>(nullptr, Scope::Session)});
    routes.add({QStringLiteral("/start"), moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("start/StartPage.qml")),
                RouteBinding::atOnce<StartPageController>()});
    // The kit's own page that the frame opens (the Support entry, links).
    HomePages::instance().add({QString::fromLatin1(homepage::InAppWebPage),
                               moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("web/InAppWebPage.qml")), {}});

    addSessionService<UploadTaskManager>(10, 10, [](const QString &) { return new UploadTaskManager; });
}

} // namespace quorvi
