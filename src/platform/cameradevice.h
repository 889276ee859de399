#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace quorvi {

// The camera as a capture page drives it: a viewfinder, a photo or a video
// written to a file. makeCameraDevice gives the machine's (Qt Multimedia);
// tests put a fake in its place.
class CameraDevice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens the back lens first (else the first camera), flash off, at its
    // highest resolution. False when no camera opens.
    virtual bool open() = 0;
    virtual void close() = 0;
    // The QML VideoOutput the viewfinder draws into.
    virtual void setViewfinder(QObject *videoOutput) = 0;
    // Each ends with photoTaken / recorded, or failed.
    virtual void takePhoto(const QString &path) = 0;
    virtual void startRecording(const QString &path) = 0;
    virtual void stopRecording() = 0;

Q_SIGNALS:
    void photoTaken(const QString &path);
    void recorded(const QString &path, qint64 durationMs);
    void failed(const QString &reason);
};

// Whether the machine has a camera at all (Qt Multimedia lists a video input).
bool hasCamera();

// The machine's camera (QCamera in a QMediaCaptureSession with a
// QImageCapture and a QMediaRecorder), or the test's.
std::unique_ptr<CameraDevice> makeCameraDevice();
void setCameraDeviceFactoryForTests(std::function<std::unique_ptr<CameraDevice>()> factory);

} // namespace quorvi
