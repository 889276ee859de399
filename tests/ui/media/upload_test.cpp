// The upload endpoints and the per-user upload queue against the sandbox.
#include "eventbus.h"
#include "imageeditorstate.h"
#include "mediafixtures.h"
#include "sandboxfixture.h"
#include "uploadapi.h"
#include "uploads.h"
#include "uploadtaskmanager.h"

#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::test;
using sandbox::Reply;
using sandbox::SandboxUploads;

namespace {

// Requests are counted and fetched from the sandbox by these paths, so each has to equal the path
// the client asks for. With a wrong one, the checks that expect a count of 0 would pass whatever
// was sent.
const QString kImage = sandbox::appPath("/app-api/v1/public/upload-image");
const QString kVideo = sandbox::appPath("/app-api/v1/public/upload-video");
const QString kAudio = sandbox::appPath("/app-api/v1/public/upload-audio");
const QString kBatch = sandbox::appPath("/app-api/v1/public/upload-batch");
const QString kLegacy = sandbox::appPath("/api/mob/common/oss/upload");

// What one task reported.
struct Outcome {
    // Filled in the order of the callbacks, so a test can check the sequence of percents and not
    // only which ones came.
    QList<int> progress;
    QStringList urls;
    int errors = 0;
    // A task ends in an error or in an address, so either is enough to stop waiting. Progress does
    // not count as an end, not even 100.
    bool done() const { return errors > 0 || !urls.isEmpty(); }
};

// Signs a user in, takes the upload manager that comes with the sign-in and gathers every progress
// event from the bus. Tests queue files through enqueue, wait for their Outcome and then compare
// three views of the same upload: the callbacks, the events and what the sandbox received.
class UploadTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Has to come before the lookup: the manager is registered by signing in, and without it
        // find would have nothing to give.
        signInAs(QStringLiteral("demo@quorvi.test"));
        manager = locator().find<UploadTaskManager>();
        ASSERT_TRUE(manager) << "registered at sign-in";
        // Collects the events of all tasks, whatever their key; eventsOf sorts them out later.
        appEventBus().subscribe<UploadProgressEvent>(&context, [this](const UploadProgressEvent &e) { events << e; });
    }

    // Writes a file of random bytes into the temporary folder and gives back its full path. The
    // content differs from call to call, so a comparison with what arrived can't pass by a fixed
    // pattern.
    QString file(const QString &name, qsizetype size)
    {
        // The buffer may start uninitialized because the loop below sets each of its bytes before
        // it is written.
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(QRandomGenerator::global()->bounded(256));
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The QFile closes as it goes out of scope, so the bytes are flushed by the time the
        // caller can use the path.
        return f.fileName();
    }
    // The three callbacks keep a reference to out, so the Outcome must live until the task has
    // ended. Leaving key out queues a task without one, which changes what is published on the
    // bus.
    QString enqueue(const QString &path, UploadFileType kind, Outcome &out, const QString &key = {})
    {
        return manager->enqueueUploadTask(
            path, kind, [&out] { ++out.errors; }, [&out](int p) { out.progress << p; },
            [&out](const QString &url) { out.urls << url; }, key);
    }
    // A reference to the sandbox's own state: setting mode through it changes how the sandbox
    // answers from then on.
    SandboxUploads &uploads() { return sandbox().state<SandboxUploads>(); }
    // Keeps the order of arrival, so last() is the newest event of that key. The empty key is a
    // valid question and finds the events of tasks queued without one.
    QList<UploadProgressEvent> eventsOf(const QString &key) const
    {
        QList<UploadProgressEvent> out;
        for (const auto &e : events)
            if (e.key == key)
                out << e;
        return out;
    }

    QTemporaryDir dir;
    UploadTaskManager *manager = nullptr;
    QObject context;
    // Grows over the whole test; a test that runs several uploads under one key clears it in
    // between.
    QList<UploadProgressEvent> events;
};

