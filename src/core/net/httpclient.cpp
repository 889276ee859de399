/*
 * Sends HTTP requests as coroutines and ends each in a 2xx reply or a thrown error. The public
 * calls build an ApiRequest and hand it to send(), which runs the request hooks, awaits perform()
 * and then runs the reply or error hooks. perform() starts one Qt request, puts a ReplyWatch on it
 * for timeouts, size and redirects, and waits for it to finish. A failure travels as an
 * HttpFailure, whose neverReachedServer flag says whether the request is known to be unsent, until
 * describeNetworkError makes the error from it.
 */
#include "httpclient.h"

#include "applogger.h"
#include "jsonnumbers.h"
#include "redact.h"
#include "signalawait.h"
#include "silentrequest.h"
#include "translationtable.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>

#include <cstring>

namespace quorvi {

// ---- requests and replies -------------------------------------------------

void ApiRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    // The list taken over from RequestOptions may hold duplicates, so every entry of that name
    // goes first; after the append exactly one is left, at the end.
    headers.removeIf([&](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
    headers.append({name, value});
}

QByteArray ApiRequest::header(const QByteArray &name) const
{
    for (const auto &[k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    // An absent header and one with an empty value both read as empty here; hasHeader() tells them
    // apart.
    return {};
}

bool ApiRequest::hasHeader(const QByteArray &name) const
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

bool ApiRequest::isSilent() const
{
    return isSilentRequest(extra);
}

int ApiRequest::retryCount() const
{
    // A missing count or one that is not a number reads as 0, which is what QVariant::toInt()
    // gives.
    return extra.value(QLatin1String(kRetryCountExtra)).toInt();
}

std::optional<QJsonObject> HttpReply::jsonObject() const
{
    QJsonParseError err{};
    const QJsonDocument doc = parseExactJson(body, &err);
    // An empty body, broken JSON and a top-level array all come back as nullopt, so a caller
    // cannot tell them apart.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// ---- error texts ------------------------------------------------------------

namespace {

QString statusKey(int status)
{
    switch (status) {
    case 400: return QStringLiteral("api_400");
    case 401: return QStringLiteral("api_401");
    case 403: return QStringLiteral("api_403");
    case 404: return QStringLiteral("api_404");
    case 500: return QStringLiteral("api_500");
    case 502: return QStringLiteral("api_502");
    default: return QStringLiteral("api_badResponse");
    }
}

// The server's own msg wins over the text for the status: a 500 with {"msg":"busy"} shows "busy",
// one with no msg shows the api_500 text. A body that is not a JSON object, an empty one included,
// is ignored and leaves the status text.
std::shared_ptr<ApiError> describeBadResponse(const HttpFailure &f)
{
    const int status = f.status;
    QString envelopeMsg;
    int envelopeCode = 100000;
    QJsonParseError perr{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.body, &perr);
    if (perr.error == QJsonParseError::NoError && doc.isObject()) {
        const QJsonObject o = doc.object();
        const QJsonValue code = o.value(QStringLiteral("code"));
        const QJsonValue msg = o.value(QStringLiteral("msg"));
        // toInt() gives 0 for a fraction or a value outside int, so the comparison admits whole
        // int values only: 12 equals 12 and passes, 12.5 is compared with 0 and fails.
        const bool codeOk = code.isUndefined() || code.isNull()
            || (code.isDouble() && code.toDouble() == double(code.toInt()));
        const bool msgOk = msg.isUndefined() || msg.isNull() || msg.isString();
        // A field of the wrong type outranks the status: even a 401 becomes the plain
        // unreadable-reply ApiError, not an UnauthorizedError. The caller still fills in its
        // httpStatus.
        if (!codeOk || !msgOk)
            return std::make_shared<ApiError>(unreadableReplyError());
        if (code.isDouble())
            envelopeCode = code.toInt();
        envelopeMsg = msg.toString();
    }
    const QString text = envelopeMsg.isEmpty() ? translate(statusKey(status)) : envelopeMsg;
    std::shared_ptr<ApiError> err;
    // Both conditions must hold. A 401 whose envelope code is not a sign-out code stays a plain
    // ApiError with status 401.
    if (status == 401 && isSignOutCode(envelopeCode))
        err = std::make_shared<UnauthorizedError>(text);
    else
        err = std::make_shared<ApiError>(status, text);
    return err;
}

} // namespace

std::shared_ptr<ApiError> describeNetworkError(const HttpFailure &f)
{
    std::shared_ptr<ApiError> err;
    const auto network = [](const char *key) { return std::make_shared<NetworkError>(translate(QLatin1String(key))); };
    // There is no default branch, and err starts out null and is dereferenced after the switch, so
    // a new FailureKind needs its own case here.
    switch (f.kind) {
    case FailureKind::connectionTimeout: err = network("api_connectionTimeout"); break;
    case FailureKind::sendTimeout: err = network("api_sendTimeout"); break;
    case FailureKind::receiveTimeout: err = network("api_receiveTimeout"); break;
    case FailureKind::cancel: err = network("api_cancel"); break;
    case FailureKind::connectionError: err = network("api_connectionError"); break;
    case FailureKind::badResponse: err = describeBadResponse(f); break;
    case FailureKind::badCertificate:
    case FailureKind::unknown:
    case FailureKind::none:
        // Qt's error text is used as it stands when there is one; the translated text is the
        // fallback for an empty message.
        err = f.transportMessage.isEmpty() ? network("api_unknownNetwork") : std::make_shared<NetworkError>(f.transportMessage);
        break;
    }
    err->kind = f.kind;
    // -2 marks "no response" inside this layer; the error says the same with httpStatus 0.
    err->httpStatus = f.status == -2 ? 0 : f.status;
    err->url = f.url;
    // A rejected certificate ends the TLS handshake before any HTTP data is sent. kindOf() leaves
    // the flag false for that case, so it is added here.
    err->neverReachedServer = f.neverReachedServer || f.kind == FailureKind::badCertificate;
    return err;
}

// ---- interceptors -----------------------------------------------------------

Interceptor::~Interceptor() = default;

void Interceptor::onRequest(ApiRequest &) {}

void Interceptor::onResponse(const ApiRequest &, const HttpReply &) {}

QCoro::Task<std::optional<HttpReply>> Interceptor::onError(HttpClient &, const ApiRequest &, const HttpFailure &,
                                                           const ApiError &)
{
    // nullopt means "not recovered": send() asks the next interceptor and raises the error when
    // none is left.
    co_return std::nullopt;
}

// ---- the client ---------------------------------------------------------------

namespace {

// Watches one reply: the connect timeout runs until the connection carries
// the request (upload progress or request sent), the receive timeout from
// then on, restarted by every piece of the answer; the deadline and the size
// cap hold whatever the pieces do. A redirect is allowed on the request's
// own origin only.
class ReplyWatch : public QObject {
public:
    enum class Expired { none, connect, receive, deadline, tooLarge, redirectRefused };

    struct Limits {
        timing::Ms connectTimeout;
        timing::Ms receiveTimeout;
        timing::Ms deadline;
        qint64 maxReplyBytes;
    };

    ReplyWatch(QNetworkReply *reply, const Limits &limits, const QUrl &origin) : m_reply(reply), m_limits(limits)
    {
        m_connect.setSingleShot(true);
        m_receive.setSingleShot(true);
        m_deadline.setSingleShot(true);
        // Only the interval is set here. The first progress starts the timer, so a slow connection
        // does not use up the receive timeout.
        m_receive.setInterval(limits.receiveTimeout);
        connect(&m_connect, &AppTimer::timeout, this, [this] { expire(Expired::connect); });
        connect(&m_receive, &AppTimer::timeout, this, [this] { expire(Expired::receive); });
        connect(&m_deadline, &AppTimer::timeout, this, [this] { expire(Expired::deadline); });
        const auto progress = [this] {
            // abort() makes the reply emit signals too. Without this check a late one would start
            // the receive timer again after expire() had stopped it.
            if (m_expired != Expired::none)
                return;
            connected();
            m_receive.start();
        };
        // requestSent and the upload progress reaching its total come only
        // for a request with a body (see HttpClient).
        connect(reply, &QNetworkReply::uploadProgress, this, [this, progress](qint64 sent, qint64 total) {
            // For a body of 1000 bytes, 0 sent does nothing, 400 sent stops the connect timer, and
            // 1000 sent also starts the receive timer. While a long upload is still going out,
            // neither of the two cuts it off; the deadline does.
            if (sent == total)
                progress();
            else if (sent > 0)
                connected();
        });
        connect(reply, &QNetworkReply::requestSent, this, progress);
        connect(reply, &QNetworkReply::encrypted, this, [this] {
            if (m_expired == Expired::none)
                m_handshakeDone = true;
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, progress] {
            progress();
            const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
            // A declared length over the cap ends the call at the headers, before the body is
            // loaded. A length equal to the cap passes.
            if (length.isValid() && length.toLongLong() > m_limits.maxReplyBytes)
                expire(Expired::tooLarge);
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this, progress](qint64 received, qint64 total) {
            progress();
            // total is -1 when the server declares no length, so the count of bytes received has
            // to enforce the cap by itself.
            if (received > m_limits.maxReplyBytes || total > m_limits.maxReplyBytes)
                expire(Expired::tooLarge);
        });
        connect(reply, &QNetworkReply::redirected, this, [this, origin](const QUrl &to) {
            // origin is a copy of the URL first asked for, so every hop of a redirect chain is
            // compared with that and not with the hop before it.
            if (sameOrigin(to, origin)) {
                // Under UserVerifiedRedirectPolicy Qt follows a redirect only after this signal;
                // without it the reply would wait until a timer expired.
                Q_EMIT m_reply->redirectAllowed();
                return;
            }
            qCWarning(lcNet).noquote() << "redirect to another origin refused:" << to.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery);
            expire(Expired::redirectRefused);
        });
        m_connect.start(limits.connectTimeout);
        // The deadline starts together with the connect timeout and nothing restarts it, so it
        // also covers redirects and a slowly trickling body.
        m_deadline.start(limits.deadline);
    }

    Expired expired() const { return m_expired; }
    bool isConnected() const { return m_connected; }
    bool isHandshakeDone() const { return m_handshakeDone; }

    static bool sameOrigin(const QUrl &a, const QUrl &b)
    {
        const QString scheme = a.scheme().toLower();
        // Fills in a port the URL leaves out, so an https URL without a port and one with :443 are
        // the same origin. One default serves both URLs because differing schemes already fail the
        // comparison.
        const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
        return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
            && a.port(defaultPort) == b.port(defaultPort);
    }

private:
    void connected()
    {
        // Qt reports a bodyless request's "upload" as its reply ends, an
        // aborted one too; what counts is what was known at the expiry.
        if (m_expired != Expired::none)
            return;
        m_connected = true;
        m_connect.stop();
    }
    void expire(Expired which)
    {
        // The first expiry wins and later ones are ignored, so expired() keeps the original cause.
        // m_reply is null once the reply has been deleted.
        if (m_expired != Expired::none || !m_reply)
            return;
        // The cause is stored before abort(), because abort() emits finished at once and code that
        // runs from that signal may already ask for expired().
        m_expired = which;
        m_connect.stop();
        m_receive.stop();
        m_deadline.stop();
        m_reply->abort();
    }

    // The reply can be deleted with its manager while this watch still lives in the coroutine,
    // hence a guarded pointer.
    QPointer<QNetworkReply> m_reply;
    Limits m_limits;
    AppTimer m_connect;
    AppTimer m_receive;
    AppTimer m_deadline;
    Expired m_expired = Expired::none;
    bool m_connected = false;
    bool m_handshakeDone = false;
};

// The body of a sendOnce request: it can be read from the start until its
// first bytes went out, never again, so Qt's own resend after a closed
// connection fails (ContentReSendError) instead of repeating the request.
// A plain QIODevice: Qt reads a QBuffer's bytes directly and rewinds them itself.
class OneShotBody : public QIODevice {
public:
    // Unbuffered, so that m_at counts just what the reader took; QIODevice's own read-ahead would
    // move it further.
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    // By default Qt buffers a sequential upload device, and a resend could then be served from
    // that copy, past the check in seek().
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool seek(qint64 pos) override
    {
        // After 100 of 300 bytes were read, seek(0) fails while seek(100) still works. Before the
        // first read any position within the body is allowed.
        if (m_read && pos < m_at)
            return false; // what went out is not read again
        // The base class keeps a position of its own, which has to move along with m_at.
        if (pos < 0 || pos > m_bytes.size() || !QIODevice::seek(pos))
            return false;
        m_at = pos;
        return true;
    }
    bool reset() override { return seek(0); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, m_bytes.size() - m_at);
        // At the end of the body n is 0 and the read gives 0 bytes; -1 is left for a negative
        // maxSize.
        if (n <= 0)
            return n == 0 ? 0 : -1;
        std::memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        m_read = true;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
    bool m_read = false;
};

// connected matters for the two timeout errors only. neverReached is written on every call, so the
// caller need not preset it.
FailureKind kindOf(QNetworkReply::NetworkError e, bool connected, bool *neverReached)
{
    *neverReached = false;
    switch (e) {
    case QNetworkReply::OperationCanceledError: return FailureKind::cancel;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
        *neverReached = true;
        // Without an address or an accepted connection nothing can have been sent, so the flag is
        // set. The group below leaves it false, since a connection that closed may already have
        // carried the request.
        return FailureKind::connectionError;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError: // a sendOnce request's connection closed before the answer
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return FailureKind::connectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        *neverReached = !connected;
        return connected ? FailureKind::receiveTimeout : FailureKind::connectionTimeout;
    case QNetworkReply::SslHandshakeFailedError: return FailureKind::badCertificate;
    default: return FailureKind::unknown;
    }
}

QString joinedUrlText(const QUrl &base, const QString &path)
{
    QString b = base.toString(QUrl::FullyEncoded);
    // A base ending in "/api/" gives "/api/v1" for both "v1" and "/v1". QUrl::resolved() would
    // instead drop "/api" for the path "/v1".
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    if (path.isEmpty())
        return b;
    return path.startsWith(QLatin1Char('/')) ? b + path : b + QLatin1Char('/') + path;
}

} // namespace

HttpClient::HttpClient(HttpClientOptions options, std::vector<std::shared_ptr<Interceptor>> interceptors, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_interceptors(std::move(interceptors)),
      m_nam(new QNetworkAccessManager(this))
{
    // Direct connections only, whatever the system proxy says.
    m_nam->setProxy(QNetworkProxy::NoProxy);
    // Every redirect is looked at before it is followed (ReplyWatch).
    m_nam->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

HttpClient::~HttpClient() = default;

ApiRequest HttpClient::buildRequest(QByteArray method, const QString &path, RequestOptions options)
{
    ApiRequest r;
    r.method = std::move(method);
    r.path = path;
    r.headers = std::move(options.headers);
    r.extra = std::move(options.extra);
    r.uploadProgress = std::move(options.uploadProgress);
    r.sendOnce = options.sendOnce;
    // The scope may be closed by the time the request fails. Stored in extra, the silence stays
    // with the request, also when an interceptor sends it again.
    if (options.silent || SilentScope::isOpen())
        r.extra.insert(QLatin1String(kSilentErrorExtra), true);
    return r;
}

QUrl HttpClient::urlFor(const ApiRequest &request) const
{
    QUrl url(joinedUrlText(m_options.baseUrl, request.path), QUrl::TolerantMode);
    // An empty query leaves the URL alone, so one written into the path itself, as in
    // "list?page=2", is kept; a non-empty one replaces it.
    if (!request.query.isEmpty())
        url.setQuery(request.query);
    return url;
}

QCoro::Task<HttpReply> HttpClient::post(const QString &path, const QJsonValue &body, RequestOptions options)
{
    ApiRequest r = buildRequest("POST", path, std::move(options));
    // A null value, the default, leaves the body empty. sendOnce then has no effect in perform(),
    // which uses OneShotBody for a non-empty body only.
    if (body.isObject())
        r.body = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    else if (body.isArray())
        r.body = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    return send(std::move(r));
}

QCoro::Task<HttpReply> HttpClient::postForm(const QString &path, const QUrlQuery &fields, RequestOptions options)
{
    ApiRequest r = buildRequest("POST", path, std::move(options));
    // Form encoding: every reserved character percent-encoded, '+' included.
    QStringList pairs;
    // Fields are decoded fully and then encoded once, so text that was already encoded is not
    // encoded twice. The value "a+b c" goes out as "a%2Bb%20c".
    for (const auto &[k, v] : fields.queryItems(QUrl::FullyDecoded))
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(k)) + QLatin1Char('=')
                + QString::fromLatin1(QUrl::toPercentEncoding(v));
    r.body = pairs.join(QLatin1Char('&')).toLatin1();
    if (!r.hasHeader("Content-Type"))
        r.setHeader("Content-Type", "application/x-www-form-urlencoded");
    return send(std::move(r));
}

QCoro::Task<HttpReply> HttpClient::get(const QString &path, const QUrlQuery &query, RequestOptions options)
{
    ApiRequest r = buildRequest("GET", path, std::move(options));
    r.query = query;
    return send(std::move(r));
}

QCoro::Task<HttpReply> HttpClient::postMultipart(const QString &path, std::function<QHttpMultiPart *()> parts,
                                                 const QUrlQuery &query, RequestOptions options)
{
    ApiRequest r = buildRequest("POST", path, std::move(options));
    r.query = query;
    r.multipart = std::move(parts);
    return send(std::move(r));
}

QCoro::Task<HttpReply> HttpClient::send(ApiRequest request)
{
    // The hooks edit this call's own copy. A request that an interceptor passes to send() again
    // goes through them a second time, so a hook must give the right result when repeated, as
    // setHeader() does by replacing.
    for (const auto &i : m_interceptors)
        i->onRequest(request);
    auto interceptors = m_interceptors; // the chain stays alive across the await
    QPointer<HttpClient> self(this);

    // The answer reaches the caller even when the client went meanwhile.
    Outcome out = co_await perform(request); // unguarded: after it only locals and the held chain
    if (out.reply) {
        // A throw from a reply hook goes straight to the caller: the remaining reply hooks are
        // skipped and the error hooks are not asked.
        for (const auto &i : interceptors)
            i->onResponse(request, *out.reply);
        co_return std::move(*out.reply);
    }

    const std::shared_ptr<ApiError> err = describeNetworkError(out.failure);
    // onError() takes the client by reference, so once the client is gone the hooks are skipped
    // and the error is raised directly.
    if (self) {
        for (const auto &i : interceptors) {
            std::optional<HttpReply> recovered =
                co_await i->onError(*self, request, out.failure, *err); // unguarded: self is checked next
            // The first recovered reply ends the chain. The reply hooks are not run for it here;
            // one that came from send() has already passed them.
            if (recovered)
                co_return std::move(*recovered);
            if (!self)
                break;
        }
    }
    // err may point to a NetworkError or UnauthorizedError. A plain throw of *err would copy only
    // the ApiError part, and handlers for the derived types would miss it.
    err->raise();
}

QCoro::Task<HttpClient::Outcome> HttpClient::perform(const ApiRequest &request)
{
    const QUrl url = urlFor(request);
    QNetworkRequest nr(url);
    nr.setMaximumRedirectsAllowed(5);
    nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    nr.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // For a multipart body Qt writes the content type itself, because it has to name the boundary
    // between the parts.
    if (!request.multipart && !request.hasHeader("Content-Type"))
        nr.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto &[k, v] : request.headers)
        nr.setRawHeader(k, v);

    QNetworkReply *reply = nullptr;
    if (request.multipart) {
        QHttpMultiPart *parts = request.multipart();
        reply = m_nam->sendCustomRequest(nr, request.method, parts);
        // The parts must live as long as Qt reads from them, so the reply owns them and they are
        // deleted with it. The one-shot body below is handled alike.
        parts->setParent(reply);
    } else if (request.method == "GET") {
        reply = m_nam->get(nr);
    } else if (request.sendOnce && !request.body.isEmpty()) {
        auto *body = new OneShotBody(request.body);
        nr.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        reply = m_nam->sendCustomRequest(nr, request.method, body);
        body->setParent(reply);
    } else {
        // Qt can rewind a body passed as bytes, so on this path it may repeat the request by
        // itself after a closed connection.
        reply = m_nam->sendCustomRequest(nr, request.method, request.body);
    }
    // The reply is also the context object, so the callback is dropped with the reply; whatever it
    // captures must live until then.
    if (request.uploadProgress)
        connect(reply, &QNetworkReply::uploadProgress, reply, request.uploadProgress);

    // The name and the hook are copied because the client may be destroyed during the await; after
    // it no member may be touched.
    const QString name = m_options.name;
    const auto serverErrorHook = m_options.serverErrorHook;
    if constexpr (isDevelopmentBuild()) {
        qCDebug(lcNet).noquote() << name << request.method << url.toString(QUrl::RemoveQuery)
                                 << (request.multipart ? QStringLiteral("(multipart)") : redactedBody(request.body));
    }

    const timing::Ms deadline = request.multipart ? m_options.uploadDeadline : m_options.deadline;
    // Created before the first suspension, so no signal delivered by the event loop is missed. The
    // limits are copied, so a later setTimeouts() does not change a running request.
    ReplyWatch watch(reply, {m_options.connectTimeout, m_options.receiveTimeout, deadline, m_options.maxReplyBytes}, url);
    // Without a body Qt reports nothing of the request's sending (see the
    // class comment); over https an unfinished handshake still proves it unsent.
    const bool sendIsReported = request.multipart || !request.body.isEmpty();
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    Outcome out;
    // A reply deleted unfinished (its manager going with the client while
    // the request is in flight) ends the wait too: the request is cancelled.
    bool replyLeft = true;
    // A reply that has already finished will not emit finished again, and waiting for it would not
    // end.
    if (!reply->isFinished()) {
        replyLeft = co_await SignalOrEnd(reply, &QNetworkReply::finished); // unguarded: reads the reply and locals only
    }
    // The reply object no longer exists here, so this has to return before the lines that read it.
    // The failure keeps its defaults: status -2 and neverReachedServer false.
    if (!replyLeft) {
        out.failure.kind = FailureKind::cancel;
        out.failure.method = request.method;
        out.failure.url = url;
        co_return out;
    }

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : -2;
    const QByteArray body = reply->readAll();
    HeaderList headers;
    for (const auto &h : reply->rawHeaderPairs())
        headers.append(h);
    const QNetworkReply::NetworkError qtError = reply->error();
    const QString qtMessage = reply->errorString();
    const bool connected = watch.isConnected();
    // At a connect expiry, a POST with a body and no upload progress is known unsent. A GET counts
    // as unsent over https with no handshake seen, but not over plain http, where nothing proves
    // it.
    const bool knownUnsent = !connected && (sendIsReported || (secure && !watch.isHandshakeDone()));
    const ReplyWatch::Expired expired = watch.expired();
    // This code may be running from inside the reply's finished signal, so the reply must not be
    // deleted on the spot. What is needed from it has been copied above.
    reply->deleteLater();

    // The status alone is not enough: a 200 whose transfer broke off has a Qt error set and goes
    // to the failure branch.
    if (expired == ReplyWatch::Expired::none && status >= 200 && status <= 299 && qtError == QNetworkReply::NoError) {
        out.reply = HttpReply{status, headers, body, url};
    } else {
        HttpFailure &f = out.failure;
        f.method = request.method;
        f.url = url;
        f.body = body;
        f.status = status;
        if (expired == ReplyWatch::Expired::connect && knownUnsent) {
            f.kind = FailureKind::connectionTimeout;
            f.neverReachedServer = true;
            f.status = -2;
        } else if (expired == ReplyWatch::Expired::connect || expired == ReplyWatch::Expired::receive
                   || expired == ReplyWatch::Expired::deadline) {
            f.kind = FailureKind::receiveTimeout;
            // A status that had already arrived is dropped. When the headers said 200 and the body
            // then stalled, the error reports a timeout with httpStatus 0.
            f.status = -2;
        } else if (expired == ReplyWatch::Expired::tooLarge || expired == ReplyWatch::Expired::redirectRefused) {
            qCWarning(lcNet).noquote() << name << (expired == ReplyWatch::Expired::tooLarge ? "reply over the size cap;" : "redirect refused;")
                                       << "call ended:" << url.toString(QUrl::RemoveQuery);
            f.kind = FailureKind::badResponse;
            f.body.clear();
            // With the body empty and the status -2, describeBadResponse() finds no envelope and
            // no matching status, and so picks the api_badResponse text.
            f.status = -2;
        } else if (status != -2) {
            // Qt reports an error for statuses such as 404 as well, so the status is tested first;
            // kindOf() gets only failures that came without a response.
            f.kind = FailureKind::badResponse;
        } else {
            f.kind = kindOf(qtError, !knownUnsent, &f.neverReachedServer);
            f.transportMessage = qtMessage;
        }
        // Tests the status as received, not f.status, so a 503 whose body then timed out is still
        // reported. Each attempt that goes through perform() calls the hook anew.
        if (serverErrorHook && status >= 500 && status <= 599)
            serverErrorHook(request.method, url, status);
    }
    if constexpr (isDevelopmentBuild()) {
        qCDebug(lcNet).noquote() << name << status << url.toString(QUrl::RemoveQuery) << redactedBody(body);
    }
    co_return out;
}

} // namespace quorvi
