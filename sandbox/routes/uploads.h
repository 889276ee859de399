#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi::sandbox {

struct RecordedRequest;

// One part of a multipart/form-data body.
struct FormPart {
    QString name;                 // the form field
    std::optional<QString> fileName; // set for a file part
    QByteArray contentType;
    QByteArray data;
};

// The parts of a multipart/form-data request, in order; empty when the
// request is none or its body cannot be read.
QList<FormPart> formParts(const RecordedRequest &request);

// The upload endpoints of one sandbox: what they stored and how they answer.
//
// Stored files are served back with GET /files/<fileId>/<file name>, the
// url every upload answers.
struct SandboxUploads {
    enum class Mode {
        normal,       // store and answer {url, fileId}
        businessError, // envelope code 500100 "upload failed" (legacy: success false)
        serverError,  // HTTP 500
        withoutUrl,   // answer {fileId} only
        withoutData,  // code 0, data null
    };
    Mode mode = Mode::normal;
    int delayMs = 0; // real milliseconds before each answer

    struct StoredFile {
        QString fileName;
        QByteArray contentType;
        QByteArray data;
        QString field;  // the form field it came in
        QString module; // the legacy upload's module
    };
    QHash<QString, StoredFile> files; // by fileId
    QList<QString> order;             // fileIds in arrival order
};

} // namespace quorvi::sandbox