// The cut is visible at 999 of 1000, which is 99.9 and gives 99, and at 2 of 3, which gives 66. A
// total of zero or less gives no percent at all, while a sent count outside the range is held to
// it: 1500 of 1000 gives 100 and -5 gives 0.
TEST(UploadPercent, WholePercentIsCutTowardZeroAndNeedsATotal)
{
    struct Case {
        qint64 sent, total;
        std::optional<int> percent;
    };
    const Case cases[] = {
        {999, 1000, 99}, {1000, 1000, 100}, {0, 1000, 0}, {1, 3, 33}, {2, 3, 66},
        {0, 0, std::nullopt}, {10, 0, std::nullopt}, {10, -1, std::nullopt}, {1500, 1000, 100}, {-5, 1000, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wholePercent(c.sent, c.total), c.percent) << c.sent << "/" << c.total;
}

// Follows nine sends through one task. 0 and 5 of 1000 are both 0 percent and stay silent, 10
// gives 1, 15 is still 1, 999 gives 99 and 1000 gives 100. The sends with a total of 0 have no
// percent, and the second 1000 brings nothing new, so 1, 99 and 100 remain.
TEST(UploadPercent, OnlyANewWholePercentIsReported)
{
    QObject context;
    QList<UploadProgressEvent> events;
    appEventBus().subscribe<UploadProgressEvent>(&context, [&](const UploadProgressEvent &e) { events << e; });
    QList<int> reported;
    UploadTask keyed{.key = "msg-9", .onProgress = [&](int p) { reported << p; }, .state = UploadState::doing};
    UploadTask plain{.onProgress = [&](int p) { reported << p; }, .state = UploadState::doing};
    const QList<std::pair<qint64, qint64>> sends{{0, 0}, {0, 1000}, {5, 1000}, {10, 1000}, {15, 1000},
                                                 {999, 1000}, {999, 0}, {1000, 1000}, {1000, 1000}};
    for (const auto &[sent, total] : sends)
        reportUploadProgress(keyed, sent, total);
    EXPECT_EQ(reported, (QList<int>{1, 99, 100}));
    EXPECT_EQ(keyed.progress, 100);
    // The same sends again for the task without a key: its callback hears the same percents, but
    // nothing may be added to the bus.
    reported.clear();
    for (const auto &[sent, total] : sends)
        reportUploadProgress(plain, sent, total);
    EXPECT_EQ(reported, (QList<int>{1, 99, 100}));
    // Events are handed over by the bus later than they are published, so they are flushed before
    // being counted.
    appEventBus().flush();
    ASSERT_EQ(events.size(), 3) << "only the task with a key is published";
    for (const auto &e : events) {
        EXPECT_EQ(e.key, "msg-9");
        EXPECT_EQ(e.state, UploadState::doing);
    }
    EXPECT_EQ(events.last().percent, 100);
}

// Follows one upload of a conversation from the queue to the finish, and compares the percents
// given to the callback with the request in the sandbox and the events on the bus.
TEST_F(UploadTest, ProgressRisesInNewWholePercentsToTheSuccess)
{
    const QString path = file(QStringLiteral("photo one.jpg"), 3 * 1024 * 1024);
    Outcome out;
    const QString id = manager->enqueueConversationUpload(
        QStringLiteral("conv-7"), path, UploadFileType::image, QStringLiteral("msg-1"), [&out] { ++out.errors; },
        [&out](int p) { out.progress << p; }, [&out](const QString &url) { out.urls << url; });
    // The caller has the id before anything runs.
    ASSERT_TRUE(manager->task(id));
    // Queuing alone starts nothing: the task is still waiting here because the event loop has not
    // run since the call.
    EXPECT_EQ(manager->task(id)->state, UploadState::wait);
    EXPECT_EQ(manager->conversationTasks().value("conv-7"), QStringList{id});

    // The number is only an upper limit; the wait ends as soon as the task does.
    ASSERT_TRUE(waitUntil([&] { return out.done(); }, 20000));
    EXPECT_EQ(out.errors, 0);
    ASSERT_EQ(out.urls.size(), 1);
    ASSERT_FALSE(out.progress.isEmpty());
    for (int i = 1; i < out.progress.size(); ++i)
        EXPECT_GT(out.progress[i], out.progress[i - 1]) << "only a new percent is reported";
    EXPECT_EQ(out.progress.last(), 100);

    // The file arrived whole under its name, in the field "file".
    const auto request = sandbox().lastRequestTo(kImage);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->header("Content-Type").startsWith("multipart/form-data; boundary="));
    EXPECT_FALSE(request->header("Authorization").isEmpty());
    const QList<sandbox::FormPart> parts = sandbox::formParts(*request);
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].fileName, QStringLiteral("photo one.jpg"));
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(parts[0].data, original.readAll());
    // The sandbox keeps its files under ids, the newest last in order. The space of the name has
    // to come back as %20 in the address.
    EXPECT_EQ(out.urls[0], sandbox().url("/files/" + uploads().order.last() + "/photo%20one.jpg").toString());

    // The events of the message: the same percents while doing, then the success.
    ASSERT_TRUE(waitUntil([&] { return !eventsOf("msg-1").isEmpty() && eventsOf("msg-1").last().state == UploadState::success; }));
    const QList<UploadProgressEvent> seen = eventsOf("msg-1");
    QList<int> percents;
    // Stops one short of the end, because the last event is the success and is checked by itself.
    for (int i = 0; i < seen.size() - 1; ++i) {
        EXPECT_EQ(seen[i].state, UploadState::doing);
        percents << seen[i].percent;
    }
    EXPECT_EQ(percents, out.progress);
    EXPECT_EQ(seen.last().percent, 100);

    // A finished task leaves the manager.
    EXPECT_EQ(manager->task(id), nullptr);
    // The conversation's entry has to go with its last task; an empty list left under "conv-7"
    // would still make the map below non-empty.
    EXPECT_TRUE(manager->taskIds().isEmpty());
    EXPECT_TRUE(manager->conversationTasks().isEmpty());
}

