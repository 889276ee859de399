#include "camera.h"

#include "applogger.h"
#include "mediaassetpicker.h"
#include "platformslot.h"

namespace quorvi {

CameraCapture &cameraCapture()
{
    return PlatformSlot<CameraCapture, NoCameraCapture>::get();
}

void setCameraCapture(std::shared_ptr<CameraCapture> camera)
{
    PlatformSlot<CameraCapture, NoCameraCapture>::set(std::move(camera));
}

QCoro::Task<std::optional<QString>> NoCameraCapture::capture(Mode)
{
    qCInfo(lcPlatform) << "camera: there is no camera on this machine";
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> FakeCameraCapture::capture(Mode)
{
    ++captures;
    if (file)
        rememberPickedByUser(*file);
    co_return file;
}

} // namespace quorvi
