#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace quorvi::sandbox {

// One request as the sandbox received it, kept for tests to assert on.
struct RecordedRequest {
    QString method; // "GET", "POST", ...
    QString path;   // without the query, percent-decoded
    QString encodedPath; // the path as sent, its percent-encoding kept
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers; // as sent, in order
    QByteArray body;
    QHash<QString, QString> params; // "{name}" segments of the matched route

    // Header value by case-insensitive name; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // The body as a JSON object (empty when it is none).
    QJsonObject json() const;
    // The body as form fields (application/x-www-form-urlencoded).
    QUrlQuery form() const;
    // The bearer credential of "Authorization", or the legacy "token" header.
    QString accessToken() const;
};

} // namespace quorvi::sandbox