// Three tasks are waiting at the same moment, so a queue that started one twice or mixed up the
// kinds would show in the counts per endpoint.
TEST_F(UploadTest, EachKindGoesToItsEndpointOnceEvenWhenEnqueuedTogether)
{
    Outcome voice, video, image;
    enqueue(file("note.aac", 2000), UploadFileType::voice, voice);
    enqueue(file("clip.mp4", 2000), UploadFileType::video, video);
    enqueue(file("pic.png", 2000), UploadFileType::image, image);
    ASSERT_TRUE(waitUntil([&] { return voice.done() && video.done() && image.done(); }, 20000));
    EXPECT_EQ(voice.urls.size() + video.urls.size() + image.urls.size(), 3);
    EXPECT_EQ(sandbox().countTo(kAudio), 1);
    EXPECT_EQ(sandbox().countTo(kVideo), 1);
    EXPECT_EQ(sandbox().countTo(kImage), 1);
    EXPECT_TRUE(voice.urls[0].endsWith("/note.aac"));
    // Without a key: no progress events, but the end is published with key "".
    ASSERT_TRUE(waitUntil([&] { return eventsOf("").size() == 3; }));
    for (const auto &e : eventsOf(""))
        EXPECT_EQ(e.state, UploadState::success);
}

// Two of the answers report code 0 but lack the address, and they end in an error without a toast.
// The business and server errors also show one. In each case the error callback runs once and the
// task leaves the manager.
TEST_F(UploadTest, FailedAnswersEndTheTaskInError)
{
    struct Case {
        const char *what;
        SandboxUploads::Mode mode;
        bool toast;
    };
    const Case cases[] = {
        {"an answer without url", SandboxUploads::Mode::withoutUrl, false},
        {"code 0 without data", SandboxUploads::Mode::withoutData, false},
        {"a business error", SandboxUploads::Mode::businessError, true},
        {"a server error", SandboxUploads::Mode::serverError, true},
    };
    for (const Case &c : cases) {
        // The mode is set and the traces of the previous case are cleared before queuing, so what
        // is checked below belongs to this case.
        uploads().mode = c.mode;
        toasts.clear();
        events.clear();
        Outcome out;
        const QString id = enqueue(file("a.jpg", 1000), UploadFileType::image, out, QStringLiteral("m"));
        ASSERT_TRUE(waitUntil([&] { return out.done(); }, 20000)) << c.what;
        EXPECT_EQ(out.errors, 1) << c.what;
        EXPECT_TRUE(out.urls.isEmpty()) << c.what;
        // Waited for separately, since the event may reach the bus's listeners after the callback
        // has run.
        ASSERT_TRUE(waitUntil([&] { return !events.isEmpty() && events.last().state == UploadState::error; })) << c.what;
        EXPECT_EQ(manager->task(id), nullptr) << c.what;
        EXPECT_EQ(toasts.count() > 0, c.toast) << c.what;
    }

    // A file that cannot be read is never sent.
    uploads().mode = SandboxUploads::Mode::normal;
    // The four cases above all went to the image endpoint; without this the count of 0 below could
    // not hold.
    sandbox().clearRequests();
    Outcome out;
    // This name was never created in the folder, so opening it fails.
    enqueue(dir.filePath("gone.jpg"), UploadFileType::image, out);
    ASSERT_TRUE(waitUntil([&] { return out.done(); }));
    EXPECT_EQ(out.errors, 1);
    EXPECT_EQ(sandbox().countTo(kImage), 0);
}

