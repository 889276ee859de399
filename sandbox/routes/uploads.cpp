// The platform's upload endpoints: single files of the current API, the
// batch upload, and the legacy object-storage upload; and the stored files.
#include "uploads.h"

#include "sandbox.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace quorvi::sandbox {

namespace {

// Takes the boundary parameter with or without quotes, so boundary=abc and boundary="abc" both
// give abc. An empty result means there is none, and formParts then reads no parts at all.
QByteArray boundaryOf(const QByteArray &contentType)
{
    static const QRegularExpression re(QStringLiteral(R"re(boundary="?([^";]+)"?)re"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromLatin1(contentType));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// name="x" or filename="y" of a Content-Disposition header.
std::optional<QString> dispositionValue(const QByteArray &header, const char *key)
{
    // The parameter must stand at the start or after a semicolon, which keeps the key name from
    // matching inside filename=. A value of "" matches and gives an empty text, distinct from
    // nullopt for an absent parameter.
    const QRegularExpression re(QStringLiteral(R"re((?:^|;)\s*%1="([^"]*)")re").arg(QLatin1String(key)),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromUtf8(header));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

// Only the first blank line divides headers from content, so later blank lines stay in the data.
// Without one, the whole part is read as headers and the data is empty.
FormPart readPart(const QByteArray &raw)
{
    FormPart part;
    const qsizetype split = raw.indexOf("\r\n\r\n");
    const QByteArray head = split < 0 ? raw : raw.left(split);
    part.data = split < 0 ? QByteArray() : raw.mid(split + 4);
    for (const QByteArray &line : head.split('\n')) {
        // Splitting at \n leaves the \r on each line; trimming removes it.
        const QByteArray l = line.trimmed();
        const qsizetype colon = l.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = l.left(colon).trimmed().toLower();
        const QByteArray value = l.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
            part.name = dispositionValue(value, "name").value_or(QString());
            // Stays nullopt for a plain form field. fieldText and filesIn tell fields from files
            // by this alone.
            part.fileName = dispositionValue(value, "filename");
        } else if (name == "content-type") {
            part.contentType = value;
        }
    }
    return part;
}

// The first field of that name wins. A missing and an empty field both give an empty text, so
// callers can't tell them apart.
QString fieldText(const QList<FormPart> &parts, const QString &name)
{
    for (const FormPart &p : parts)
        if (p.name == name && !p.fileName)
            return QString::fromUtf8(p.data);
    return {};
}

// A part with an empty filename is skipped, as a form sends one when no file was chosen. Body
// order is kept.
QList<FormPart> filesIn(const QList<FormPart> &parts, const QString &field)
{
    QList<FormPart> out;
    for (const FormPart &p : parts)
        if (p.name == field && p.fileName && !p.fileName->isEmpty())
            out.append(p);
    return out;
}

// Dereferences part.fileName unchecked, so pass only parts that filesIn returned.
QJsonObject store(Sandbox &sb, const FormPart &part, const QString &module = {})
{
    auto &up = sb.state<SandboxUploads>();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    up.files.insert(id, {*part.fileName, part.contentType, part.data, part.name, module});
    up.order.append(id);
    // Both markers are filled in one pass, so an encoded name such as a%20b.png is not searched
    // for markers again. Encoding also keeps a slash in the name from adding a path segment, which
    // the {id}/{name} route would not match.
    const QString url = sb.url(QStringLiteral("/files/%1/%2").arg(id, QString::fromUtf8(QUrl::toPercentEncoding(*part.fileName)))).toString();
    QJsonObject o{{QStringLiteral("fileId"), id}};
    // In withoutUrl mode the file is stored all the same; only the key is left out of the answer.
    if (up.mode != SandboxUploads::Mode::withoutUrl)
        o.insert(QStringLiteral("url"), url);
    return o;
}

// The answer of the current API's uploads in the sandbox's mode; nullopt
// when the files are to be stored and answered normally.
std::optional<Reply> modeReply(const SandboxUploads &up)
{
    switch (up.mode) {
    case SandboxUploads::Mode::businessError:
        return Reply::businessError(500100, QStringLiteral("upload failed"));
    case SandboxUploads::Mode::serverError:
        return Reply::html(500);
    case SandboxUploads::Mode::withoutData:
        return Reply::ok(QJsonValue::Null);
    // Includes withoutUrl, which store handles itself.
    default:
        return std::nullopt;
    }
}

// Delays the answer only: by the time it is called, a file has already been stored.
Reply delayed(Sandbox &sb, Reply r)
{
    const int d = sb.state<SandboxUploads>().delayMs;
    return d > 0 ? r.after(d) : r;
}

Reply singleUpload(Sandbox &sb, const RecordedRequest &req)
{
    const auto &up = sb.state<SandboxUploads>();
    const QList<FormPart> files = filesIn(formParts(req), QStringLiteral("file"));
    // Checked before the mode, so a malformed form gets this 400 even when the mode is set to
    // fail.
    if (files.size() != 1)
        return delayed(sb, Reply::businessError(400, QStringLiteral("exactly one file part \"file\" expected")));
    if (auto r = modeReply(up))
        return delayed(sb, *r);
    return delayed(sb, Reply::ok(store(sb, files.first())));
}

} // namespace

// Walks from delimiter to delimiter. With boundary X, the body --X\r\nH\r\n\r\nab\r\n--X-- is
// entered at 0, the part starts at 5 and the next delimiter's line break is at 12, so readPart
// gets the 7 bytes between. The walk resumes at 14 and stops at the closing --.
QList<FormPart> formParts(const RecordedRequest &request)
{
    const QByteArray boundary = boundaryOf(request.header("Content-Type"));
    if (boundary.isEmpty())
        return {};
    const QByteArray delimiter = "--" + boundary;
    const QByteArray &body = request.body;
    QList<FormPart> parts;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        // The line break before a delimiter belongs to the delimiter, so it is searched for with
        // it and stays out of the part's data.
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        // Parts already read are dropped too, so callers see a cut-off body as a form without
        // files.
        if (next < 0)
            return {}; // cut off: not a complete body
        parts.append(readPart(body.mid(pos, next - pos)));
        // Skips the line break to land on the delimiter itself, where each round starts.
        pos = next + 2;
    }
    return parts;
}

QUORVI_SANDBOX_ROUTES(uploadRoutes)
{
    for (const char *kind : {"image", "video", "audio"})
        routes.post(appPath(QStringLiteral("/app-api/v1/public/upload-") + QLatin1String(kind)), singleUpload);

    routes.post(appPath(QStringLiteral("/app-api/v1/public/upload-batch")), [](Sandbox &sb, const RecordedRequest &req) {
        const auto &up = sb.state<SandboxUploads>();
        // Only the presence of fileType is checked; its value has no effect.
        if (!req.query.hasQueryItem(QStringLiteral("fileType")))
            return delayed(sb, Reply::businessError(400, QStringLiteral("query fileType missing")));
        const QList<FormPart> files = filesIn(formParts(req), QStringLiteral("files"));
        if (files.isEmpty())
            return delayed(sb, Reply::businessError(400, QStringLiteral("file parts \"files\" expected")));
        if (auto r = modeReply(up))
            return delayed(sb, *r);
        QJsonArray answers;
        // One answer per file, in the order the files were sent.
        for (const FormPart &f : files)
            answers.append(store(sb, f));
        return delayed(sb, Reply::ok(answers));
    });

    routes.post(appPath(QStringLiteral("/api/mob/common/oss/upload")), [](Sandbox &sb, const RecordedRequest &req) {
        const auto &up = sb.state<SandboxUploads>();
        const QList<FormPart> parts = formParts(req);
        const QList<FormPart> files = filesIn(parts, QStringLiteral("file"));
        const QString module = fieldText(parts, QStringLiteral("module"));
        if (files.size() != 1 || module.isEmpty())
            return delayed(sb, Reply::legacy(QJsonValue::Null, 400, QStringLiteral("module and file expected"), false));
        // modeReply is not used here because failures need the legacy envelope; withoutData is
        // answered as a failure as well.
        switch (up.mode) {
        case SandboxUploads::Mode::businessError:
        case SandboxUploads::Mode::withoutData:
            return delayed(sb, Reply::legacy(QJsonValue::Null, 500, QStringLiteral("upload failed"), false));
        case SandboxUploads::Mode::serverError:
            return delayed(sb, Reply::html(500));
        default:
            break;
        }
        // The legacy envelope's data is an object; its one key is the address.
        const QJsonObject stored = store(sb, files.first(), module);
        // In withoutUrl mode the looked-up value is undefined, which QJsonObject does not keep, so
        // data becomes an empty object.
        return delayed(sb, Reply::legacy(QJsonObject{{QStringLiteral("url"), stored.value(QStringLiteral("url"))}}));
    });

    // The file is found by id alone; the name in the path is not compared with the stored one.
    routes.get(QStringLiteral("/files/{id}/{name}"), [](Sandbox &sb, const RecordedRequest &req) {
        const auto &files = sb.state<SandboxUploads>().files;
        const auto it = files.constFind(req.params.value(QStringLiteral("id")));
        if (it == files.cend())
            return Reply::html(404);
        return Reply::raw(it->data, it->contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : it->contentType);
    });
}

} // namespace quorvi::sandbox
