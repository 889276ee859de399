/*
 * Builds what the upload calls send and reads what they get back: parts from a path or from bytes,
 * the multipart body, the batch query and the JSON of an uploaded file. An empty filePath marks a
 * part as in-memory data, and both isReadable() and buildMultipartBody() decide by that field.
 * Files are opened only when a body is built, so a part that passed isReadable() can still fail
 * there.
 */
#include "uploadmodels.h"

#include "apierror.h"
#include "applogger.h"
#include "jsonread.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// A file name inside a quoted header parameter.
QByteArray quoted(const QString &text)
{
    QByteArray out = text.toUtf8();
    // Backslashes are doubled first; done later, that would also double those added before quotes.
    // A name such as a"b\c becomes "a\"b\\c". Line breaks turn into spaces because they would end
    // the header line.
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + out + '"';
}

} // namespace

UploadedFile UploadedFile::fromJson(const QJsonObject &o)
{
    return UploadedFile{jsonText(o, u"url"), jsonText(o, u"fileId")};
}

QJsonObject UploadedFile::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("url"), url);
    putIfPresent(o, QStringLiteral("fileId"), fileId);
    return o;
}

QUrlQuery UploadBatchQuery::toQuery() const
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("fileType"), QString::number(fileType));
    return q;
}

UploadPart UploadPart::fromFile(const QString &path)
{
    return UploadPart{QFileInfo(path).fileName(), path, {}};
}

UploadPart UploadPart::fromBytes(QByteArray bytes, QString fileName)
{
    return UploadPart{std::move(fileName), {}, std::move(bytes)};
}

bool UploadPart::isReadable() const
{
    if (filePath.isEmpty())
        return true;
    const QFileInfo info(filePath);
    // isFile() rules out directories, which can be readable too.
    return info.isFile() && info.isReadable();
}

std::optional<int> wholePercent(qint64 sent, qint64 total)
{
    // A total of zero or less gives no percentage, which also avoids dividing by zero.
    if (total <= 0)
        return std::nullopt;
    // Cut rather than rounded, so 999 of 1000 gives 99 and 100 is not shown early. Dividing as
    // double keeps sent * 100 from overflowing, and the clamp holds sent > total at 100.
    const double percent = std::trunc(double(sent) * 100.0 / double(total));
    return int(std::clamp(percent, 0.0, 100.0));
}

QByteArray newMultipartBoundary()
{
    // Id128 is 32 hex digits without braces or hyphens, so the boundary has 39 characters, within
    // the limit of 70.
    return "quorvi-" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

// The caller owns the returned body. Throws ApiError -1 if a file cannot be opened.
QHttpMultiPart *buildMultipartBody(const QByteArray &boundary, const QList<QPair<QString, QString>> &fields,
                                   const QList<QPair<QString, UploadPart>> &files)
{
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Replaces the boundary Qt generates, so that the body matches a header the caller wrote
    // beforehand.
    body->setBoundary(boundary);
    for (const auto &[name, value] : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(name));
        part.setBody(value.toUtf8());
        body->append(part);
    }
    for (const auto &[name, file] : files) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(name) + "; filename=" + quoted(file.fileName));
        part.setRawHeader("Content-Type", "application/octet-stream");
        if (file.filePath.isEmpty()) {
            part.setBody(file.bytes);
        } else {
            // setBodyDevice() takes no ownership and the file must stay open while it is sent. As
            // a child of the body it lives exactly long enough, and deleting the body on failure
            // also frees files opened earlier.
            auto *device = new QFile(file.filePath, body);
            if (!device->open(QIODevice::ReadOnly)) {
                // Gone or unreadable since it was picked (a retry builds the
                // parts again): the call fails, no empty part goes out.
                delete body;
                qCWarning(lcUi) << "upload: the file cannot be opened:" << file.fileName;
                throw ApiError(-1, QStringLiteral("file not readable: ") + file.fileName);
            }
            part.setBodyDevice(device);
        }
        body->append(part);
    }
    return body;
}

} // namespace quorvi