// The parts are built again for a retry; a file gone by then fails the task
// instead of going out as an empty part.
TEST_F(UploadTest, AFileGoneBeforeTheRetryFailsTheTask)
{
    // The restarted sandbox must listen on the same port, or the retry would not reach it.
    const quint16 port = sandbox().port();
    sandbox().stop(); // the first attempt is refused, the retry comes 500 ms later
    Outcome out;
    const QString path = file("late.jpg", 1000);
    const QString id = enqueue(path, UploadFileType::image, out);
    // The file has to be there for the first attempt. Removing it while the task still waits would
    // test a missing file, not one lost between two attempts.
    ASSERT_TRUE(waitUntil([&] { return manager->task(id) && manager->task(id)->state == UploadState::doing; }));
    spin(200); // the refusal comes within milliseconds; the retry 500 ms after it
    ASSERT_TRUE(QFile::remove(path));
    // Back up before the retry, so that a count of 0 means nothing was sent and not that nobody
    // was listening.
    ASSERT_TRUE(sandbox().start(port));
    ASSERT_TRUE(waitUntil([&] { return out.done(); }, 20000));
    EXPECT_EQ(out.errors, 1);
    EXPECT_TRUE(out.urls.isEmpty());
    EXPECT_EQ(sandbox().countTo(kImage), 0);
}

