#pragma once

// The sandbox fixture of the my page's tests: a seeded user signed in with
// the per-user services (and their first status and wallet), signed out
// again (ScopedHomePage puts a page under a name for one scope).
#include "../features/auth/authtesting.h"
#include "../ui/routetesting.h"
#include "sessionrecords.h"
#include "toastcenter.h"
#include "userstatuscontroller.h"

#include <QCoreApplication>
#include <QEvent>

#include <optional>

namespace quorvi::test {

class MyPageFixture : public AuthTest {
protected:
    // Signs the seeded user in with the per-user services and waits for the
    // first status (and, for an opened account, the wallet).
    UserStatusController *signIn(const QString &email)
    {
        // As the sign-in does: the login info in the store, then the switch.
        const sandbox::DemoUser *user = sandbox().state<sandbox::AccountState>().userByEmail(email);
        EXPECT_TRUE(user);
        if (user)
            users->saveLoginInfo(LoginInfo::fromJson(user->loginInfoJson()));
        ToastCenter::instance()->reset();
        signInAs(email);
        auto *status = locator().find<UserStatusController>();
        EXPECT_TRUE(status);
        EXPECT_TRUE(waitUntil([&] { return status->userStatus().has_value(); }));
        if (status->openStatus() == OpenStatusEnum::opened)
            EXPECT_TRUE(waitUntil([&] { return status->spotWallet().has_value(); }));
        return status;
    }
    void signOut()
    {
        app->setIsSignedIn(false);
        EXPECT_TRUE(waitUntil([] { return !locator().isRegistered<UserStatusController>(); }, 3000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace quorvi::test
