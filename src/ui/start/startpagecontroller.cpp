#include "startpagecontroller.h"

#include "appnavigator.h"
#include "appstatecontroller.h"
#include "keyvaluestore.h"
#include "liveawait.h"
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
    // Ends with this controller: a page closed meanwhile leaves no wait behind.
    QUORVI_AWAIT_ALIVE(const auto waited, sleepWhileAlive(timing::Ms(kDecisionDelayMs), this));
    if (!waited.valueOr(false))
        co_return;
    // The stored session is known once the key-value store has read its
    // token entries (the credential store may answer after the delay).
    if (auto *kv = locator().find<KeyValueStore>(); kv && kv->credentialsPending()) {
        QUORVI_AWAIT_ALIVE([[maybe_unused]] const auto read, SignalOrEnd(kv, &KeyValueStore::credentialsRead));
    }
    try {
        const UserStore *store = locator().find<UserStore>();
        const bool hasSession =
            store && !store->accessToken().isEmpty() && !store->storedUserId().isEmpty();
        if (!hasSession) {
            AppNavigator::instance()->replaceAll(QStringLiteral("/login"));
            co_return;
        }
        // Signing in may end this page's controller.
        const QPointer<const QObject> self(this);
        if (auto *app = locator().find<AppStateController>())
            app->setIsSignedIn(true);
        if (live::isAlive(self))
            AppNavigator::instance()->replaceAll(QStringLiteral("/home"));
    } catch (...) {
        logCaughtError();
    }
}

} // namespace quorvi