TEST_F(UploadTest, ABatchAnswersEveryUrlInOrderOrReportsItsFailure)
{
    const QStringList paths{file("1.jpg", 40000), file("2.mp4", 40000), file("3.png", 40000)};
    QList<int> progress;
    QStringList urls;
    int errors = 0;
    // Runs one batch and waits for its end. The results are shared by all runs, so they are
    // emptied first; otherwise the addresses of an earlier run would end the wait at once.
    const auto run = [&] {
        progress.clear();
        urls.clear();
        errors = 0;
        manager->uploadBatchFiles(
            paths, [&](int p) { progress << p; }, [&](const QStringList &u) { urls = u; }, [&] { ++errors; });
        return waitUntil([&] { return !urls.isEmpty() || errors > 0; }, 20000);
    };

    ASSERT_TRUE(run());
    ASSERT_EQ(urls.size(), 3);
    // The answer names no source file, so the position is the only link between a path and its
    // address.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(urls[i].endsWith("/" + QFileInfo(paths[i]).fileName())) << urls[i].toStdString();
    EXPECT_EQ(progress.last(), 100);
    const auto request = sandbox().lastRequestTo(kBatch);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->query.queryItemValue("fileType"), "0");
    QStringList fields;
    for (const auto &p : sandbox::formParts(*request))
        fields << p.name;
    // All files share one field name, and the order of the parts is the order of the paths.
    EXPECT_EQ(fields, (QStringList{"files", "files", "files"}));

    for (const auto mode : {SandboxUploads::Mode::businessError, SandboxUploads::Mode::withoutUrl,
                            SandboxUploads::Mode::withoutData}) {
        uploads().mode = mode;
        ASSERT_TRUE(run());
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(urls.isEmpty());
    }

    // Fewer addresses than files sent: which file went where is unknown.
    uploads().mode = SandboxUploads::Mode::normal;
    const auto entry = [](const char *url) { return QJsonObject{{"url", url}, {"fileId", url}}; };
    // A fixed answer with two addresses for the three files. The batch has to fail as a whole
    // instead of handing over the two.
    sandbox().setReply(kBatch, Reply::ok(QJsonArray{entry("https://cdn.test/1.jpg"), entry("https://cdn.test/2.mp4")}));
    ASSERT_TRUE(run());
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(urls.isEmpty());
}

// Covers the older upload call directly and then through the image editor, which uses it when its
// picture is confirmed.
TEST_F(UploadTest, LegacyUploadsSendTheModuleAndTheFileName)
{
    const QString path = file("IMG_0042.png", 5000);
    auto *legacy = locator().find<LegacyApiProvider>(QString::fromLatin1(kLegacyApiProviderTag));
    ASSERT_TRUE(legacy);
    const LegacyApiResponse<QString> answer = runTask(uploadFileLegacy(*legacy, "IMG_0042.png", "image", path));
    EXPECT_TRUE(answer.success);
    ASSERT_TRUE(answer.data);
    EXPECT_TRUE(answer.data->endsWith("/IMG_0042.png"));
    // Read before the editor uploads, because last() then moves on to the editor's file.
    const auto stored = uploads().files.value(uploads().order.last());
    EXPECT_EQ(stored.module, "image");
    EXPECT_EQ(stored.field, "file");

    // The editor sends its JPEG the same way, as "aa.jpeg".
    ASSERT_TRUE(writePicture(quarters(40, 30), dir.filePath("group.png"), "png"));
    ImageEditorState editor;
    editor.setFile(dir.filePath("group.png"));
    // The spy has to exist before confirm, or a signal sent in between would be missed.
    QSignalSpy finished(&editor, &ImageEditorState::finished);
    editor.confirm();
    ASSERT_TRUE(finished.wait(10000));
    const auto edit = uploads().files.value(uploads().order.last());
    EXPECT_EQ(edit.fileName, "aa.jpeg");
    EXPECT_EQ(edit.module, "image");
    // Naming the format makes decoding fail for anything but a JPEG, although the picture was a
    // PNG. The size shows that the editor kept all 40 by 30 pixels.
    EXPECT_EQ(QImage::fromData(edit.data, "JPEG").size(), QSize(40, 30));
    EXPECT_TRUE(finished.at(0).at(0).toString().endsWith("/aa.jpeg"));

    // A refused upload leaves the editor open.
    uploads().mode = SandboxUploads::Mode::businessError;
    QSignalSpy failed(&editor, &ImageEditorState::failed);
    editor.confirm();
    ASSERT_TRUE(failed.wait(10000));
    // Still the one signal of the first confirm: a refused upload sends failed and not finished.
    EXPECT_EQ(finished.count(), 1);
}

} // namespace
