#include "startpagecontroller.h"

#include "appnavigator.h"
#include "appstatecontroller.h"
#include "keyvaluestore.h"
#include "servicelocator.h"
#include "signalawait.h"
#include "timing.h"
#include "toastcenter.h"
#include "userstore.h"

#include <QPointer>

namespace quorvi {

void StartPageController::onInit()
{
    // Runs on by itself; it catches its own failures.
    onSessionStart();
}

QCoro::Task<> StartPageController::onSessionStart()
{
    QPointer<StartPageController> self(this);
    // Ends with this controller: a page closed meanwhile leaves no wait behind.
    const bool waited = co_await sleepWhileAlive(timing::Ms(kDecisionDelayMs), this);
    if (!waited || !self)
        co_return;
    // The stored session is known once the key-value store has read its
    // token entries (the credential store may answer after the delay).
    if (auto *kv = locator().find<KeyValueStore>(); kv && kv->credentialsPending()) {
        co_await SignalOrEnd(kv, &KeyValueStore::credentialsRead);
        if (!self)
            co_return;
    }
    try {
        const UserStore *store = locator().find<UserStore>();
        const bool hasSession =
            store && !store->accessToken().isEmpty() && !store->storedUserId().isEmpty();
        if (!hasSession) {
            AppNavigator::instance()->replaceAll(QStringLiteral("/login"));
            co_return;
        }
        if (auto *app = locator().find<AppStateController>())
            app->setIsSignedIn(true);
        if (self)
            AppNavigator::instance()->replaceAll(QStringLiteral("/home"));
    } catch (...) {
        logCaughtError();
    }
}

} // namespace quorvi
