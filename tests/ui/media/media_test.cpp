// Preparing pictures for upload, the crop and rotate editor, the media grid,
// which videos may play, the photo permission and the picker's filter.
#include "imageeditorstate.h"
#include "mediafiles.h"
#include "mediafixtures.h"
#include "mediagridmodel.h"
#include "mediaassetpicker.h"
#include "mediapermissions.h"
#include "pagerender.h"
#include "permissions.h"
#include "testutil.h"
#include "toastcenter.h"
#include "videothumbnail.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Checks the media features end to end with small files made on the spot: pictures prepared for
// upload, the crop editor, the paged grid, video playback rules, video covers, the photo
// permission and the picker. The fixture gives each test its own temporary folder and an empty
// record of picked files; the editor and permission fixtures build on it and call its SetUp first.
// Asynchronous work is either run to its end with runTask or started and then watched with
// waitUntil, so a test reads state after the condition it waited for. The picked-file record and
// the permission service outlive a single test, which is why the fixtures reset them.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a folder that could not be created.
        ASSERT_TRUE(dir.isValid());
        // The record of picked files is shared by the whole process. Clearing it here keeps the
        // playback and picker tests independent of the order in which tests run.
        forgetPickedFilesForTests();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    static QImage readBack(const QString &file)
    {
        QImageReader r(file);
        r.setAutoTransform(true);
        return r.read();
    }

    // Removed with its contents when the fixture is destroyed, so files written through path()
    // need no cleanup. Files the code under test puts in the chat cache lie outside it.
    QTemporaryDir dir;
};

// ---- preparing pictures for upload ---------------------------------------------

TEST_F(MediaTest, JpegsAreRecompressedUprightWithinTheBounds)
{
    struct Case {
        const char *name;
        QSize stored;
        QImageIOHandler::Transformations orientation;
        QSize expected;
    };
    // The expected sizes fit one rule, applied to the upright picture: divide both sides by the
    // smaller of width/1920 and height/1080, but never enlarge. 2000x1500 gives 1.04 and 1.39, so
    // 1.04 wins and the result is 1920x1440. 3900x2160 gives 2.03 and 2, hence 1950x1080. The
    // panorama gives 1.56 and 0.93; the smaller is below 1, so it keeps its size although it is
    // wider than 1920.
    const Case cases[] = {
        {"big.jpg", {2000, 1500}, QImageIOHandler::TransformationNone, {1920, 1440}},
        {"big-turned.JPG", {3000, 2250}, QImageIOHandler::TransformationRotate90, {1920, 2560}},
        {"wide.jpeg", {3900, 2160}, QImageIOHandler::TransformationNone, {1950, 1080}},
        {"panorama.jpg", {3000, 1000}, QImageIOHandler::TransformationNone, {3000, 1000}},
        {"small.JPEG", {640, 480}, QImageIOHandler::TransformationRotate90, {480, 640}},
    };
    for (const Case &c : cases) {
        const QString source = path(c.name);
        // The pixels are stored unturned and the turn is only noted in the EXIF orientation, as a
        // phone camera does. That is why the expected size of a turned case has its sides swapped.
        ASSERT_TRUE(writePicture(quarters(c.stored.width(), c.stored.height()), source, "jpeg", c.orientation));
        const auto out = compressImageForUploadNow(source);
        ASSERT_TRUE(out) << c.name;
        QImageReader reader(*out);
        EXPECT_EQ(reader.format(), "jpeg") << c.name;
        // If the pixels were turned and the orientation tag kept as well, a viewer would turn the
        // picture a second time.
        EXPECT_EQ(reader.transformation(), QImageIOHandler::TransformationNone) << c.name << ": no orientation left to apply";
        const QImage img = reader.read();
        EXPECT_EQ(img.size(), c.expected) << c.name;
        // Upright: after a quarter turn clockwise the red quarter is at the top right.
        const bool turned = c.orientation == QImageIOHandler::TransformationRotate90;
        // Samples are taken at the centre of a quarter, far from the colour borders where scaling
        // and JPEG compression mix neighbouring colours.
        EXPECT_TRUE(near(img.pixelColor(img.width() / 4, img.height() / 4), turned ? QColor(Qt::blue) : QColor(Qt::red))) << c.name;
        EXPECT_TRUE(near(img.pixelColor(3 * img.width() / 4, img.height() / 4), turned ? QColor(Qt::red) : QColor(Qt::green))) << c.name;
    }
}

