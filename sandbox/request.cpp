/*
 * Answers questions about a recorded request by deriving headers, body and credential from the
 * stored raw data on each call.
 */
#include "request.h"

#include <QJsonDocument>

namespace quorvi::sandbox {

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // When a name was sent twice, the first value wins.
    for (const auto &[k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QJsonObject RecordedRequest::json() const
{
    return QJsonDocument::fromJson(body).object();
}

QUrlQuery RecordedRequest::form() const
{
    // '+' stands for a blank in form bodies; QUrlQuery leaves it alone.
    QByteArray text = body;
    // Must run before percent-decoding, so that a plus sent as "%2B" does not become a blank.
    text.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(text));
}

QString RecordedRequest::accessToken() const
{
    const QByteArray auth = header("Authorization");
    const int blank = auth.indexOf(' ');
    // Another scheme than Bearer falls through to the "token" header.
    if (blank > 0 && auth.left(blank).compare("Bearer", Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(auth.mid(blank + 1));
    return QString::fromUtf8(header("token"));
}

} // namespace quorvi::sandbox
