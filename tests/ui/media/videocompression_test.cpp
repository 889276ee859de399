// Videos compressed for upload through the ffmpeg program: the argument
// list (paths that never read as options or protocols), the real program on
// small clips made here, and the ways it fails.
#include "mediafiles.h"
#include "mediafixtures.h"
#include "testutil.h"
#include "videocompression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::test;

namespace {

class VideoCompression : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { setVideoToolsForTests(std::nullopt); }
    QString path(const QString &name) const { return dir.filePath(name); }
    // A program of the test's own standing in for ffmpeg.
    QString script(const QString &name, const QByteArray &body)
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        // Closed before it is run: the text must be on disk, and Linux refuses to execute a file
        // that is still open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return f.fileName();
    }
    static QStringList cacheFiles()
    {
        // Names only, compared before and after a run to see whether a file was left behind.
        return QDir(getChatCacheDir()).entryList(QDir::Files);
    }

    QTemporaryDir dir;
};

// Takes the first place the flag occurs. A missing flag and a flag at the very end both give an
// empty string, so a comparison with a real value fails instead of reading past the list.
QString valueAfter(const QStringList &args, const QString &flag)
{
    const qsizetype at = args.indexOf(flag);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

} // namespace

TEST_F(VideoCompression, PathsAreFilesBehindTheirFlagsNeverOptions)
{
    const QString cwd = QDir::currentPath();
    struct Case {
        QString input;
        QString expected; // the argument after -i
    } cases[] = {
        {"/videos/clip.mov", "file:/videos/clip.mov"},
        {"/videos/my holiday clip.mp4", "file:/videos/my holiday clip.mp4"}, // one argument, spaces and all
        {"-y.mp4", "file:" + cwd + "/-y.mp4"},                                // would be an option
        {"-i", "file:" + cwd + "/-i"},
        {"concat:/a.mp4|/b.mp4", "file:" + cwd + "/concat:/a.mp4|/b.mp4"}, // would be a protocol
        {"http://example.test/v.mp4", "file:" + cwd + "/http:/example.test/v.mp4"},
    };
    const QString output = "/cache/out put.mp4";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const QStringList args = videoCompressArguments(c.input, output);
        ASSERT_FALSE(args.isEmpty());
        EXPECT_EQ(valueAfter(args, "-i"), c.expected);
        EXPECT_EQ(args.last(), "file:" + output);   // the output ends the list
        // The input appears once, so it can't also stand somewhere as an option or a second file.
        EXPECT_EQ(args.count(c.expected), 1);
        // Only local files, and only containers of videos, are read.
        EXPECT_LT(args.indexOf("-protocol_whitelist"), args.indexOf("-i"));
        EXPECT_EQ(valueAfter(args, "-protocol_whitelist"), "file");
        // ffmpeg applies options to the file that follows them; after -i the list would no longer
        // limit how the input is read.
        EXPECT_LT(args.indexOf("-format_whitelist"), args.indexOf("-i"));
        EXPECT_EQ(valueAfter(args, "-map_metadata"), "-1"); // no location or device of the source
        const QStringList probe = videoProbeArguments(c.input);
        EXPECT_EQ(probe.last(), c.expected);
        EXPECT_EQ(probe.at(probe.size() - 2), "-i");
    }
    // Without an input or an output there is no list at all, rather than one with an empty name in
    // it.
    EXPECT_TRUE(videoCompressArguments({}, output).isEmpty());
    EXPECT_TRUE(videoCompressArguments("/videos/clip.mov", {}).isEmpty());
    EXPECT_TRUE(videoProbeArguments({}).isEmpty());
}

