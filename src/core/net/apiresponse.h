#pragma once

#include "apierror.h"
#include "jsonread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

// Envelope of the current API: {"code", "data", "msg"}. code 0 is success;
// a reply without "code" reads as 100000, without "msg" as "".
template <typename T>
struct ApiResponse {
    int code = 0;
    std::optional<T> data; // none when the reply carries null or no data
    QString msg;

    bool isSuccess() const { return code == 0; }
    QJsonObject toJson() const;
};

// Envelope of the legacy API: {"code", "data", "message", "success"}; all
// four are required. A data object with exactly one key is unwrapped to
// that key's value.
template <typename T>
struct LegacyApiResponse {
    int code = 0;
    std::optional<T> data;
    QString message;
    bool success = false;

    QJsonObject toJson() const;
};

// A legacy answer that the platform accepted: success true and code 200 or
// 0. Anything else is a refusal.
template <typename T>
bool isLegacySuccess(const LegacyApiResponse<T> &reply)
{
    return reply.success && (reply.code == 200 || reply.code == 0);
}

namespace detail {

// Logs an unreadable reply (development builds only, secrets masked) and
// throws ApiError -2.
[[noreturn]] void throwUnreadable(const QJsonObject &raw, const char *reason);

int envelopeCode(const QJsonObject &o);
QString envelopeMsg(const QJsonObject &o);
int legacyCode(const QJsonObject &o);
QString legacyMessage(const QJsonObject &o);
bool legacySuccess(const QJsonObject &o);

template <typename T>
QJsonValue toJsonValue(const T &v)
{
    if constexpr (requires { v.toJson(); })
        return v.toJson();
    else if constexpr (std::same_as<T, Decimal>)
        return v.toString();
    else if constexpr (requires { v.begin(); v.end(); } && !std::same_as<T, QString> && !std::convertible_to<T, QJsonValue>) {
        QJsonArray a;
        for (const auto &item : v)
            a.append(toJsonValue(item));
        return a;
    } else
        return QJsonValue(v);
}

template <typename F>
auto guarded(const QJsonObject &raw, F &&fn)
{
    try {
        return fn();
    } catch (const ApiError &) {
        throw;
    } catch (const std::exception &e) {
        throwUnreadable(raw, e.what());
    }
}

} // namespace detail

template <typename T>
QJsonObject ApiResponse<T>::toJson() const
{
    return QJsonObject{{QStringLiteral("code"), code},
                       {QStringLiteral("data"), data ? detail::toJsonValue(*data) : QJsonValue()},
                       {QStringLiteral("msg"), msg}};
}

template <typename T>
QJsonObject LegacyApiResponse<T>::toJson() const
{
    return QJsonObject{{QStringLiteral("code"), code},
                       {QStringLiteral("data"), data ? detail::toJsonValue(*data) : QJsonValue()},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("success"), success}};
}

// Reads a current-API envelope with T's reader (JsonReader<T>: a model's
// fromJson, a list, or a plain JSON type). An unreadable envelope (wrong
// types, data of the wrong form) throws ApiError -2 "api_unknownResponse".
template <JsonReadable T>
ApiResponse<T> parseApiResponse(const QJsonObject &json)
{
    return detail::guarded(json, [&] {
        ApiResponse<T> r;
        const QJsonValue data = json.value(QStringLiteral("data"));
        if (!data.isUndefined() && !data.isNull())
            r.data = JsonReader<T>::read(data);
        r.code = detail::envelopeCode(json);
        r.msg = detail::envelopeMsg(json);
        return r;
    });
}

// The same with an explicit reader of one JSON object (data must be an object).
template <typename T>
ApiResponse<T> parseApiResponse(const QJsonObject &json, const std::function<T(const QJsonObject &)> &factory)
{
    return detail::guarded(json, [&] {
        ApiResponse<T> r;
        const QJsonValue data = json.value(QStringLiteral("data"));
        if (!data.isUndefined() && !data.isNull()) {
            if (!data.isObject())
                throw JsonReadError("data: expected an object");
            r.data = factory(data.toObject());
        }
        r.code = detail::envelopeCode(json);
        r.msg = detail::envelopeMsg(json);
        return r;
    });
}

// Reads a legacy envelope. data must be an object: with exactly one key its
// value is read as T ({"list": [...]} gives the list); with none or several
// keys the whole object is read as T.
template <JsonReadable T>
LegacyApiResponse<T> parseLegacyApiResponse(const QJsonObject &json)
{
    return detail::guarded(json, [&] {
        LegacyApiResponse<T> r;
        const QJsonValue data = json.value(QStringLiteral("data"));
        if (!data.isObject())
            throw JsonReadError("data: expected an object");
        const QJsonObject obj = data.toObject();
        const QJsonValue inner = obj.size() == 1 ? obj.begin().value() : QJsonValue(obj);
        if (!inner.isNull())
            r.data = JsonReader<T>::read(inner);
        r.code = detail::legacyCode(json);
        r.message = detail::legacyMessage(json);
        r.success = detail::legacySuccess(json);
        return r;
    });
}

} // namespace quorvi
