#pragma once

namespace quorvi {

// True when the signed-in user's pilot status (UserStatusController) is
// opened; false without a status service.
bool isOpenedPilot();

} // namespace quorvi
