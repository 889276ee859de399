// A KYC step's web form in the real in-app web page on the app's page stack:
// the platform page loads, its close button ends the wait, and the status
// is refreshed after it.
#include "accountgate.h"
#include "appnavigator.h"
#include "kycpagecontroller.h"
#include "pagerender.h"
#include "routetable.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kStatusPath = sandbox::appPath(QStringLiteral("/app-api/v1/public/get-user-status"));

QCoro::Task<> markDone(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

class KycWebForm : public SandboxTest {};

} // namespace

TEST_F(KycWebForm, TheFormGoesOnThePageStackAndItsCloseEndsTheStep)
{
    signInAs(QStringLiteral("unopen@quorvi.test"), false);
    runTask(locator().put(new PublicConfigController)->loadPublicConfig());
    auto *status = locator().put(new UserStatusController, sessionPermanent());
    runTask(status->refreshUserStatus(true));
    auto *page = locator().put(new KycPageController);

    // The app window's page stack, on a page of its own, that the form goes on.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile base(dir.filePath(QStringLiteral("BasePage.qml")));
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.write("import QtQuick\nItem {}\n");
    base.close();
    RouteTable::instance().add({QStringLiteral("/t/base"), QUrl::fromLocalFile(base.fileName()), {}});
    PageRenderer window;
    RenderOptions o;
    o.size = {1280, 800};
    ASSERT_FALSE(window.renderInline("import Quorvi.Ui\nRouteHost { initialRoute: \"/t/base\" }\n", o).isNull())
        << window.errorText().toStdString();
    AppNavigator *nav = AppNavigator::instance();
    auto topPage = [&]() -> QQuickItem * {
        auto *top = window.rootItem()->property("currentItem").value<QQuickItem *>();
        return top ? top->property("page").value<QQuickItem *>() : nullptr;
    };

    bool done = false;
    markDone(page->runKycStep(), &done);
    ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == QStringLiteral("InAppWebPage") && topPage()
                                       && !window.rootItem()->property("busy").toBool(); }));
    QQuickItem *webPage = topPage();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(QStringLiteral("/pages/kyc")) == 1; }, 15000));
    EXPECT_FALSE(done);
    // The form is opened with the signed-in session.
    EXPECT_TRUE(sandbox().lastRequestTo(QStringLiteral("/pages/kyc"))->header("Cookie").contains(accessToken.toUtf8()));
    ASSERT_TRUE(waitUntil([&] { return webPage->property("webState").value<QObject *>()->property("pageLoaded").toBool(); },
                          15000));
    spin(100); // the page paints
    window.window()->grabWindow().save(QDir(outputDir(QStringLiteral("kyc"))).filePath(QStringLiteral("webform-desktop.png")));

    sandbox().clearRequests();
    QMetaObject::invokeMethod(webPage, "close");
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(nav->routes(), QStringList{QStringLiteral("/t/base")});
    EXPECT_EQ(sandbox().countTo(kStatusPath), 1); // the forced refresh after the form
    nav->clear();
    RouteTable::instance().removeRoute(QStringLiteral("/t/base"));
}
