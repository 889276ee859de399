/*
 * Drives one camera through Qt Multimedia, or hands out the device that a test factory makes.
 * open() picks a lens, sets the formats, ties camera, photo capture and recorder to one capture
 * session and starts the camera; it has to run before a photo or recording, since it also makes
 * the signal connections. Results come back later as signals: Qt's saved, stopped and error
 * notices become photoTaken, recorded and failed.
 */
#include "cameradevice.h"

#include "applogger.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

#include <algorithm>

namespace quorvi {

namespace {

std::function<std::unique_ptr<CameraDevice>()> &factoryForTests()
{
    static std::function<std::unique_ptr<CameraDevice>()> factory;
    return factory;
}

// The cast comes before the multiplication, so the product is 64-bit: 50000 x 50000 gives
// 2,500,000,000, which a 32-bit int cannot hold.
qint64 areaOf(QSize s)
{
    return qint64(s.width()) * s.height();
}

class QtCameraDevice final : public CameraDevice {
public:
    bool open() override
    {
        const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
        if (inputs.isEmpty())
            return false;
        const auto back = std::find_if(inputs.cbegin(), inputs.cend(),
                                       [](const QCameraDevice &d) { return d.position() == QCameraDevice::BackFace; });
        const QCameraDevice device = back != inputs.cend() ? *back : inputs.first();
        m_camera = std::make_unique<QCamera>(device);
        const QList<QCameraFormat> formats = device.videoFormats();
        // max_element keeps the first of equal areas, so among formats of the same resolution the
        // one listed first wins; frame rate is not compared. 1920x1080 (2,073,600) beats 1280x720
        // (921,600).
        const auto best = std::max_element(formats.cbegin(), formats.cend(), [](const QCameraFormat &a, const QCameraFormat &b) {
            return areaOf(a.resolution()) < areaOf(b.resolution());
        });
        if (best != formats.cend())
            m_camera->setCameraFormat(*best);
        if (m_camera->isFlashModeSupported(QCamera::FlashOff))
            m_camera->setFlashMode(QCamera::FlashOff);
        const QList<QSize> photoSizes = device.photoResolutions();
        const auto largest = std::max_element(photoSizes.cbegin(), photoSizes.cend(),
                                              [](QSize a, QSize b) { return areaOf(a) < areaOf(b); });
        if (largest != photoSizes.cend())
            m_image.setResolution(*largest);
        m_image.setFileFormat(QImageCapture::JPEG);
        m_image.setQuality(QImageCapture::VeryHighQuality);

        QMediaFormat format(QMediaFormat::MPEG4);
        format.setVideoCodec(QMediaFormat::VideoCodec::H264);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        m_recorder.setMediaFormat(format);
        m_recorder.setQuality(QMediaRecorder::HighQuality);
        if (!QMediaDevices::audioInputs().isEmpty()) {
            m_audio = std::make_unique<QAudioInput>();
            m_session.setAudioInput(m_audio.get());
        }
        m_session.setCamera(m_camera.get());
        m_session.setImageCapture(&m_image);
        m_session.setRecorder(&m_recorder);

        // Connected before start(), so an error raised while the camera starts is already passed
        // on as failed.
        connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &text) {
            Q_EMIT failed(text);
        });
        connect(&m_image, &QImageCapture::imageSaved, this,
                [this](int, const QString &fileName) { Q_EMIT photoTaken(fileName); });
        connect(&m_image, &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString &text) { Q_EMIT failed(text); });
        connect(&m_recorder, &QMediaRecorder::errorOccurred, this,
                [this](QMediaRecorder::Error, const QString &text) { Q_EMIT failed(text); });
        connect(&m_recorder, &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState s) {
            // The flag lets one stop per startRecording() through. The path sent is the recorder's
            // actual location, which can differ from the one asked for; the duration is in
            // milliseconds.
            if (s == QMediaRecorder::StoppedState && m_recordingStarted) {
                m_recordingStarted = false;
                Q_EMIT recorded(m_recorder.actualLocation().toLocalFile(), m_recorder.duration());
            }
        });
        m_camera->start();
        qCInfo(lcPlatform).noquote() << "camera: opened" << device.description();
        return true;
    }
    void close() override
    {
        // The recorder stops before the camera, so a running recording ends while its source is
        // still there. m_camera is null until open() has found an input, so close() may also
        // follow an open() that returned false.
        if (m_recorder.recorderState() != QMediaRecorder::StoppedState)
            m_recorder.stop();
        if (m_camera)
            m_camera->stop();
    }
    void setViewfinder(QObject *videoOutput) override { m_session.setVideoOutput(videoOutput); }
    void takePhoto(const QString &path) override { m_image.captureToFile(path); }
    void startRecording(const QString &path) override
    {
        m_recorder.setOutputLocation(QUrl::fromLocalFile(path));
        m_recordingStarted = true;
        m_recorder.record();
    }
    void stopRecording() override { m_recorder.stop(); }

private:
    // Declared first and so destroyed last: the recorder, photo capture, audio input and camera
    // set on the session go before it. The session does not own them.
    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QAudioInput> m_audio;
    QImageCapture m_image;
    QMediaRecorder m_recorder;
    bool m_recordingStarted = false;
};

} // namespace

bool hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

std::unique_ptr<CameraDevice> makeCameraDevice()
{
    // An empty function counts as false, so setting one brings the Qt device back. In the call,
    // the first parentheses fetch the stored function and the second run it.
    if (factoryForTests())
        return factoryForTests()();
    return std::make_unique<QtCameraDevice>();
}

void setCameraDeviceFactoryForTests(std::function<std::unique_ptr<CameraDevice>()> factory)
{
    factoryForTests() = std::move(factory);
}

} // namespace quorvi
