/*
 * Prepares pictures for upload, manages the chat cache folder and decides which video sources may
 * be played. compressImageForUpload runs the work on a pool thread: a file with a JPEG suffix is
 * read upright, reduced and encoded afresh, a PNG loses its metadata chunks, and other files are
 * copied. The results go into the chat cache under new names, and the source is left untouched.
 * playableVideoUrl accepts web addresses, files in that same cache and files the user picked.
 */
#include "mediafiles.h"

#include "applogger.h"
#include "mediaassetpicker.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

constexpr int kAttempts = 5;

bool isJpegPath(const QString &path)
{
    const QString s = QFileInfo(path).suffix().toLower();
    return s == QLatin1String("jpg") || s == QLatin1String("jpeg");
}

bool isPngPath(const QString &path)
{
    return QFileInfo(path).suffix().toLower() == QLatin1String("png");
}

// One attempt: read upright, scale within the bounds, write JPEG without
// any of the source's metadata.
bool recompressJpeg(const QString &source, const QString &target)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    const QImage read = reader.read();
    if (read.isNull()) {
        qCWarning(lcUi).noquote() << "compress: not a readable picture:" << reader.errorString();
        return false;
    }
    const QSize size = uploadTargetSize(read.size());
    // Both sides were reduced by the same factor, so ignoring the aspect ratio here only avoids a
    // second rounding. A picture that keeps its size is not resampled.
    const auto jpeg = encodeJpegWithoutMetadata(
        size == read.size() ? read : read.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), kUploadJpegQuality);
    if (!jpeg)
        return false;
    // QSaveFile puts the target in place only on commit, so a failed attempt leaves no
    // half-written file for the next one.
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && file.write(*jpeg) == jpeg->size() && file.commit();
}

bool copyFile(const QString &source, const QString &target)
{
    if (isPngPath(source)) {
        QFile in(source);
        if (in.open(QIODevice::ReadOnly)) {
            // Nothing comes back when the content is not a well-formed PNG, whatever its suffix,
            // and the plain copy below takes over. A failed write, by contrast, returns false and
            // does not fall back to that copy.
            if (const auto stripped = stripPngMetadata(in.readAll())) {
                QSaveFile out(target);
                return out.open(QIODevice::WriteOnly) && out.write(*stripped) == stripped->size() && out.commit();
            }
        }
        // Not a PNG after all: copied as it is.
    }
    return QFile::copy(source, target);
}

} // namespace

std::optional<QByteArray> encodeJpegWithoutMetadata(const QImage &image, int quality)
{
    if (image.isNull())
        return std::nullopt;
    // A fresh image carries none of the source's texts (comments, EXIF).
    QImage clean(image.size(), QImage::Format_RGB32);
    // The format has no transparency, so see-through parts of the source are drawn over white.
    clean.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter p(&clean);
        p.drawImage(0, 0, image);
    }
    // Drawing copies the colour values but not their colour space. Without it a wide-gamut picture
    // would be shown with the wrong colours.
    clean.setColorSpace(image.colorSpace());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(clean)) {
        qCWarning(lcUi).noquote() << "jpeg: the picture could not be encoded:" << writer.errorString();
        return std::nullopt;
    }
    return bytes;
}

QString getChatCacheDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString dir = QDir(base).filePath(QStringLiteral("chat_cache"));
    if (!QDir().mkpath(dir))
        qCWarning(lcUi) << "chat cache: the folder could not be made";
    // Limits the folder to its owner; set on each call, so it also applies to a folder that
    // already existed.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

QString chatCacheTargetFor(const QString &sourcePath)
{
    // The random prefix keeps two sources of the same name apart, while the original name and
    // suffix stay readable at the end.
    return QDir(getChatCacheDir())
        .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('_') + QFileInfo(sourcePath).fileName());
}

