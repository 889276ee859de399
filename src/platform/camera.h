#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvi {

// Taking a picture or a short video with the device's camera, handed over
// as a local file (remembered as picked by the user).
class CameraCapture {
public:
    enum class Mode { photo, video };
    virtual ~CameraCapture() = default;
    virtual QString backendName() const = 0;
    virtual bool isAvailable() const = 0;
    // The file taken, or nothing when the user cancels or there is no camera.
    virtual QCoro::Task<std::optional<QString>> capture(Mode mode) = 0;
};

// The camera in use: a registered one, or the stand-in.
CameraCapture &cameraCapture();
void setCameraCapture(std::shared_ptr<CameraCapture> camera);

// Linux stand-in: this machine has no camera; it is never available and
// every capture answers nothing, with a log line.
class NoCameraCapture : public CameraCapture {
public:
    QString backendName() const override { return QStringLiteral("no camera"); }
    bool isAvailable() const override { return false; }
    QCoro::Task<std::optional<QString>> capture(Mode mode) override;
};

// Test double: answers the file it was given.
class FakeCameraCapture : public CameraCapture {
public:
    QString backendName() const override { return QStringLiteral("fake"); }
    bool isAvailable() const override { return true; }
    QCoro::Task<std::optional<QString>> capture(Mode mode) override;

    std::optional<QString> file;
    int captures = 0;
};

} // namespace quorvi
