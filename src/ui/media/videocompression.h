#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace quorvi {

// The programs that prepare videos for upload: ffmpeg (compression) and
// ffprobe (the result's size). Found on the PATH (scripts/setup installs
// them); an empty path means the program is missing.
struct VideoTools {
    QString ffmpeg;
    QString ffprobe;
};
VideoTools videoTools();
// Tests put other programs in their place; nothing goes back to the PATH's.
void setVideoToolsForTests(std::optional<VideoTools> tools);

// A path as one ffmpeg/ffprobe argument that names a local file and
// nothing else: absolute, behind the "file:" protocol, so that a name
// beginning with '-' is never read as an option and one like "concat:" or
// "http://" never as another protocol. Empty for an empty path.
QString ffmpegFileArgument(const QString &path);

// The demuxers an input may be read with: the containers of the videos a
// user picks (a file whose content is, say, a playlist is refused rather
// than followed to the files it names).
inline constexpr char kVideoInputFormats[] = "mov,mp4,m4a,3gp,3g2,mj2,avi,matroska,webm";

// The ffmpeg arguments that compress `input` into the MP4 `output`: H.264
// (longer side at most 1280, never enlarged, even sides), AAC, no metadata
// of the source (location, device), the index at the front for playback
// while downloading. Empty when either path is empty.
QStringList videoCompressArguments(const QString &input, const QString &output);
// The ffprobe arguments that print the first video stream's "WIDTHxHEIGHT".
QStringList videoProbeArguments(const QString &file);

struct PreparedVideo {
    QString path;   // the compressed MP4 in the chat cache
    int width = 0;  // 0 when the size could not be read
    int height = 0;
};

// Compresses a local video for upload into the chat cache (named like
// chatCacheTargetFor, with ".mp4"). Answers nothing, with a log line of
// why, when ffmpeg is missing, fails, runs longer than `timeout` or leaves
// no file; a size ffprobe cannot tell is 0.
QCoro::Task<std::optional<PreparedVideo>> compressVideoForUpload(
    QString path, std::chrono::milliseconds timeout = std::chrono::minutes(5));

} // namespace quorvi