QSize uploadTargetSize(QSize upright)
{
    if (upright.isEmpty())
        return upright;
    // The smaller ratio wins, so neither side falls below its minimum, and the outer max prevents
    // enlarging. With ratios 3 and 2 both sides are divided by 2: the height lands on its minimum
    // and the width stays above.
    const double scale = std::max(1.0, std::min(double(upright.width()) / kUploadMinWidth,
                                                double(upright.height()) / kUploadMinHeight));
    // Rounding could bring a very thin picture to 0, so each side keeps at least one pixel.
    return QSize(std::max(1, int(std::lround(upright.width() / scale))),
                 std::max(1, int(std::lround(upright.height() / scale))));
}

std::optional<QString> compressImageForUploadNow(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcUi) << "compress: no such file:" << QFileInfo(path).fileName();
        return std::nullopt;
    }
    const QString target = chatCacheTargetFor(path);
    // The suffix alone decides, so a JPEG under another name is copied rather than encoded again.
    if (isJpegPath(path)) {
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            if (recompressJpeg(path, target))
                return target;
        }
        qCWarning(lcUi) << "compress: gave up on" << QFileInfo(path).fileName() << "after" << kAttempts << "attempts";
        return std::nullopt;
    }
    if (!copyFile(path, target)) {
        qCWarning(lcUi) << "compress: the file could not be copied:" << QFileInfo(path).fileName();
        return std::nullopt;
    }
    return target;
}

QCoro::Task<std::optional<QString>> compressImageForUpload(QString path)
{
    // The path is captured by value, so the worker does not depend on the coroutine's own
    // variable.
    QFuture<std::optional<QString>> work = QtConcurrent::run([path] { return compressImageForUploadNow(path); });
    std::optional<QString> result = co_await work;
    co_return result;
}

std::optional<QByteArray> stripPngMetadata(const QByteArray &png)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    static const QList<QByteArray> dropped{"eXIf", "tEXt", "zTXt", "iTXt", "tIME"};
    if (!png.startsWith(signature))
        return std::nullopt;
    QByteArray out = signature;
    qsizetype pos = signature.size();
    bool ended = false;
    while (!ended) {
        // A chunk takes at least 12 bytes: 4 for the length, 4 for the type and 4 for the
        // checksum.
        if (pos + 12 > png.size())
            return std::nullopt;
        const quint32 length = qFromBigEndian<quint32>(png.constData() + pos);
        const QByteArray type = png.mid(pos + 4, 4);
        // The length counts only the data, so an IHDR of 13 bytes takes 25 in the file.
        const qsizetype whole = 12 + qsizetype(length);
        // The format caps a length at 2^31 - 1. A larger one, or a chunk running past the end,
        // rejects the whole input rather than returning a part of it.
        if (length > 0x7fffffffu || pos + whole > png.size())
            return std::nullopt;
        // Kept chunks are copied with their checksums, so nothing has to be computed again.
        if (!dropped.contains(type))
            out += png.mid(pos, whole);
        // The loop ends only at IEND, which is itself copied; bytes after it are left out.
        ended = type == "IEND";
        pos += whole;
    }
    return out;
}

QUrl playableVideoUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed);
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return url;

    QString path;
    if (scheme == QLatin1String("file"))
        path = url.toLocalFile();
    else if (QDir::isAbsolutePath(trimmed))
        path = trimmed;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        qCWarning(lcUi) << "video: refused a source that is neither a web address nor a local file";
        return {};
    }
    // Resolves links and ".." first, so the checks below judge the file's real place.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString cache = QFileInfo(getChatCacheDir()).canonicalFilePath();
    // The added slash matters: without it a sibling such as "chat_cache2/a.mp4" would pass as part
    // of the cache. An empty cache path would otherwise match everything under the root.
    const bool ownCache = !cache.isEmpty() && canonical.startsWith(cache + QLatin1Char('/'));
    if (!ownCache && !wasPickedByUser(canonical)) {
        qCWarning(lcUi) << "video: refused a local file the user did not pick";
        return {};
    }
    // Returns the resolved path that was checked, not the text that came in.
    return QUrl::fromLocalFile(canonical);
}

} // namespace quorvi
