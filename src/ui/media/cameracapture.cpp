/*
 * Runs one camera capture from opening the device to handing over a file.
 * PageCameraCapture::capture makes a session, opens its device, shows the page on it and waits for
 * finished(). The page drives the session; the device answers through photoTaken, recorded or
 * failed, and a usable file goes to finish(), which closes the device and ends the session. The
 * first outcome stands: files reported after that are deleted.
 */
#include "cameracapture.h"

#include "applogger.h"
#include "appnavigator.h"
#include "mediaassetpicker.h"
#include "mediafiles.h"
#include "qmlmodule.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QUuid>

#include <QCoroSignal>

namespace quorvi {

namespace {

QString newCapturePath(const char *suffix)
{
    // The random name keeps captures from overwriting one another in the shared cache folder.
    return QDir(getChatCacheDir())
        .filePath(QStringLiteral("camera_") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                  + QLatin1String(suffix));
}

} // namespace

CameraCaptureSession::CameraCaptureSession(std::unique_ptr<CameraDevice> device, QObject *parent)
    : QObject(parent), m_device(std::move(device))
{
    m_limit.setSingleShot(true);
    m_limit.setInterval(kLongestVideo);
    connect(&m_limit, &AppTimer::timeout, this, [this] {
        qCInfo(lcUi) << "camera: the video reached its 15 s";
        stopVideo();
    });
    m_seconds.setInterval(timing::Ms(1000));
    connect(&m_seconds, &AppTimer::timeout, this, [this] {
        // Counts the ticks since startVideo set it to 0. It is for display; the length of a video
        // is judged by the duration the device reports.
        ++m_recordSeconds;
        Q_EMIT recordSecondsChanged();
    });
    if (!m_device)
        return;
    connect(m_device.get(), &CameraDevice::photoTaken, this, [this](const QString &path) {
        setBusy(false);
        // A photo may arrive after cancel() has ended the session. Nobody will ask for it, so its
        // file is removed.
        if (m_finished) {
            QFile::remove(path);
            return;
        }
        finish(path);
    });
    connect(m_device.get(), &CameraDevice::recorded, this, [this](const QString &path, qint64 durationMs) {
        // Comes before the checks, so that a late, a short and a good video all leave the
        // recording state.
        stopRecordingState();
        if (m_finished) {
            QFile::remove(path);
            return;
        }
        if (durationMs < kShortestVideo.count()) {
            qCInfo(lcUi) << "camera: a video of" << durationMs << "ms is too short and is thrown away";
            QFile::remove(path);
            // The session stays open here: a video of 999 ms is deleted and the user can try
            // again, while one of 1000 ms is kept.
            setTooShort(true);
            return;
        }
        finish(path);
    });
    connect(m_device.get(), &CameraDevice::failed, this, [this](const QString &reason) {
        qCWarning(lcUi).noquote() << "camera:" << reason;
        // The device does not say which action failed, so both the photo and the recording state
        // are cleared. The session goes on.
        setBusy(false);
        stopRecordingState();
    });
}

CameraCaptureSession::~CameraCaptureSession()
{
    if (m_device)
        m_device->close();
}

bool CameraCaptureSession::start()
{
    if (!m_device || !m_device->open()) {
        qCInfo(lcUi) << "camera: no camera opens";
        // Here finished() is emitted before start() returns, so a caller must check the return
        // value rather than wait for the signal.
        finish(std::nullopt);
        return false;
    }
    return true;
}

void CameraCaptureSession::setViewfinder(QObject *videoOutput)
{
    if (m_device)
        m_device->setViewfinder(videoOutput);
}

void CameraCaptureSession::takePhoto()
{
    if (m_finished || m_busy || m_recording || !m_device)
        return;
    setTooShort(false);
    // Set before the call to the device, so an answer that comes at once still finds busy to
    // clear.
    setBusy(true);
    m_device->takePhoto(newCapturePath(".jpg"));
}

void CameraCaptureSession::startVideo()
{
    if (m_finished || m_busy || m_recording || !m_device)
        return;
    setTooShort(false);
    m_recording = true;
    m_recordSeconds = 0;
    Q_EMIT recordSecondsChanged();
    Q_EMIT recordingChanged();
    m_limit.start();
    m_seconds.start();
    m_device->startRecording(newCapturePath(".mp4"));
}

void CameraCaptureSession::stopVideo()
{
    if (!m_recording || !m_device)
        return;
    // Only the timers stop here. m_recording stays true until the device reports recorded or
    // failed, which keeps a new photo or video from starting while the file is still being
    // completed.
    m_limit.stop();
    m_seconds.stop();
    m_device->stopRecording();
}

void CameraCaptureSession::cancel()
{
    if (m_finished)
        return;
    // Remembered now, because stopRecordingState() clears the flag that is needed below.
    const bool wasRecording = m_recording;
    stopRecordingState();
    // Over first: the recording cut short reports after the end, and is
    // thrown away.
    finish(std::nullopt);
    if (wasRecording && m_device)
        m_device->stopRecording();
}

void CameraCaptureSession::finish(std::optional<QString> file)
{
    if (m_finished)
        return;
    // The flag and the result are set before the signal, so whoever handles finished() can read
    // the result at once.
    m_finished = true;
    m_result = std::move(file);
    if (m_device)
        m_device->close();
    Q_EMIT finished();
}

void CameraCaptureSession::setBusy(bool on)
{
    if (m_busy == on)
        return;
    m_busy = on;
    Q_EMIT busyChanged();
}

void CameraCaptureSession::setTooShort(bool on)
{
    if (m_tooShort == on)
        return;
    m_tooShort = on;
    Q_EMIT tooShortChanged();
}

void CameraCaptureSession::stopRecordingState()
{
    m_limit.stop();
    m_seconds.stop();
    if (!m_recording)
        return;
    m_recording = false;
    Q_EMIT recordingChanged();
}

bool PageCameraCapture::isAvailable() const
{
    return hasCamera();
}

QCoro::Task<std::optional<QString>> PageCameraCapture::capture(Mode)
{
    // The session has no parent, so each way out of this coroutine has to schedule its deletion.
    auto *session = new CameraCaptureSession(makeCameraDevice());
    const QPointer<CameraCaptureSession> guard(session);
    if (!session->start()) {
        session->deleteLater();
        co_return std::nullopt;
    }
    AppNavigator *nav = AppNavigator::instance();
    const int entry = nav->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("media/CameraCapturePage.qml")),
                                    {{QStringLiteral("session"), QVariant::fromValue(session)}},
                                    QStringLiteral("CameraCapturePage"));
    if (entry < 0) {
        qCWarning(lcUi) << "camera: the capture page could not be opened";
        session->deleteLater();
        co_return std::nullopt;
    }
    // The page cancels the session when it goes, so this always ends.
    if (!session->isFinished())
        co_await qCoro(session, &CameraCaptureSession::finished);
    // The session may have been destroyed during the wait; that counts as no file.
    std::optional<QString> file = guard ? guard->result() : std::nullopt;
    // The user may already have left the page, in which case its entry is gone.
    if (nav->contains(entry))
        nav->closeEntry(entry);
    if (guard)
        guard->deleteLater();
    if (file)
        rememberPickedByUser(*file);
    co_return file;
}

} // namespace quorvi