TEST_F(VideoCompression, TheProgramGetsTheListAsItStandsAndTheSizeIsRead)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    ASSERT_FALSE(ffmpeg.isEmpty()) << "scripts/setup installs ffmpeg";
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    ASSERT_FALSE(ffprobe.isEmpty());
    // ffmpeg behind a script that writes down what it was given.
    const QString log = path("args.txt");
    // The script writes each argument on a line of its own and then hands the same arguments to
    // the real ffmpeg by exec, so the conversion still happens and its exit code comes through.
    setVideoToolsForTests(VideoTools{
        script("ffmpeg", "printf '%s\\n' \"$@\" > '" + log.toUtf8() + "'\nexec '" + ffmpeg.toUtf8() + "' \"$@\"\n"),
        ffprobe});
    // Only a longer side above 1280 is scaled, and the other side follows: 1280 / 1600 is 0.8, so
    // 900 becomes 720 and, for the tall clip, 720 becomes 576.
    struct Case {
        const char *name;
        QSize source;
        QSize expected;
    } cases[] = {
        {"-my clip.AVI", {160, 90}, {160, 90}},     // kept: never enlarged
        {"wide one.avi", {1600, 900}, {1280, 720}}, // the longer side to 1280
        {"tall.avi", {720, 1600}, {576, 1280}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path(c.name);
        ASSERT_TRUE(writeMjpegAvi(source, {Qt::green, Qt::green, Qt::blue, Qt::blue}, c.source.width(),
                                  c.source.height()));
        const auto video = runTask(compressVideoForUpload(source), 60000);
        ASSERT_TRUE(video);
        EXPECT_EQ(QFileInfo(video->path).absolutePath(), getChatCacheDir());
        // Only the last suffix is replaced, whatever its case: "-my clip.AVI" ends as "_-my
        // clip.mp4".
        EXPECT_TRUE(video->path.endsWith(QStringLiteral("_") + QFileInfo(source).completeBaseName() + ".mp4"));
        EXPECT_EQ(QSize(video->width, video->height), c.expected);
        QFile written(log);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        QStringList seen = QString::fromUtf8(written.readAll()).split('\n');
        seen.removeLast(); // after the last newline
        // The output name is known only from the result, so the expected list is built afterwards
        // and compared with the log.
        EXPECT_EQ(seen, videoCompressArguments(source, video->path));
        QFile mp4(video->path);
        ASSERT_TRUE(mp4.open(QIODevice::ReadOnly));
        // An MP4 begins with a box: four bytes of length, then its type, so the letters stand at
        // offset 4.
        EXPECT_EQ(mp4.read(12).mid(4, 4), "ftyp"); // an MP4
        mp4.close();
        // The result lies in the chat cache and not in the temporary folder, so it has to be
        // removed here.
        QFile::remove(video->path);
    }
}

// Each case must give an empty result and leave the cache as it was, whether the program is
// missing, fails, does nothing or is given something that isn't a video.
TEST_F(VideoCompression, FailuresAnswerNothingAndLeaveNoFile)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    // A clip that can be converted, so that the cases using it fail because of the program alone.
    ASSERT_TRUE(writeMjpegAvi(path("clip.avi"), {Qt::red, Qt::red}));
    QFile junk(path("junk.mp4"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // A playlist named like a video: followed, it would read other files.
    QFile playlist(path("list.mp4"));
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    // It points to the working clip. If the list were followed, the conversion could succeed and
    // the case would fail.
    playlist.write("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + QFile::encodeName(path("clip.avi"))
                   + "\n#EXT-X-ENDLIST\n");
    playlist.close();

    // The "silent" script ends with code 0 but makes no file, so the exit code alone must not
    // count as success.
    struct Case {
        const char *what;
        QString program;
        QString input;
    } cases[] = {
        {"no ffmpeg", QString(), path("clip.avi")},
        {"ffmpeg fails", script("failing", "echo 'Conversion failed!' >&2\nexit 1\n"), path("clip.avi")},
        {"ffmpeg writes nothing", script("silent", "exit 0\n"), path("clip.avi")},
        {"ffmpeg cannot be run", path("missing-program"), path("clip.avi")},
        {"no such input", ffmpeg, path("gone.avi")},
        {"not a video", ffmpeg, path("junk.mp4")},
        {"a playlist", ffmpeg, path("list.mp4")},
    };
    const QStringList before = cacheFiles();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setVideoToolsForTests(VideoTools{c.program, QString()});
        EXPECT_FALSE(runTask(compressVideoForUpload(c.input), 60000));
        // Comparing the whole listing also finds a half-written output under a name the test
        // doesn't know.
        EXPECT_EQ(cacheFiles(), before);
    }
}