TEST_F(MediaTest, PreparedFilesCarryNoMetadataAndGetNewNames)
{
    QImage tagged = quarters(120, 90);
    // The writer stores this text as a JPEG comment or a PNG text chunk, so both sources really
    // contain the words that are searched for in the results.
    tagged.setText(QStringLiteral("GPSPosition"), QStringLiteral("52.5200 N, 13.4050 E"));
    ASSERT_TRUE(writePicture(tagged, path("photo.JPG"), "jpeg"));
    ASSERT_TRUE(writePicture(tagged, path("photo.png"), "png"));
    // The content is plain text under a picture's name, which stands for a format that no
    // installed decoder can read.
    QFile heic(path("clip.heic"));
    ASSERT_TRUE(heic.open(QIODevice::WriteOnly));
    heic.write("not decodable here");
    heic.close();

    const QString cache = getChatCacheDir();
    // A random (version 4) UUID: the third group starts with 4 and the fourth with 8, 9, a or b.
    // After the underscore comes the original file name, captured to show that its case and
    // extension survive.
    const QRegularExpression uuidName("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}_(.+)$");
    QStringList targets;
    // photo.png comes twice on purpose, so that the count of distinct targets shows whether a
    // repeated name overwrites the earlier file.
    for (const char *name : {"photo.JPG", "photo.png", "clip.heic", "photo.png"}) {
        const auto out = compressImageForUploadNow(path(name));
        ASSERT_TRUE(out) << name;
        EXPECT_EQ(QFileInfo(*out).absolutePath(), cache);
        const auto m = uuidName.match(QFileInfo(*out).fileName());
        ASSERT_TRUE(m.hasMatch()) << out->toStdString();
        EXPECT_EQ(m.captured(1), QString::fromLatin1(name));
        targets << *out;

        QFile f(*out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The raw bytes are searched rather than the decoded texts, so a leftover in any
        // uncompressed part of the file would be noticed.
        EXPECT_FALSE(bytes.contains("GPSPosition")) << name;
        EXPECT_FALSE(bytes.contains("52.5200")) << name;
    }
    // Removing duplicates keeps the order of first appearance. With four distinct names the list
    // is unchanged, and the indexes below still mean the first photo.png (1) and clip.heic (2).
    targets.removeDuplicates();
    EXPECT_EQ(targets.size(), 4) << "the same name picked twice gets two files";

    // The PNG keeps its pixels exactly; the file nothing can decode is copied as it is.
    EXPECT_EQ(QImage(targets[1]).convertToFormat(QImage::Format_RGB32), tagged.convertToFormat(QImage::Format_RGB32));
    QFile copy(targets[2]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("not decodable here"));
    // The mask picks out the read bits for group and others; both must be off, so that other
    // accounts on the machine cannot list the cached pictures.
    EXPECT_EQ(QFile::permissions(cache) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions{});
}

TEST_F(MediaTest, UnreadablePicturesGiveNothing)
{
    QFile broken(path("broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The first two bytes are the JPEG start marker, so the file looks like a JPEG until it is
    // decoded. Unlike the undecodable .heic above, a broken .jpg is not copied as it is but gives
    // no result.
    broken.write("\xff\xd8 this is no picture");
    broken.close();
    EXPECT_FALSE(compressImageForUploadNow(path("broken.jpg")));
    EXPECT_FALSE(compressImageForUploadNow(path("missing.png")));
    EXPECT_FALSE(stripPngMetadata("not a png"));
    // The asynchronous form answers the same, off the UI thread.
    ASSERT_TRUE(writePicture(quarters(40, 30), path("ok.jpg"), "jpeg"));
    // A good file is tried as well as a broken one; otherwise an asynchronous form that failed on
    // everything would pass.
    EXPECT_TRUE(runTask(compressImageForUpload(path("ok.jpg"))));
    EXPECT_FALSE(runTask(compressImageForUpload(path("broken.jpg"))));
}

// ---- the editor --------------------------------------------------------------------

class EditorTest : public MediaTest {
protected:
    void SetUp() override
    {
        // gtest calls only the most derived SetUp, so the base one has to be called by hand. It
        // must come first because path() needs the temporary folder.
        MediaTest::SetUp();
        // 40x30 is exactly 4:3, the shape of the crop frame, so the untouched frame covers the
        // whole picture and the expected numbers stay small enough to work out by hand.
        ASSERT_TRUE(writePicture(quarters(40, 30), path("avatar.png"), "png"));
        editor.setFile(path("avatar.png"));
        ASSERT_TRUE(editor.ready());
    }
    // Renders the current rotation and crop and decodes the JPEG again, so the tests judge the
    // bytes that would be sent. No render gives a null image, which the size checks then report.
    QImage edited() const
    {
        const auto jpeg = editor.renderEdit();
        return jpeg ? QImage::fromData(*jpeg, "JPEG") : QImage();
    }
    ImageEditorState editor;
};

TEST_F(EditorTest, AnUntouchedFrameUploadsTheWholePictureReencoded)
{
    EXPECT_EQ(editor.cropRect(), QRectF(0, 0, 40, 30));
    // An empty step means there is nothing to cut: the frame equals the whole picture. The render
    // still has to yield a JPEG, although the source is a PNG.
    EXPECT_FALSE(editor.cropStep());
    const auto jpeg = editor.renderEdit();
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(jpeg->startsWith("\xff\xd8"));
    EXPECT_EQ(QImage::fromData(*jpeg).size(), QSize(40, 30));
}

TEST_F(EditorTest, TurningAndCroppingAreApplied)
{
    editor.rotateRight();
    EXPECT_EQ(editor.rotation(), 90);
    EXPECT_EQ(editor.turnedSize(), QSize(30, 40));
    // The frame starts again as the largest 4:3 frame, centred.
    EXPECT_EQ(editor.cropRect(), QRectF(0, 8.75, 30, 22.5));
    // Position and size are each rounded to whole pixels: 8.75 becomes 9 and 22.5 becomes 23. The
    // cut therefore runs over rows 9 to 31 of the turned picture.
    EXPECT_EQ(editor.cropStep(), QRect(0, 9, 30, 23));
    QImage img = edited();
    ASSERT_EQ(img.size(), QSize(30, 23));
    // After the clockwise turn the top row is blue, red and the bottom row yellow, green. The
    // colours change at row 20 of the turned picture, which is row 11 of the cut, so rows 3 and 20
    // lie well inside each half.
    EXPECT_TRUE(near(img.pixelColor(5, 3), Qt::blue));
    EXPECT_TRUE(near(img.pixelColor(25, 3), Qt::red));
    EXPECT_TRUE(near(img.pixelColor(5, 20), Qt::yellow));
    EXPECT_TRUE(near(img.pixelColor(25, 20), Qt::green));

    // Two left turns from 90 go through 0 to 270: the angle wraps around and does not become
    // negative.
    editor.rotateLeft();
    editor.rotateLeft();
    EXPECT_EQ(editor.rotation(), 270);
    img = edited();
    ASSERT_EQ(img.size(), QSize(30, 23));
    // A quarter turn anticlockwise brings the original top right (green) to the top left and the
    // original bottom left (blue) to the bottom right. Two opposite corners are enough to tell
    // this from the other turns.
    EXPECT_TRUE(near(img.pixelColor(5, 3), Qt::green));
    EXPECT_TRUE(near(img.pixelColor(25, 20), Qt::blue));
    editor.rotateRight();
    EXPECT_EQ(editor.rotation(), 0);
    // Back at 0 degrees the frame covers the whole picture again, so no cut from the turned state
    // is carried over.
    EXPECT_FALSE(editor.cropStep());

    // Zoomed in on the top-left corner: only red; panned to the far corner: only yellow.
    editor.zoomBy(2, 0, 0);
    EXPECT_DOUBLE_EQ(editor.zoom(), 2);
    // Zooming by 2 halves the frame to 20x15 while the given point, the corner 0,0, stays in
    // place. That is exactly the red quarter.
    EXPECT_EQ(editor.cropStep(), QRect(0, 0, 20, 15));
    img = edited();
    EXPECT_TRUE(near(img.pixelColor(2, 2), Qt::red) && near(img.pixelColor(17, 12), Qt::red));
    // Panning far beyond the edge stops where the frame still fits: left at 40 - 20 = 20 and top
    // at 30 - 15 = 15, with the frame's size unchanged.
    editor.panBy(500, 500);
    EXPECT_EQ(editor.cropStep(), QRect(20, 15, 20, 15));
    img = edited();
    EXPECT_TRUE(near(img.pixelColor(2, 2), Qt::yellow) && near(img.pixelColor(17, 12), Qt::yellow));

    // Zoom stops at 8 and at the whole frame.
    editor.zoomBy(1000, 30, 20);
    // The factor multiplies the current zoom, 2 x 1000, and the product is limited. The frame is
    // then a small one near the far corner, so the next two checks make sure it was not pushed
    // outside the picture.
    EXPECT_DOUBLE_EQ(editor.zoom(), ImageEditorState::kMaxZoom);
    EXPECT_GE(editor.cropRect().left(), 0);
    EXPECT_LE(editor.cropRect().right(), 40.0);
    // 8 x 0.001 is far below 1 and is raised to 1, where the frame is the full picture and can
    // only sit at 0,0.
    editor.zoomBy(0.001, 0, 0);
    EXPECT_EQ(editor.cropRect(), QRectF(0, 0, 40, 30));
}

TEST_F(EditorTest, ConfirmUploadsTheEditAndClosesOnlyOnSuccess)
{
    QList<QByteArray> sent;
    std::optional<QString> answer;
    // The answer is captured by reference, so the test can turn a failing upload into a successful
    // one between two confirms without setting a new uploader.
    editor.setUploader([&](QByteArray jpeg) -> QCoro::Task<std::optional<QString>> {
        sent << jpeg;
        co_return answer;
    });
    QSignalSpy finished(&editor, &ImageEditorState::finished);
    QSignalSpy failed(&editor, &ImageEditorState::failed);

    // The answer is still empty here, which the editor has to treat as a failed upload.
    editor.confirm();
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(finished.count(), 0);
    // A failed upload must clear the busy state and leave the edit open, because the same editor
    // is confirmed again below.
    EXPECT_FALSE(editor.busy());

    answer = QStringLiteral("https://files.example/aa.jpeg");
    editor.confirm();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(finished.at(0).at(0).toString(), "https://files.example/aa.jpeg");
    // One upload for each confirm: the failed attempt was sent too, and the retry sent the picture
    // anew.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(QImage::fromData(sent[1], "JPEG").size(), QSize(40, 30));

    // Without a readable picture nothing is sent.
    ImageEditorState none;
    none.setUploader([&](QByteArray jpeg) -> QCoro::Task<std::optional<QString>> {
        sent << jpeg;
        co_return answer;
    });
    none.setFile(path("missing.png"));
    EXPECT_FALSE(none.ready());
    none.confirm();
    // There is no signal to wait for when nothing should happen, so the event loop runs for a
    // moment to give a wrongly started upload the time to show up in the list.
    spin(20);
    EXPECT_EQ(sent.size(), 2);
}

// ---- the grid ------------------------------------------------------------------------

// Records newest first, as the chat store answers them.
QList<MediaItem> page(int newest, int count)
{
    QList<MediaItem> items;
    // Ids count down from the newest: page(102, 3) holds 102, 101 and 100. A count of 0 gives an
    // empty list.
    for (int i = newest; i > newest - count; --i)
        items.append({QString::number(i), QStringLiteral("https://files.example/%1.jpg").arg(i),
                      QStringLiteral("https://files.example/%1.jpg").arg(i), QStringLiteral("image")});
    return items;
}

TEST(MediaGrid, PagesFollowTheLastItemAndNeverLoadTwiceAtOnce)
{
    // Each request is noted before the loader waits, so a second call made while the first is held
    // back would show in this list.
    QStringList moreAsked;
    bool hold = true;
    MediaGridModel model([] () -> QCoro::Task<QList<MediaItem>> { co_return page(102, 3); },
                         [&](QString last) -> QCoro::Task<QList<MediaItem>> {
                             moreAsked << last;
                             // Holds the second page back until the test lets go, which keeps the
                             // model in its loading state while the end is reported again.
                             while (hold)
                                 co_await timing::sleepFor(timing::Ms(5));
                             co_return page(last.toInt() - 1, 3);
                         });
    model.reachedEnd(); // nothing shown yet: nothing asked
    model.start();
    ASSERT_TRUE(waitUntil([&] { return model.rowCount() == 3; }));
    model.reachedEnd();
    model.reachedEnd(); // still loading: no second request
    model.reachedEnd();
    hold = false;
    // Waiting for the rows alone is not enough: an end reported while the model still counts as
    // loading is dropped, and the third page would then not be requested.
    ASSERT_TRUE(waitUntil([&] { return model.rowCount() == 6 && !model.loading(); }));
    // The three reports led to a single request, and it carried the id of the last row, 100. The
    // answer is 99 to 97, so the next request has to carry 97.
    EXPECT_EQ(moreAsked, QStringList{"100"});
    model.reachedEnd();
    ASSERT_TRUE(waitUntil([&] { return model.rowCount() == 9; }));
    EXPECT_EQ(moreAsked, (QStringList{"100", "97"}));
    // Row 3 is the first row of the second page; 99 directly after 100 shows that pages are
    // appended without a gap or a repeat.
    EXPECT_EQ(model.data(model.index(3), MediaGridModel::IdRole).toString(), "99");
}

TEST(MediaGrid, AnEmptyFirstPageNeverAsksForMoreAndFailuresAddNothing)
{
    int more = 0;
    MediaGridModel empty([]() -> QCoro::Task<QList<MediaItem>> { co_return {}; },
                         [&](QString) -> QCoro::Task<QList<MediaItem>> {
                             // Both the counter and the row returned here would give away an
                             // unwanted request.
                             ++more;
                             co_return page(0, 1);
                         });
    empty.start();
    ASSERT_TRUE(waitUntil([&] { return !empty.loading(); }));
    empty.reachedEnd();
    spin(10);
    // An empty first page has no last item whose id could be passed on, so reaching the end must
    // not start a request.
    EXPECT_EQ(more, 0);
    EXPECT_EQ(empty.rowCount(), 0);

    MediaGridModel failing([]() -> QCoro::Task<QList<MediaItem>> {
        throw std::runtime_error("database gone");
        // Not reached, but it makes the lambda a coroutine. Without it the exception would be
        // thrown straight out of the call instead of being stored in the task and raised when the
        // task is awaited.
        co_return {};
    }, nullptr);
    failing.start();
    // The failure must also end the loading state; otherwise this wait would run out.
    ASSERT_TRUE(waitUntil([&] { return !failing.loading(); }));
    EXPECT_EQ(failing.rowCount(), 0);
}

TEST_F(MediaTest, ACellOpensThePictureViewerOrTheVideoPlayer)
{
    // Order of declaration matters: locals are destroyed in reverse, so the page stack goes first,
    // while the model and the engine it uses still exist.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    MediaGridModel model([]() -> QCoro::Task<QList<MediaItem>> { co_return page(3, 2); }, nullptr);
    QQmlComponent c(&engine);
    // The alias lets the test reach the grid from outside, and back() pops without a transition,
    // so the depth can be checked right after the call.
    c.setData("import QtQuick\nimport QtQuick.Controls\nimport Quorvi.Ui\n"
              "StackView { width: 393; height: 851; property alias grid: grid; function back() { pop(null, StackView.Immediate) }\n"
              "  initialItem: MediaGridView { id: grid } }\n",
              QUrl("qrc:/test/GridStack.qml"));
    std::unique_ptr<QObject> stack(c.createWithInitialProperties({}));
    ASSERT_TRUE(stack) << c.errorString().toStdString();
    QObject *grid = stack->property("grid").value<QObject *>();
    // The cast makes the variant hold a plain QObject pointer, the type in which a QML property
    // takes an object.
    grid->setProperty("model", QVariant::fromValue(static_cast<QObject *>(&model)));
    const QString picture = QUrl::fromLocalFile(path("3.jpg")).toString();
    // Untyped parameters of a QML function are QVariants, so the arguments have to be passed as
    // such for the call to find the function. The second one chooses the video player over the
    // picture viewer.
    QMetaObject::invokeMethod(grid, "openItem", Q_ARG(QVariant, picture), Q_ARG(QVariant, false));
    ASSERT_TRUE(waitUntil([&] { return stack->property("depth").toInt() == 2; }));
    QObject *viewer = stack->property("currentItem").value<QObject *>();
    EXPECT_EQ(viewer->property("image").toUrl(), QUrl(picture)) << "the picture viewer";
    QMetaObject::invokeMethod(stack.get(), "back");
    ASSERT_EQ(stack->property("depth").toInt(), 1);
    // A port nothing listens on: the player gives up at once.
    QMetaObject::invokeMethod(grid, "openItem", Q_ARG(QVariant, "http://127.0.0.1:1/2.mp4"), Q_ARG(QVariant, true));
    ASSERT_TRUE(waitUntil([&] { return stack->property("depth").toInt() == 2; }));
    EXPECT_EQ(stack->property("currentItem").value<QObject *>()->property("url").toString(), "http://127.0.0.1:1/2.mp4");
}

// ---- which videos play ------------------------------------------------------------------

TEST_F(MediaTest, VideosPlayFromTheWebOrFromFilesTheUserPicked)
{
    // Both files lie in the same folder with the same content and extension. Whether the user
    // picked them is the one difference, so it must decide the outcome.
    const QString picked = path("holiday.mp4");
    const QString arrived = path("secret.mp4");
    for (const QString &f : {picked, arrived}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("video");
    }
    // This file is not picked either; it may play because it lies in the chat cache.
    const QString cached = QDir(getChatCacheDir()).filePath("sent-video.mp4");
    {
        QFile file(cached);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("video");
    }
    // Accepting the file is what enters it in the record that playback consults. The count makes
    // sure it was not filtered out first.
    ASSERT_EQ(acceptPickedFiles({QUrl::fromLocalFile(picked)}, {}).size(), 1);

    struct Case {
        QString text;
        QUrl plays; // empty: refused
    };
    // Several refusals come close to an accepted form: the path with /../ leads back to the
    // unpicked file, holiday.mp4 has the name of the picked file but no folder, and httpx merely
    // starts like http. Accepted local files come back as file URLs, whether they were given as a
    // path or as a URL.
    const QList<Case> cases{
        {"https://files.example/v.mp4", QUrl("https://files.example/v.mp4")},
        {"http://127.0.0.1:9999/files/1/v.mp4", QUrl("http://127.0.0.1:9999/files/1/v.mp4")},
        {picked, QUrl::fromLocalFile(picked)},
        {QUrl::fromLocalFile(picked).toString(), QUrl::fromLocalFile(picked)},
        {cached, QUrl::fromLocalFile(cached)},
        {arrived, {}},
        {QUrl::fromLocalFile(arrived).toString(), {}},
        {dir.path() + "/../" + QFileInfo(dir.path()).fileName() + "/secret.mp4", {}},
        {"/etc/hostname", {}},
        {"holiday.mp4", {}},
        {"javascript:alert(1)", {}},
        {"httpx://files.example/v.mp4", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(playableVideoUrl(c.text), c.plays) << c.text.toStdString();
}

// ---- a cover picture of a video -------------------------------------------------------------

TEST_F(MediaTest, VideoCoverIsTheFirstFrame)
{
    // At 10 frames a second the picture is green for the first 0.2 seconds and blue afterwards, so
    // a cover taken too late has the wrong colour.
    ASSERT_TRUE(writeMjpegAvi(path("clip.avi"), {Qt::green, Qt::green, Qt::blue, Qt::blue}));
    const auto cover = runTask(makeVideoThumbnail(path("clip.avi")), 20000);
    ASSERT_TRUE(cover);
    // The cover keeps the full video name and adds .jpg, after a prefix that ends in an
    // underscore.
    EXPECT_TRUE(cover->endsWith("_clip.avi.jpg"));
    EXPECT_EQ(QFileInfo(*cover).absolutePath(), getChatCacheDir());
    const QImage img(*cover);
    EXPECT_EQ(img.size(), QSize(64, 48));
    // The colour has passed through JPEG compression in the clip and again in the cover, so it is
    // compared with a tolerance.
    EXPECT_TRUE(near(img.pixelColor(32, 24), Qt::green));

    QFile junk(path("junk.mp4"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Bytes without any video structure under a video's name: the attempt has to end with no cover
    // rather than wait for a frame that does not come.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(runTask(makeVideoThumbnail(path("junk.mp4"), 50, std::chrono::seconds(5)), 20000));
}

// ---- the photo permission and the picker ---------------------------------------------------

class PermissionTest : public MediaTest {
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent c(&engine);
        c.setData("import QtQuick\nWindow { width: 400; height: 500; visible: true }\n", QUrl("qrc:/test/Window.qml"));
        // If the component fails to load, or its root is no window, the pointer stays null and the
        // check below prints the QML errors.
        window.reset(qobject_cast<QQuickWindow *>(c.create()));
        ASSERT_TRUE(window) << c.errorString().toStdString();
        // Showing a window is asynchronous, so the tests start once it is really on screen.
        ASSERT_TRUE(waitUntil([&] { return window->isExposed(); }));
        setPermissionService(permissions);
    }
    void TearDown() override
    {
        // The service is set for the whole process; without this step later tests would go on
        // using this fixture's fake. gtest calls TearDown even when SetUp failed, and resetting a
        // null window does no harm.
        setPermissionService(nullptr);
        window.reset();
    }
    // Searches the whole tree below the window's content by object name and gives null while no
    // dialog is there, so it serves for waiting on both states.
    QObject *openDialog() const { return window->contentItem()->findChild<QObject *>("permissionDeniedDialog"); }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    // The test keeps its own share of the fake in order to change the answers and read the
    // settings counter while the service is installed.
    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();
};

TEST_F(PermissionTest, ARefusalShowsTheDialogOnceAndOpensNoPicker)
{
    // Limited access, where the user shares selected photos, counts as permission just as full
    // access does.
    for (const PermissionStatus allowed : {PermissionStatus::granted, PermissionStatus::limited}) {
        permissions->answers[PermissionKind::photos] = allowed;
        EXPECT_TRUE(runTask(requestPhotoPermission()));
        EXPECT_EQ(openDialog(), nullptr);
    }
    for (const PermissionStatus refused :
         {PermissionStatus::denied, PermissionStatus::permanentlyDenied, PermissionStatus::restricted}) {
        permissions->answers[PermissionKind::photos] = refused;
        EXPECT_FALSE(runTask(requestPhotoPermission()));
        QObject *dialog = openDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("无法访问相册"));
        EXPECT_EQ(dialog->property("message").toString(), QStringLiteral("您已关闭照片访问权限，建议允许访问「所有照片」"));
        EXPECT_EQ(window->contentItem()->findChildren<QObject *>("permissionDeniedDialog").size(), 1);
        // The counter keeps growing over the passes of the loop, so its value is remembered and
        // compared with the one after the click.
        const int opened = permissions->settingsOpened;
        // Emitting the button's signal runs the same handler as a real click, without depending on
        // where the button lies.
        QMetaObject::invokeMethod(dialog->findChild<QObject *>("openSettings"), "clicked");
        EXPECT_EQ(permissions->settingsOpened, opened + 1);
        // The dialog must be gone before the next pass; otherwise the lookup could find the old
        // one and the count of one would fail.
        ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }));
    }

    // "我知道了" only closes.
    showPermissionDeniedDialog(QStringLiteral("相机权限未开启"), QStringLiteral("无法使用相机，前往 [设置] 中打开相机权限"));
    // This dialog is shown directly, without a permission request, so its texts come from the
    // caller and not from the photo request.
    ASSERT_TRUE(openDialog());
    const int opened = permissions->settingsOpened;
    QMetaObject::invokeMethod(openDialog()->findChild<QObject *>("dismiss"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }));
    // Unlike the other button, this one must leave the settings counter as it was.
    EXPECT_EQ(permissions->settingsOpened, opened);
}

TEST_F(MediaTest, ThePickerKeepsPicturesAndVideosOnOfferUpToTheLimit)
{
    QList<QUrl> chosen;
    for (const char *name : {"a.jpg", "notes.txt", "b.MP4", "c.png", "d.mov"}) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        chosen << QUrl::fromLocalFile(path(name));
    }
    // A web address and a missing file, both with a picture's extension, show that the name alone
    // is not enough to be taken.
    chosen << QUrl("https://files.example/e.jpg") << QUrl::fromLocalFile(path("missing.jpg"));

    FakeMediaAssetPicker picker;
    picker.choice = chosen;
    auto picked = runTask(picker.pick({3, MediaPickOptions::Kinds::imagesAndVideos}));
    ASSERT_TRUE(picked);
    // The text file is skipped without using up a place: of a.jpg, notes.txt, b.MP4, c.png and
    // d.mov, the limit of 3 leaves a, b and c, in the order chosen. The upper-case extension still
    // counts as a video.
    ASSERT_EQ(picked->size(), 3);
    EXPECT_EQ((*picked)[0].path, path("a.jpg"));
    EXPECT_FALSE((*picked)[0].isVideo);
    EXPECT_EQ((*picked)[1].path, path("b.MP4"));
    EXPECT_TRUE((*picked)[1].isVideo);
    EXPECT_EQ((*picked)[2].path, path("c.png"));
    EXPECT_TRUE(wasPickedByUser(path("b.MP4")));
    // d.mov is of an accepted kind but came after the limit was reached. Files that are dropped
    // must not enter the record, since being in it lets a video play.
    EXPECT_FALSE(wasPickedByUser(path("d.mov")));
    EXPECT_FALSE(wasPickedByUser(path("notes.txt")));

    picked = runTask(picker.pick({9, MediaPickOptions::Kinds::images}));
    ASSERT_TRUE(picked);
    // The limit of 9 is not reached: a.jpg and c.png remain once the videos, the text, the web
    // address and the missing file are left out.
    EXPECT_EQ(picked->size(), 2);

    picker.choice.reset();
    // With no choice at all the result is empty, which differs from a list with no entries.
    EXPECT_FALSE(runTask(picker.pick({})));
}

