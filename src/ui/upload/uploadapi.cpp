// The upload endpoints of the current and the legacy API.
#include "uploadapi.h"

#include "applogger.h"

#include <QHttpMultiPart>

namespace quorvi {

namespace {

const QString kUploadImage = QStringLiteral("/app-api/v1/public/upload-image");
const QString kUploadVideo = QStringLiteral("/app-api/v1/public/upload-video");
const QString kUploadAudio = QStringLiteral("/app-api/v1/public/upload-audio");
const QString kUploadBatch = QStringLiteral("/app-api/v1/public/upload-batch");
const QString kUploadLegacy = QStringLiteral("/api/mob/common/oss/upload");

// Checks the parts before anything is sent: if the third of five files is unreadable, none goes
// out. It stops at the first failure. In-memory parts pass, as isReadable() is true for them.
void requireReadable(const QList<UploadPart> &parts)
{
    for (const UploadPart &p : parts) {
        if (!p.isReadable()) {
            qCWarning(lcUi) << "upload: the file cannot be read:" << p.fileName;
            throw ApiError(-1, QStringLiteral("file not readable: ") + p.fileName);
        }
    }
}

// A multipart POST on ApiClient: the content type names the form and the
// body's boundary.
QCoro::Task<HttpReply> postForm(QString path, QList<QPair<QString, UploadPart>> files, QUrlQuery query,
                                SendProgress progress)
{
    QList<UploadPart> parts;
    for (const auto &f : files)
        parts << f.second;
    requireReadable(parts);
    // Made once and used for both the header and the body. If the two differed, the server could
    // not split the form.
    const QByteArray boundary = newMultipartBoundary();
    RequestOptions options;
    options.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("multipart/form-data; boundary=") + boundary});
    options.uploadProgress = std::move(progress);
    // A factory rather than a finished body: each call opens the files anew, which a repeated send
    // needs because a body's devices are read to their end. It holds its own copies of the
    // boundary and the files, so it does not depend on this coroutine's locals.
    std::function<QHttpMultiPart *()> body = [boundary, files] { return buildMultipartBody(boundary, {}, files); };
    // GCC 12 destroys temporaries of a co_await expression twice: the call
    // is made first and only the task is awaited.
    QCoro::Task<HttpReply> sending = ApiClient::instance().postMultipart(path, std::move(body), query, std::move(options));
    HttpReply reply = co_await std::move(sending);
    co_return reply;
}

// Sends one part under the form field "file" and parses the reply. The parameters are taken by
// value because a coroutine can outlive the caller's arguments once it suspends. Errors thrown in
// postForm(), such as an unreadable file, reach whoever awaits this task.
QCoro::Task<ApiResponse<UploadedFile>> uploadSingle(QString path, UploadPart part, SendProgress progress)
{
    QList<QPair<QString, UploadPart>> files;
    files.append({QStringLiteral("file"), std::move(part)});
    // The call and the await are separate statements for the same reason as in postForm().
    QCoro::Task<HttpReply> sending = postForm(std::move(path), std::move(files), QUrlQuery(), std::move(progress));
    const HttpReply reply = co_await std::move(sending);
    co_return parseApiResponse<UploadedFile>(detail::replyObject(reply));
}

} // namespace

// Not a coroutine itself: it hands on the task of uploadSingle(), so the provider reference is not
// held across a suspension. The video and audio variants differ only in their path.
QCoro::Task<ApiResponse<UploadedFile>> uploadImageFile(const ApiProvider &, UploadPart part, SendProgress onSendProgress)
{
    return uploadSingle(kUploadImage, std::move(part), std::move(onSendProgress));
}

QCoro::Task<ApiResponse<UploadedFile>> uploadVideoFile(const ApiProvider &, UploadPart part, SendProgress onSendProgress)
{
    return uploadSingle(kUploadVideo, std::move(part), std::move(onSendProgress));
}

QCoro::Task<ApiResponse<UploadedFile>> uploadAudioFile(const ApiProvider &, UploadPart part, SendProgress onSendProgress)
{
    return uploadSingle(kUploadAudio, std::move(part), std::move(onSendProgress));
}

QCoro::Task<ApiResponse<QList<UploadedFile>>> uploadFilesBatch(const ApiProvider &, QList<UploadPart> parts,
                                                               SendProgress onSendProgress, UploadBatchQuery query)
{
    QList<QPair<QString, UploadPart>> files;
    // Every part goes under the same field name "files", in list order. The parts are moved out of
    // this function's own list, so the caller's copy is untouched.
    for (UploadPart &p : parts)
        files.append({QStringLiteral("files"), std::move(p)});
    // The batch options travel in the URL's query, not as form fields.
    QCoro::Task<HttpReply> sending = postForm(kUploadBatch, std::move(files), query.toQuery(), std::move(onSendProgress));
    const HttpReply reply = co_await std::move(sending);
    co_return parseApiResponse<QList<UploadedFile>>(detail::replyObject(reply));
}

QCoro::Task<LegacyApiResponse<QString>> uploadFileLegacy(const LegacyApiProvider &api, QString fileName, QString module,
                                                         QString filePath)
{
    UploadPart part = UploadPart::fromFile(filePath);
    // fromFile() names the part after the path, and the given name then replaces that:
    // "/tmp/a1.tmp" with the name "photo.png" is read from the first and sent as the second.
    part.fileName = std::move(fileName);
    return uploadPartLegacy(api, std::move(module), std::move(part));
}

QCoro::Task<LegacyApiResponse<QString>> uploadPartLegacy(const LegacyApiProvider &, QString module, UploadPart part)
{
    // Repeats the steps of postForm() because this request goes through LegacyApiClient and
    // carries a text field. The check again comes before the body exists, so an unreadable file
    // fails without a request.
    requireReadable({part});
    const QByteArray boundary = newMultipartBoundary();
    // The body builder writes text fields before files, so "module" precedes the file in the form.
    const QList<QPair<QString, QString>> fields{{QStringLiteral("module"), module}};
    const QList<QPair<QString, UploadPart>> files{{QStringLiteral("file"), part}};
    std::function<QHttpMultiPart *()> body = [boundary, fields, files] { return buildMultipartBody(boundary, fields, files); };
    QCoro::Task<HttpReply> sending = LegacyApiClient::instance().postMultipart(kUploadLegacy, std::move(body));
    const HttpReply reply = co_await std::move(sending);
    co_return parseLegacyApiResponse<QString>(detail::replyObject(reply));
}

} // namespace quorvi
