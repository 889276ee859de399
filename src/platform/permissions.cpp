/*
 * Routes permission requests to whichever service sits in the shared slot, with a desktop service
 * created on the first use of an empty slot. The desktop answer is granted for any kind, and the
 * fake replays preset answers while recording what it was asked.
 */
#include "permissions.h"

#include "applogger.h"
#include "platformslot.h"

namespace quorvi {

PermissionService &permissionService()
{
    return PlatformSlot<PermissionService, DesktopPermissionService>::get();
}

void setPermissionService(std::shared_ptr<PermissionService> service)
{
    PlatformSlot<PermissionService, DesktopPermissionService>::set(std::move(service));
}

QCoro::Task<PermissionStatus> DesktopPermissionService::request(PermissionKind)
{
    co_return PermissionStatus::granted;
}

bool DesktopPermissionService::openAppSettings()
{
    qCInfo(lcPlatform) << "permissions: this desktop has no settings page for the app";
    return false;
}

QCoro::Task<PermissionStatus> FakePermissionService::request(PermissionKind kind)
{
    requests.append(kind);
    // A kind with no entry in answers counts as granted, so a test lists just the refusals.
    co_return answers.value(kind, PermissionStatus::granted);
}

bool FakePermissionService::openAppSettings()
{
    ++settingsOpened;
    return true;
}

} // namespace quorvi
