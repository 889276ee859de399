#pragma once

#include "camera.h"
#include "cameradevice.h"
#include "timing.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace quorvi {

// One opening of the camera capture page: a photo, or a video of 1 to 15 s
// (it stops itself at 15 s; a shorter one than 1 s is thrown away and the
// page stays), written into the chat cache. finished() ends it, with the
// file or, cancelled, with none.
class CameraCaptureSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the camera capture")
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(int recordSeconds READ recordSeconds NOTIFY recordSecondsChanged)
    // A photo is being written: the shutter waits.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The last video was too short (the page says so).
    Q_PROPERTY(bool tooShort READ tooShort NOTIFY tooShortChanged)

public:
    static constexpr timing::Ms kShortestVideo{1000};
    static constexpr timing::Ms kLongestVideo{15000};

    explicit CameraCaptureSession(std::unique_ptr<CameraDevice> device, QObject *parent = nullptr);
    ~CameraCaptureSession() override;

    // Opens the device; false when no camera opens (the session is over).
    bool start();
    bool recording() const { return m_recording; }
    int recordSeconds() const { return m_recordSeconds; }
    bool busy() const { return m_busy; }
    bool tooShort() const { return m_tooShort; }
    bool isFinished() const { return m_finished; }
    // The file taken (a ".jpg" photo or an ".mp4" video), once finished.
    const std::optional<QString> &result() const { return m_result; }

    Q_INVOKABLE void setViewfinder(QObject *videoOutput);
    Q_INVOKABLE void takePhoto();
    Q_INVOKABLE void startVideo();
    Q_INVOKABLE void stopVideo();
    // Ends without a file (the page's close, or the page going away).
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void recordingChanged();
    void recordSecondsChanged();
    void busyChanged();
    void tooShortChanged();
    void finished();

private:
    void finish(std::optional<QString> file);
    void setBusy(bool on);
    void setTooShort(bool on);
    void stopRecordingState();

    std::unique_ptr<CameraDevice> m_device;
    AppTimer m_limit;
    AppTimer m_seconds;
    std::optional<QString> m_result;
    bool m_recording = false;
    bool m_busy = false;
    bool m_tooShort = false;
    bool m_finished = false;
    int m_recordSeconds = 0;
};

// The camera of a machine that has one: capture() opens the capture page
// over the app (its CameraCaptureSession) and answers what it took. The UI
// kit registers it; without a camera it is not available and answers
// nothing.
class PageCameraCapture : public CameraCapture {
public:
    QString backendName() const override { return QStringLiteral("camera page"); }
    bool isAvailable() const override;
    QCoro::Task<std::optional<QString>> capture(Mode mode) override;
};

} // namespace quorvi
