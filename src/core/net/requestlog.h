#pragma once

#include "httpclient.h"

#include <QString>

#include <functional>

namespace quorvi {

// The developer log of finished API requests: while a sink is installed and
// switched on, every request a client finishes (answered, refused or
// failed) gives one line: method, path without its query, HTTP status
// ("-" without a response), envelope code ("-" when the body has none) and
// milliseconds. Never a header, a body or a query value, so no token or
// password reaches the log. The developer settings install the sink.
class RequestLogInterceptor : public Interceptor {
public:
    void onRequest(ApiRequest &request) override;
    void onResponse(const ApiRequest &request, const HttpReply &reply) override;
    QCoro::Task<std::optional<HttpReply>> onError(HttpClient &client, const ApiRequest &request,
                                                  const HttpFailure &failure, const ApiError &error) override;
};

// Where the lines go; an empty sink (the default) logs nothing.
void setRequestLogSink(std::function<void(const QString &line)> sink);
// Switches the lines on or off (the developer setting "debug.showLogger").
void setRequestLogEnabled(bool enabled);
bool isRequestLogEnabled();

// One line of the log (tests and the interceptor).
QString requestLogLine(const QByteArray &method, const QUrl &url, int status, const QByteArray &body, qint64 ms);

} // namespace quorvi
