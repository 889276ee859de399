/*
 * Turns a local video into an MP4 for upload by running ffmpeg as a child process, then asks
 * ffprobe for the size of the result. Both runs go through runProgram(), whose ProcessOutcome
 * tells how far the program got. A failed compression removes the target and answers nothing,
 * while a failed probe only leaves the size at 0.
 */
#include "videocompression.h"

#include "applogger.h"
#include "mediafiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

#include <QCoroProcess>

#include <memory>

namespace quorvi {

namespace {

// A set value wins over the PATH lookup even when its paths are empty, so a missing program can be
// simulated.
std::optional<VideoTools> &toolsForTests()
{
    static std::optional<VideoTools> tools;
    return tools;
}

// The last line a program wrote to its error output, for the log.
QString lastLineOf(const QByteArray &output)
{
    const QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed().left(300);
}

// The fields become meaningful in order: without started or finished the exit code stays -1 and
// both outputs stay empty. A crash counts as finished, also with -1.
struct ProcessOutcome {
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The parameters are taken by value because the coroutine outlives the caller's expression. The
// timeout covers the run only; starting has its own limit of 10 seconds.
QCoro::Task<ProcessOutcome> runProgram(QString program, QStringList arguments, std::chrono::milliseconds timeout)
{
    ProcessOutcome outcome;
    // A program that cannot run fails at once (QProcess would report it
    // only through errorOccurred, which the start's await does not hear).
    if (!QFileInfo(program).isExecutable())
        co_return outcome;
    auto process = std::make_unique<QProcess>();
    // The argument list goes to the program as it stands: no shell.
    process->setProgram(program);
    process->setArguments(arguments);
    // With the null device as input, a program that reads from it meets the end at once instead of
    // waiting for data that nobody sends.
    process->setStandardInputFile(QProcess::nullDevice());
    outcome.started = co_await qCoro(*process).start(QIODevice::ReadOnly, std::chrono::seconds(10));
    if (!outcome.started)
        co_return outcome;
    outcome.finished = co_await qCoro(*process).waitForFinished(timeout);
    if (!outcome.finished) {
        // kill() returns before the process is gone. The wait, which blocks this thread for at
        // most 2 seconds, gives it time to end before the caller removes its output file.
        process->kill();
        process->waitForFinished(2000);
        co_return outcome;
    }
    // exitCode() means nothing after a crash, so -1 stands in and fails the caller's test for 0.
    outcome.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    outcome.out = process->readAllStandardOutput();
    outcome.err = process->readAllStandardError();
    co_return outcome;
}

} // namespace

VideoTools videoTools()
{
    if (toolsForTests())
        return *toolsForTests();
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            QStandardPaths::findExecutable(QStringLiteral("ffprobe"))};
}

void setVideoToolsForTests(std::optional<VideoTools> tools)
{
    toolsForTests() = std::move(tools);
}

QString ffmpegFileArgument(const QString &path)
{
    if (path.isEmpty())
        return {};
    // With /home/u as the working directory, "-clip.mp4" becomes "file:/home/u/-clip.mp4".
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

QStringList videoCompressArguments(const QString &input, const QString &output)
{
    const QString in = ffmpegFileArgument(input);
    const QString out = ffmpegFileArgument(output);
    if (in.isEmpty() || out.isEmpty())
        return {};
    // Order matters: options before -i apply to the input, those after it to the output. The "?"
    // in "0:a:0?" makes sound optional; without it a silent video would fail. The scale limits the
    // longer side and -2 derives the other as an even number: 3840x2160 becomes 1280x720,
    // 1080x1920 becomes 720x1280. The inner quotes keep the commas of if() from being read as
    // separators between filters.
    return {
        QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-protocol_whitelist"), QStringLiteral("file"),
        QStringLiteral("-format_whitelist"), QString::fromLatin1(kVideoInputFormats),
        QStringLiteral("-i"), in,
        QStringLiteral("-map"), QStringLiteral("0:v:0"), QStringLiteral("-map"), QStringLiteral("0:a:0?"),
        QStringLiteral("-map_metadata"), QStringLiteral("-1"),
        QStringLiteral("-vf"),
        QStringLiteral("scale=w='if(gte(iw,ih),min(1280,iw),-2)':h='if(gte(iw,ih),-2,min(1280,ih))'"),
        QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
        QStringLiteral("-crf"), QStringLiteral("28"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
        QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("96k"),
        QStringLiteral("-movflags"), QStringLiteral("+faststart"),
        QStringLiteral("-f"), QStringLiteral("mp4"), QStringLiteral("-y"), out,
    };
}

QStringList videoProbeArguments(const QString &file)
{
    const QString in = ffmpegFileArgument(file);
    if (in.isEmpty())
        return {};
    // The csv options set "x" as the separator and drop the section name, which gives the
    // "1280x720" that compressVideoForUpload() parses.
    return {QStringLiteral("-v"), QStringLiteral("error"),
            QStringLiteral("-protocol_whitelist"), QStringLiteral("file"),
            QStringLiteral("-select_streams"), QStringLiteral("v:0"),
            QStringLiteral("-show_entries"), QStringLiteral("stream=width,height"),
            QStringLiteral("-of"), QStringLiteral("csv=s=x:p=0"),
            QStringLiteral("-i"), in};
}

QCoro::Task<std::optional<PreparedVideo>> compressVideoForUpload(QString path, std::chrono::milliseconds timeout)
{
    const VideoTools tools = videoTools();
    if (tools.ffmpeg.isEmpty()) {
        qCWarning(lcUi) << "video: the ffmpeg program is missing (scripts/setup installs it); the video is not prepared";
        co_return std::nullopt;
    }
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcUi) << "video: no such file to compress";
        co_return std::nullopt;
    }
    // completeBaseName() cuts at the last dot only, so "trip.v2.mov" ends in "_trip.v2.mp4". The
    // UUID keeps two uploads of the same name apart.
    const QString target = QDir(getChatCacheDir())
                               .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('_')
                                         + QFileInfo(path).completeBaseName() + QStringLiteral(".mp4"));
    const ProcessOutcome run = co_await runProgram(tools.ffmpeg, videoCompressArguments(path, target), timeout);
    // A run that was killed or failed may leave part of a file behind, so each failure after the
    // start of ffmpeg goes through here to remove it.
    const auto failed = [&](const QString &why) {
        qCWarning(lcUi).noquote() << "video: compression failed:" << why;
        QFile::remove(target);
        return std::nullopt;
    };
    if (!run.started)
        co_return failed(QStringLiteral("ffmpeg could not be started"));
    if (!run.finished)
        co_return failed(QStringLiteral("ffmpeg did not finish in %1 s").arg(timeout.count() / 1000));
    if (run.exitCode != 0)
        co_return failed(QStringLiteral("ffmpeg ended with code %1: %2").arg(run.exitCode).arg(lastLineOf(run.err)));
    // size() is 0 for a missing file too, so this catches both no file and an empty one.
    if (QFileInfo(target).size() <= 0)
        co_return failed(QStringLiteral("ffmpeg wrote no video"));

    // From here on the video counts as prepared; whatever goes wrong below costs only the size.
    PreparedVideo video{target, 0, 0};
    if (tools.ffprobe.isEmpty()) {
        qCInfo(lcUi) << "video: ffprobe is missing; the size is unknown";
        co_return video;
    }
    const ProcessOutcome probe =
        co_await runProgram(tools.ffprobe, videoProbeArguments(target), std::chrono::seconds(30));
    // The anchors refuse any extra output, and five digits at most keep toInt() in range.
    // "1280x720" and a line end give 1280 and 720.
    static const QRegularExpression size(QStringLiteral("^\\s*([0-9]{1,5})x([0-9]{1,5})\\s*$"));
    const QRegularExpressionMatch m = size.match(QString::fromLatin1(probe.out));
    if (probe.exitCode == 0 && m.hasMatch()) {
        video.width = m.captured(1).toInt();
        video.height = m.captured(2).toInt();
    } else {
        qCInfo(lcUi).noquote() << "video: the size could not be read:" << lastLineOf(probe.err);
    }
    co_return video;
}

} // namespace quorvi