// ---- how the pages look -----------------------------------------------------------------------

TEST_F(MediaTest, RendersTheEditorGridAndPreviewPages)
{
    // 1600x1000 is wider than 4:3, so the rendered page shows a crop frame that does not cover the
    // whole picture.
    ASSERT_TRUE(writePicture(quarters(1600, 1000), path("landscape.jpg"), "jpeg"));
    PageRenderer r;
    RenderOptions o;
    o.properties = {{"file", path("landscape.jpg")}};
    o.settleMs = 200;
    EXPECT_EQ(r.renderAll(QUrl("qrc:/Quorvi/Ui/media/ImageEditorPage.qml"), "media", "image-editor", o).size(), 4)
        << r.errorText().toStdString();

    // Grid cells from local pictures, every second one a video.
    QList<MediaItem> items;
    for (int i = 0; i < 8; ++i) {
        const QString file = path(QStringLiteral("thumb%1.png").arg(i));
        QImage img = quarters(90, 90);
        // Replaces the four quarters with a single colour. Hues run from 0 to 280 in steps of 40,
        // below the limit of 359, so each cell has a colour of its own.
        img.fill(QColor::fromHsv(i * 40, 160, 220));
        ASSERT_TRUE(img.save(file));
        items.append({QString::number(i), QUrl::fromLocalFile(file).toString(), QUrl::fromLocalFile(file).toString(),
                      i % 2 ? QStringLiteral("video") : QStringLiteral("image")});
    }
    // This file is never written, so the page also shows how a cell looks when its picture cannot
    // be loaded.
    items.append({"8", path("gone.jpg"), QUrl::fromLocalFile(path("gone.jpg")).toString(), "image"});
    MediaGridModel model([items]() -> QCoro::Task<QList<MediaItem>> { co_return items; }, nullptr);
    RenderOptions g;
    g.properties = {{"model", QVariant::fromValue(static_cast<QObject *>(&model))}};
    g.settleMs = 200;
    EXPECT_EQ(r.renderAll(QUrl("qrc:/Quorvi/Ui/media/MediaGridView.qml"), "media", "media-grid", g).size(), 4)
        << r.errorText().toStdString();

    // 20 frames at 10 a second last 2 seconds, longer than the half second the page gets to
    // settle, so the clip is still running when it is captured.
    ASSERT_TRUE(writeMjpegAvi(path("clip.avi"), QList<QColor>(20, QColor("#2a6f97"))));
    // Without this the page would refuse the clip, since it lies outside the chat cache, and the
    // picture would show the refusal instead of the player.
    ASSERT_EQ(acceptPickedFiles({QUrl::fromLocalFile(path("clip.avi"))}, {}).size(), 1);
    RenderOptions v;
    v.properties = {{"url", path("clip.avi")}};
    v.settleMs = 500;
    EXPECT_EQ(r.renderAll(QUrl("qrc:/Quorvi/Ui/media/MediaPreviewPage.qml"), "media", "media-preview", v).size(), 4)
        << r.errorText().toStdString();
    // A local path that is neither picked nor in the chat cache, so the page is drawn in its
    // refused state. It needs less time to settle because no video has to start.
    v.properties = {{"url", "/home/someone/secret.mp4"}};
    v.settleMs = 100;
    EXPECT_EQ(r.renderAll(QUrl("qrc:/Quorvi/Ui/media/MediaPreviewPage.qml"), "media", "media-preview-refused", v).size(), 4)
        << r.errorText().toStdString();
}

} // namespace
