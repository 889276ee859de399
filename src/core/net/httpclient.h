#pragma once

#include "apierror.h"
#include "timing.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHttpMultiPart;

namespace quorvi {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Per-call options of a request.
struct RequestOptions {
    HeaderList headers;    // set by the call; an interceptor's header of the same name wins
    QVariantMap extra;     // extra values travelling with the request ("silentError", "retryCount", ...)
    bool silent = false;   // no error toast for this request (also inside runSilently)
    // A request that must reach the server at most once (a money move, an
    // order): see ApiRequest::sendOnce.
    bool sendOnce = false;
    std::function<void(qint64 sent, qint64 total)> uploadProgress;
};

// One request on its way through a client and its interceptors.
struct ApiRequest {
    QByteArray method = "GET";
    QString path; // relative to the client's base URL
    QUrlQuery query;
    QByteArray body;
    // Uploads: builds the parts anew for every send (a retry sends them again).
    std::function<QHttpMultiPart *()> multipart;
    HeaderList headers;
    QVariantMap extra;
    std::function<void(qint64, qint64)> uploadProgress;
    // Qt sends a request again on its own, POST included, when the server
    // closes the connection before the first byte of its answer; the server
    // may have carried it out by then. A sendOnce request with a body is
    // never sent again that way: it fails as a lost connection
    // (connectionError), whose outcome is unknown (isOutcomeUnknown).
    bool sendOnce = false;

    // Sets a header, replacing one of the same name in any letter case.
    void setHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    bool isSilent() const;
    int retryCount() const;
};

// A reply with a status of 200 to 299.
struct HttpReply {
    int status = 0;
    HeaderList headers;
    QByteArray body;
    QUrl url;

    // The body when it is a JSON object, its numbers exact (parseExactJson).
    std::optional<QJsonObject> jsonObject() const;
};

// A request that failed on its way or came back with a status outside 200..299.
struct HttpFailure {
    FailureKind kind = FailureKind::unknown;
    int status = -2; // HTTP status; -2 without a response
    QByteArray body; // the response body, read also for a bad status
    QString transportMessage;
    // Connect timeout, refused connection, failed host lookup: nothing of the
    // request can have reached the server, so sending it again is safe.
    bool neverReachedServer = false;
    QByteArray method;
    QUrl url;
};

// The error a failure becomes, with its message for the user (Part of the
// HTTP layer's contract: every transport kind and status has its text).
std::shared_ptr<ApiError> describeNetworkError(const HttpFailure &failure);

class HttpClient;

// A link of a client's interceptor chain. Request hooks run in chain order
// before a request goes out, reply hooks in chain order for a 2xx reply (a
// throw fails the request), error hooks in chain order for a failure: one
// may answer a reply instead (a successful retry) or throw.
class Interceptor {
public:
    virtual ~Interceptor();
    virtual void onRequest(ApiRequest &request);
    virtual void onResponse(const ApiRequest &request, const HttpReply &reply);
    virtual QCoro::Task<std::optional<HttpReply>> onError(HttpClient &client, const ApiRequest &request,
                                                          const HttpFailure &failure, const ApiError &error);
};

struct HttpClientOptions {
    QString name; // for the log
    QUrl baseUrl;
    timing::Ms connectTimeout{10000};
    timing::Ms receiveTimeout{5000};
    // Called for every reply with a status of 500 to 599 (the crash
    // reporter's HTTP hook of the two API clients).
    std::function<void(const QByteArray &method, const QUrl &url, int status)> serverErrorHook;
    // However the answer trickles in, a request ends by this deadline (an
    // upload, which may carry a video, by the longer one).
    timing::Ms deadline{60000};
    timing::Ms uploadDeadline{600000};
    // A reply body beyond this size cuts the call off.
    qint64 maxReplyBytes = 16 * 1024 * 1024;
};

// An HTTP client over QNetworkAccessManager with a fixed base URL, JSON as
// the content type, separate connect and receive timeouts and an overall
// deadline on the app clock, a cap on the reply's size, no proxy, and an
// interceptor chain. A failure throws the ApiError that describeNetworkError
// makes of it (or the one an interceptor throws).
//
// Redirects (up to 5) are followed on the request's own origin only; one
// towards another origin fails the call as a bad response, so no credential
// header and no body ever goes to a host the call was not made for.
//
// The connect timeout runs until Qt reports the request written (upload
// progress or requestSent), the receive timeout from then on. Qt 6.4 reports
// nothing of the sending of a request without a body (not even with an
// empty body device), so for such a request the connect timeout runs until
// the answer. Its expiry counts as a connect timeout, which may be retried,
// only when the request is known unsent: over https, the TLS handshake never
// finished. Otherwise it may have reached the server, and it is a receive
// timeout.
class HttpClient : public QObject {
    Q_OBJECT
public:
    HttpClient(HttpClientOptions options, std::vector<std::shared_ptr<Interceptor>> interceptors,
               QObject *parent = nullptr);
    ~HttpClient() override;

    QString name() const { return m_options.name; }
    QUrl baseUrl() const { return m_options.baseUrl; }
    void setBaseUrl(const QUrl &url) { m_options.baseUrl = url; }
    timing::Ms connectTimeout() const { return m_options.connectTimeout; }
    timing::Ms receiveTimeout() const { return m_options.receiveTimeout; }

    // The waits of the requests sent from now on. Tests that are not about
    // the waits lengthen the app clients' ones, so that a loaded machine,
    // whose in-process sandbox answers only when the busy main thread gets
    // to it, does not run them out.
    struct Timeouts {
        timing::Ms connect;
        timing::Ms receive;
        timing::Ms deadline;
        timing::Ms uploadDeadline;
    };
    Timeouts timeouts() const
    {
        return {m_options.connectTimeout, m_options.receiveTimeout, m_options.deadline, m_options.uploadDeadline};
    }
    void setTimeouts(const Timeouts &t)
    {
        m_options.connectTimeout = t.connect;
        m_options.receiveTimeout = t.receive;
        m_options.deadline = t.deadline;
        m_options.uploadDeadline = t.uploadDeadline;
    }

    QCoro::Task<HttpReply> post(const QString &path, const QJsonValue &body = QJsonValue(), RequestOptions options = {});
    QCoro::Task<HttpReply> postForm(const QString &path, const QUrlQuery &fields, RequestOptions options = {});
    QCoro::Task<HttpReply> get(const QString &path, const QUrlQuery &query = {}, RequestOptions options = {});
    QCoro::Task<HttpReply> postMultipart(const QString &path, std::function<QHttpMultiPart *()> parts,
                                         const QUrlQuery &query = {}, RequestOptions options = {});

    // Runs a request through the chain (request hooks, transport, reply or
    // error hooks). Interceptors use it to send a request again.
    QCoro::Task<HttpReply> send(ApiRequest request);

    // The request as built from a call's options (silence captured here).
    static ApiRequest buildRequest(QByteArray method, const QString &path, RequestOptions options);
    QUrl urlFor(const ApiRequest &request) const;

    QNetworkAccessManager &network() { return *m_nam; }

private:
    struct Outcome {
        std::optional<HttpReply> reply;
        HttpFailure failure;
    };
    QCoro::Task<Outcome> perform(const ApiRequest &request);

    HttpClientOptions m_options;
    std::vector<std::shared_ptr<Interceptor>> m_interceptors;
    QNetworkAccessManager *m_nam;
};

} // namespace quorvi
