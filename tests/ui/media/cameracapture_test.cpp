// The camera capture: a session over a fake camera device (a photo; a video
// of 1 to 15 s, a shorter one thrown away, a longer one stopped at 15 s;
// cancelling; no camera at all), the capture page rendered over a session,
// and the machine's own camera, which this machine does not have.
#include "cameracapture.h"
#include "cameradevice.h"
#include "mediafiles.h"
#include "pagerender.h"
#include "testutil.h"
#include "timing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// A camera that writes small files where it is told and reports what the
// test sets.
class FakeCameraDevice : public CameraDevice {
public:
    bool opens = true;
    qint64 videoMs = 3000;
    int closes = 0;
    int stops = 0;
    QString recordingTo;
    QObject *viewfinder = nullptr;

    bool open() override { return opens; }
    void close() override { ++closes; }
    void setViewfinder(QObject *videoOutput) override { viewfinder = videoOutput; }
    void takePhoto(const QString &path) override
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(path, "JPEG");
        Q_EMIT photoTaken(path);
    }
    void startRecording(const QString &path) override { recordingTo = path; }
    void stopRecording() override
    {
        ++stops;
        QFile f(recordingTo);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(2048, 'v'));
        f.close();
        Q_EMIT recorded(recordingTo, videoMs);
    }
};

struct Session {
    FakeCameraDevice *device;
    std::unique_ptr<CameraCaptureSession> session;
};

Session makeSession()
{
    auto device = std::make_unique<FakeCameraDevice>();
    FakeCameraDevice *raw = device.get();
    return {raw, std::make_unique<CameraCaptureSession>(std::move(device))};
}

class CameraCapture_ : public ::testing::Test {
protected:
    void TearDown() override
    {
        timing::setSpeed(1);
        setCameraDeviceFactoryForTests(nullptr);
    }
};

} // namespace

TEST_F(CameraCapture_, APhotoEndsTheSessionWithItsFile)
{
    Session s = makeSession();
    ASSERT_TRUE(s.session->start());
    bool finished = false;
    QObject::connect(s.session.get(), &CameraCaptureSession::finished, [&] { finished = true; });
    s.session->takePhoto();
    ASSERT_TRUE(finished);
    ASSERT_TRUE(s.session->result());
    const QString photo = *s.session->result();
    EXPECT_EQ(QFileInfo(photo).absolutePath(), getChatCacheDir());
    EXPECT_TRUE(photo.endsWith(".jpg"));
    EXPECT_EQ(QImage(photo).size(), QSize(64, 48));
    EXPECT_GE(s.device->closes, 1);
    // Once over, nothing more is taken.
    s.session->startVideo();
    EXPECT_TRUE(s.device->recordingTo.isEmpty());
    QFile::remove(photo);
}

TEST_F(CameraCapture_, AVideoLastsFromOneToFifteenSeconds)
{
    Session s = makeSession();
    ASSERT_TRUE(s.session->start());
    // Under a second: thrown away, the page stays for another take.
    s.device->videoMs = 999;
    s.session->startVideo();
    EXPECT_TRUE(s.session->recording());
    const QString first = s.device->recordingTo;
    EXPECT_TRUE(first.endsWith(".mp4"));
    s.session->stopVideo();
    EXPECT_FALSE(s.session->recording());
    EXPECT_TRUE(s.session->tooShort());
    EXPECT_FALSE(s.session->isFinished());
    EXPECT_FALSE(QFile::exists(first));
    // One second is enough.
    s.device->videoMs = 1000;
    s.session->startVideo();
    EXPECT_FALSE(s.session->tooShort());
    s.session->stopVideo();
    ASSERT_TRUE(s.session->isFinished());
    EXPECT_EQ(s.session->result(), s.device->recordingTo);
    QFile::remove(s.device->recordingTo);

    // Left running, a video stops itself at 15 s of app time.
    Session long_ = makeSession();
    ASSERT_TRUE(long_.session->start());
    long_.device->videoMs = 15000;
    timing::setSpeed(500);
    long_.session->startVideo();
    ASSERT_TRUE(waitUntil([&] { return long_.session->isFinished(); }));
    EXPECT_EQ(long_.device->stops, 1);
    EXPECT_EQ(long_.session->result(), long_.device->recordingTo);
    QFile::remove(long_.device->recordingTo);
}

TEST_F(CameraCapture_, CancellingOrNoCameraEndsWithoutAFile)
{
    Session s = makeSession();
    ASSERT_TRUE(s.session->start());
    s.session->startVideo();
    s.session->cancel();
    EXPECT_TRUE(s.session->isFinished());
    EXPECT_FALSE(s.session->result());
    EXPECT_EQ(s.device->stops, 1); // the recording it cut short reports after the end: thrown away
    EXPECT_FALSE(QFile::exists(s.device->recordingTo));

    Session none = makeSession();
    none.device->opens = false;
    EXPECT_FALSE(none.session->start());
    EXPECT_TRUE(none.session->isFinished());
    EXPECT_FALSE(none.session->result());
}

// This machine has no camera: the page capture is not offered, and asked
// anyway it answers nothing without opening a page.
TEST_F(CameraCapture_, WithoutACameraNothingIsOffered)
{
    PageCameraCapture camera;
    EXPECT_EQ(camera.isAvailable(), !QMediaDevices::videoInputs().isEmpty());
    EXPECT_EQ(hasCamera(), camera.isAvailable());
    if (camera.isAvailable())
        GTEST_SKIP() << "this machine has a camera";
    EXPECT_FALSE(runTask(camera.capture(CameraCapture::Mode::photo)));
}

TEST_F(CameraCapture_, ThePageOverASession)
{
    Session s = makeSession();
    ASSERT_TRUE(s.session->start());
    PageRenderer renderer;
    RenderOptions o;
    o.properties = {{QStringLiteral("session"), QVariant::fromValue(s.session.get())}};
    EXPECT_EQ(renderer.renderAll(QUrl(QStringLiteral("qrc:/Quorvi/Ui/media/CameraCapturePage.qml")),
                                 QStringLiteral("media"), QStringLiteral("camera-capture"), o).size(), 4)
        << renderer.errorText().toStdString();
    EXPECT_TRUE(s.session->isFinished()); // each page that went cancelled its session
    EXPECT_TRUE(s.device->viewfinder);    // the viewfinder drew into the page

    s = makeSession();
    ASSERT_TRUE(s.session->start());
    o.properties = {{QStringLiteral("session"), QVariant::fromValue(s.session.get())}};
    ASSERT_FALSE(renderer.render(QUrl(QStringLiteral("qrc:/Quorvi/Ui/media/CameraCapturePage.qml")), o).isNull());
    QQuickItem *shutter = findItem(renderer.rootItem(), QStringLiteral("cameraShutter"));
    ASSERT_TRUE(shutter);
    EXPECT_TRUE(shutter->isEnabled());
    s.session->startVideo();
    spin(20);
    EXPECT_FALSE(shutter->isEnabled()); // no photo while recording
    EXPECT_EQ(findItem(renderer.rootItem(), QStringLiteral("cameraStatus"))->property("text").toString(),
              QString::fromUtf8("● 0:00 / 0:15"));
    s.session->cancel();
}
