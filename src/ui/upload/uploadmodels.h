#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

class QHttpMultiPart;

namespace quorvi {

// The answer of the current API's upload endpoints. Each field is the text
// form of whatever JSON value stands under its key; a missing key or null
// gives none.
struct UploadedFile {
    std::optional<QString> url;
    std::optional<QString> fileId;

    static UploadedFile fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const UploadedFile &) const = default;
};

// The query of the batch upload. The app always sends 0.
struct UploadBatchQuery {
    int fileType = 0;
    QUrlQuery toQuery() const;
};

// One file of a multipart upload: a local file, or bytes, sent under a file
// name (application/octet-stream).
struct UploadPart {
    QString fileName;
    QString filePath; // read when the request is sent
    QByteArray bytes; // sent when there is no file path

    // A part of a local file, named by the path's last segment.
    static UploadPart fromFile(const QString &path);
    static UploadPart fromBytes(QByteArray bytes, QString fileName);
    // True when the file can be read (bytes always can).
    bool isReadable() const;
};

// Progress of a request's body: bytes sent of the body's total.
using SendProgress = std::function<void(qint64 sent, qint64 total)>;

// The whole percent sent × 100 ÷ total, cut toward zero and kept within
// 0..100; none for a total of 0 or less (nothing to measure against).
std::optional<int> wholePercent(qint64 sent, qint64 total);

// A multipart/form-data body: the text fields first, then the file parts,
// each under its field name, with the given boundary. Files are opened as
// the body is made; the body owns them. A file that cannot be opened throws
// ApiError -1: nothing is sent in place of it.
QHttpMultiPart *buildMultipartBody(const QByteArray &boundary, const QList<QPair<QString, QString>> &fields,
                                   const QList<QPair<QString, UploadPart>> &files);
// A fresh random boundary.
QByteArray newMultipartBoundary();

} // namespace quorvi
