/*
 * Reads the pilot status afresh from the service locator on each call and holds no state of its
 * own.
 */
#include "pilotstatus.h"

#include "servicelocator.h"
#include "userstatuscontroller.h"

namespace quorvi {

bool isOpenedPilot()
{
    auto &l = locator();
    if (!l.isRegistered<UserStatusController>())
        return false;
    const UserStatusController *status = l.find<UserStatusController>();
    return status && status->openPilotStatus() == OpenPilotStatusEnum::opened;
}

} // namespace quorvi
