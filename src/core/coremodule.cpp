/*
 * Registers core's QML types, its per-user service and the two loads it adds to a sign-in. The
 * loads are coroutines that look their controller up when they run, not when they are registered,
 * so registration needs no controller yet. A load whose controller is not found finishes without
 * doing anything.
 */
#include "coremodule.h"
#include "qmlmodule.h"

#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

// Generated with the QML module Quorvi.Core.
void qml_register_types_Quorvi_Core();

namespace quorvi {

namespace {

QCoro::Task<> loadPublicConfigOfSession()
{
    if (auto *c = locator().find<PublicConfigController>()) {
        auto loading = c->loadPublicConfig();
        co_await std::move(loading);
    }
}

QCoro::Task<> refreshUserStatusOfSession()
{
    if (auto *u = locator().find<UserStatusController>()) {
        auto refreshing = u->refreshUserStatus(false);
        co_await std::move(refreshing);
    }
}

} // namespace

void registerCoreModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Core);

    addSessionService<UserStatusController>(40, 60, [](const QString &) { return new UserStatusController; });

    // The chat sync (order 20) comes from the chat module.
    addSessionLoad({QStringLiteral("public config load"), 10, loadPublicConfigOfSession});
    addSessionLoad({QStringLiteral("user status refresh"), 30, refreshUserStatusOfSession});
}

} // namespace quorvi
