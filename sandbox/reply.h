#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace quorvi::sandbox {

// One answer of the sandbox: status, headers and body, optionally delayed,
// withheld or replaced by a dropped connection. Routes build them from the
// platform's two envelopes; tests build them to script faults.
struct Reply {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;            // real milliseconds before the answer is written
    bool withhold = false;      // never answer; the client gives up on its own
    bool held = false;          // answered when the test says so (Sandbox::releaseHeld)
    bool dropConnection = false; // close the connection without an answer

    // {"code": 0, "data": data, "msg": "success"}
    static Reply ok(const QJsonValue &data = QJsonValue());
    // {"code": code, "data": data, "msg": msg}; msg left out when absent.
    static Reply envelope(int code, const QJsonValue &data, std::optional<QString> msg, int status = 200);
    // A business error: {"code": code, "data": null, "msg": msg}; msg left out when absent.
    static Reply businessError(int code, std::optional<QString> msg = std::nullopt, int status = 200);
    // The legacy envelope {"code", "data", "message", "success"}.
    static Reply legacy(const QJsonValue &data, int code = 200, const QString &message = QStringLiteral("success"),
                        bool success = true);
    static Reply json(const QJsonValue &value, int status = 200);
    static Reply html(int status, const QByteArray &page = {});
    static Reply raw(const QByteArray &body, const QByteArray &contentType, int status = 200);
    // A JSON object cut off in the middle.
    static Reply malformedJson(int status = 200);
    static Reply empty(int status = 200);
    static Reply noAnswer();
    static Reply dropped();

    Reply &after(int realDelayMs)
    {
        delayMs = realDelayMs;
        return *this;
    }
    // Kept back until the test releases it: "late" as an order of events,
    // which a loaded machine keeps, not as a real delay, which it does not.
    Reply &heldBack()
    {
        held = true;
        return *this;
    }
    Reply &withHeader(const QByteArray &name, const QByteArray &value)
    {
        headers.append({name, value});
        return *this;
    }
};

} // namespace quorvi::sandbox
