/*
 * Writes one log line for each finished request while logging is on. onRequest stamps the start
 * time into the request's extra values; onResponse and onError both go through log, which works
 * out the duration, formats the line and passes it to the sink. The sink and the switch live in
 * one shared state and can be set in either order, since both are checked at each use.
 */
#include "requestlog.h"

#include "timing.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvi {

namespace {

constexpr char kStartedExtra[] = "requestLogStartedMs";

struct LogState {
    std::function<void(const QString &)> sink;
    bool enabled = false;
};

LogState &state()
{
    static LogState s;
    return s;
}

bool logging()
{
    return state().enabled && state().sink;
}

qint64 elapsedMs(const ApiRequest &request)
{
    const QVariant started = request.extra.value(QLatin1String(kStartedExtra));
    // -1 marks a request without a start stamp, such as one sent before logging was switched on;
    // requestLogLine prints it as "-".
    return started.isValid() ? timing::nowMs() - started.toLongLong() : -1;
}

void log(const ApiRequest &request, const QUrl &url, int status, const QByteArray &body)
{
    if (logging())
        state().sink(requestLogLine(request.method, url, status, body, elapsedMs(request)));
}

} // namespace

void setRequestLogSink(std::function<void(const QString &line)> sink)
{
    state().sink = std::move(sink);
}

void setRequestLogEnabled(bool enabled)
{
    state().enabled = enabled;
}

bool isRequestLogEnabled()
{
    return state().enabled;
}

QString requestLogLine(const QByteArray &method, const QUrl &url, int status, const QByteArray &body, qint64 ms)
{
    // The envelope code only: the body itself never goes into the line.
    QString code = QStringLiteral("-");
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject()) {
        const QJsonValue c = doc.object().value(QStringLiteral("code"));
        // Only a numeric code is shown; a text code leaves the "-" in place.
        if (c.isDouble())
            code = QString::number(c.toInteger());
    }
    // Passing the texts to a single arg call replaces the markers in one pass, so a "%1" inside
    // the path is not taken for a marker. A typical line is "GET /news/list 200 code 0 35 ms".
    return QStringLiteral("%1 %2 %3 code %4 %5 ms")
        .arg(QString::fromLatin1(method), url.path(), status > 0 ? QString::number(status) : QStringLiteral("-"), code,
             ms >= 0 ? QString::number(ms) : QStringLiteral("-"));
}

void RequestLogInterceptor::onRequest(ApiRequest &request)
{
    if (logging())
        request.extra.insert(QLatin1String(kStartedExtra), timing::nowMs());
}

void RequestLogInterceptor::onResponse(const ApiRequest &request, const HttpReply &reply)
{
    log(request, reply.url, reply.status, reply.body);
}

QCoro::Task<std::optional<HttpReply>> RequestLogInterceptor::onError(HttpClient &, const ApiRequest &request,
                                                                     const HttpFailure &failure, const ApiError &)
{
    log(request, failure.url, failure.status, failure.body);
    // Only observes the failure: it returns no reply of its own.
    co_return std::nullopt;
}

} // namespace quorvi
