// A KYC step's web form in the real in-app web page over the app window:
// the platform page loads, its close button ends the wait, and the status
// is refreshed after it.
#include "accountgate.h"
#include "kycpagecontroller.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QDir>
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

TEST_F(KycWebForm, TheFormOpensOverTheWindowAndItsCloseEndsTheStep)
{
    signInAs(QStringLiteral("unopen@quorvi.test"), false);
    runTask(locator().put(new PublicConfigController)->loadPublicConfig());
    auto *status = locator().put(new UserStatusController, sessionPermanent());
    runTask(status->refreshUserStatus(true));
    auto *page = locator().put(new KycPageController);

    PageRenderer window; // the app window the form opens over
    RenderOptions o;
    o.size = {1280, 800};
    ASSERT_FALSE(window.renderInline("import QtQuick\nItem {}\n", o).isNull()) << window.errorText().toStdString();
    QQuickItem *content = window.window()->contentItem();

    bool done = false;
    markDone(page->runKycStep(), &done);
    QObject *overlay = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (overlay = content->findChild<QObject *>(QStringLiteral("webFormOverlay"))); }));
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(QStringLiteral("/pages/kyc")) == 1; }, 15000));
    EXPECT_FALSE(done);
    // The form is opened with the signed-in session.
    EXPECT_TRUE(sandbox().lastRequestTo(QStringLiteral("/pages/kyc"))->header("Cookie").contains(accessToken.toUtf8()));
    ASSERT_TRUE(waitUntil([&] { return overlay->property("contentItem").value<QObject *>()->property("webState")
                                           .value<QObject *>()->property("pageLoaded").toBool(); }, 15000));
    spin(100); // the page paints
    window.window()->grabWindow().save(QDir(outputDir(QStringLiteral("kyc"))).filePath(QStringLiteral("webform-desktop.png")));

    sandbox().clearRequests();
    auto *webPage = overlay->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(webPage);
    QMetaObject::invokeMethod(webPage, "close");
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(waitUntil([&] { return !content->findChild<QObject *>(QStringLiteral("webFormOverlay")); }));
    EXPECT_EQ(sandbox().countTo(kStatusPath), 1); // the forced refresh after the form
}
