#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// The folder "chat_cache" of the app's temporary files: voice recordings,
// media copies and prepared uploads. Created (owner-only) when missing.
// It lies in the user's own cache folder rather than the machine-wide
// /tmp, where other accounts could read the user's pictures.
QString getChatCacheDir();

// A new file name in the chat cache for a copy of `sourcePath`: a random
// UUID, "_" and the source's last path segment.
QString chatCacheTargetFor(const QString &sourcePath);

// The size bounds of compressImageForUpload: a picture is scaled down
// (never up) by the smaller of width / 1920 and height / 1080, so that it
// keeps at least one of them; the bounds apply to the picture as shown
// (after its stored orientation is applied).
inline constexpr int kUploadMinWidth = 1920;
inline constexpr int kUploadMinHeight = 1080;
inline constexpr int kUploadJpegQuality = 50;
QSize uploadTargetSize(QSize upright);

// Prepares a picked picture for upload in the chat cache
// (chatCacheTargetFor). A ".jpg" or ".jpeg" file (any letter case) is
// re-encoded as JPEG, quality 50, within the size bounds above, upright and
// without metadata (location, camera, comments); up to 5 attempts. Any
// other file is copied unchanged, but a PNG loses its metadata chunks
// (eXIf, tEXt, zTXt, iTXt, tIME) on the way. Answers the new file, or
// nothing when the picture cannot be read or written (callers skip it).
// The work runs off the UI thread.
QCoro::Task<std::optional<QString>> compressImageForUpload(QString path);

// The blocking form, for worker threads and tests.
std::optional<QString> compressImageForUploadNow(const QString &path);

// The picture as JPEG at the given quality, without any metadata of the
// image it came from (texts, comments); nothing when encoding fails.
std::optional<QByteArray> encodeJpegWithoutMetadata(const QImage &image, int quality);

// A PNG's bytes without its metadata chunks; nothing when the bytes are no
// well-formed PNG.
std::optional<QByteArray> stripPngMetadata(const QByteArray &png);

// What a video player may play for `text`: an http or https address, or a
// local file (a path or a file: address) that the user picked or that the
// app made in its chat cache. Anything else (a local path that merely
// arrived in a message, other schemes) answers an empty url.
QUrl playableVideoUrl(const QString &text);

} // namespace quorvi
