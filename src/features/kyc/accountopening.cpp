/*
 * Offers the account gate to QML as properties and calls. The getters, the gate call and pick all
 * go through status(), which looks up the current user status service and moves the signal
 * connections to it when it has changed. Reading a property is therefore also what attaches the
 * notifications, and statusChanged makes the bindings read again and find the next service.
 */
#include "accountopening.h"

#include "accountgate.h"
#include "applogger.h"
#include "appstatecontroller.h"
#include "kycpagecontroller.h"
#include "servicelocator.h"
#include "userstatuscontroller.h"

namespace quorvi {

AccountOpening::AccountOpening() = default;

UserStatusController *AccountOpening::status()
{
    AppStateController *app = locator().isRegistered<AppStateController>() ? locator().find<AppStateController>() : nullptr;
    // Comparing with the remembered object keeps this to one connection per app state controller,
    // however often the getters run.
    if (app && app != m_app) {
        m_app = app;
        // Queued: the per-user services are made while the switch turns.
        connect(app, &AppStateController::isSignedInChanged, this, &AccountOpening::statusChanged, Qt::QueuedConnection);
    }
    UserStatusController *current =
        locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    if (current != m_status) {
        // The old service may still be alive after a switch; without this its changes would go on
        // being reported as the new user's.
        for (const auto &c : std::as_const(m_connections))
            disconnect(c);
        m_connections.clear();
        m_status = current;
        if (current) {
            for (auto signal : {&UserStatusController::stagesChanged, &UserStatusController::kycStatusChanged,
                                &UserStatusController::openStatusChanged, &UserStatusController::hasBindBankChanged,
                                &UserStatusController::userStatusChanged})
                m_connections << connect(current, signal, this, &AccountOpening::statusChanged);
            // Queued so that the getters run again after the destructor has finished, not in the
            // middle of it.
            m_connections << connect(current, &QObject::destroyed, this, &AccountOpening::statusChanged,
                                     Qt::QueuedConnection);
        }
    }
    return current;
}

QString AccountOpening::gateState()
{
    UserStatusController *s = status();
    return enumName(s ? accountGateState(*s) : GetWayOpenAccountStatus::pending);
}

int AccountOpening::reviewStage()
{
    UserStatusController *s = status();
    return s ? s->accountReviewStage() : 0;
}

QString AccountOpening::reviewRemark()
{
    UserStatusController *s = status();
    return s ? accountReviewRemark(*s) : QString();
}

bool AccountOpening::legacyAccount()
{
    UserStatusController *s = status();
    return s && isLegacyAccount(*s);
}

void AccountOpening::runAccountGate(const QJSValue &action)
{
    UserStatusController *s = status();
    if (!s)
        return;
    quorvi::runAccountGate(*s, [action]() mutable {
        if (action.isCallable()) {
            // A script error comes back as a value rather than as an exception, so it would go
            // unnoticed without the check below.
            const QJSValue result = action.call();
            if (result.isError())
                qCWarning(lcUi).noquote() << "account gate: the guarded action failed:" << result.toString();
        }
    });
}

QVariant AccountOpening::pick(const QVariantMap &table)
{
    const QString name = gateState();
    // A key that is present wins even when its value is null. With {opened: desk, def: review},
    // the state "pending" gives review.
    if (table.contains(name))
        return table.value(name);
    return table.value(enumName(GetWayOpenAccountStatus::def));
}

void AccountOpening::openKycPage()
{
    quorvi::openKycPage();
}

KycPageController *AccountOpening::kycPageController()
{
    // QML may ask before the route has registered the controller, so it is registered here on
    // demand; find then returns the shared instance.
    if (!locator().isRegistered<KycPageController>())
        locator().lazyPut<KycPageController>([] { return new KycPageController; }, Registration{{}, false, Scope::Session});
    return locator().find<KycPageController>();
}

} // namespace quorvi
