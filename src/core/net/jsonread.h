#pragma once

#include "decimal.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <stdexcept>

namespace quorvi {

// A reply value of the wrong JSON type or form. Envelope readers turn it
// into an ApiError with code -2.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Field readers for models. Absent and null fields read as none; a value of
// the wrong type throws JsonReadError naming the key. Replies are parsed
// with parseExactJson (jsonnumbers.h), so a number keeps its exact value
// however many digits it has; these readers take it as the number it is.
//
// - jsonText: the value's text form (a whole number as its exact digits, a
//   long number as its own text, any other number as its shortest
//   round-trip text, a bool as "true"/"false", an object or list as compact
//   JSON). Ids, whether sent as texts or numbers, are read with it.
// - jsonInt: any JSON number, a fraction cut toward zero.
// - jsonBool: a JSON bool.
// - jsonDecimal: the value's text parsed as an exact decimal (strings, and
//   numbers exactly: amounts are read with it).
// - jsonIdText: an id, sent as a text (taken as it is) or as a whole JSON
//   number (its exact digits, however large); a fraction, a bool, an object
//   or a list throws.
// - jsonTimestamp: a server time (parseTimestamp: 10 digits or fewer
//   = seconds, more = milliseconds); none when absent or unreadable.
std::optional<QString> jsonText(const QJsonObject &o, QStringView key);
std::optional<QString> jsonIdText(const QJsonObject &o, QStringView key);
std::optional<int> jsonInt(const QJsonObject &o, QStringView key);
std::optional<bool> jsonBool(const QJsonObject &o, QStringView key);
std::optional<Decimal> jsonDecimal(const QJsonObject &o, QStringView key);
std::optional<QJsonObject> jsonObject(const QJsonObject &o, QStringView key);
std::optional<QDateTime> jsonTimestamp(const QJsonObject &o, QStringView key);

// A key that must be present and a JSON string (the strict records of the
// legacy API); anything else, a number of any length included, throws
// JsonReadError naming the key.
QString jsonRequiredString(const QJsonObject &o, QStringView key);

// The text form of any JSON value (see jsonText).
QString jsonValueText(const QJsonValue &v);

// Writers: a missing value is left out.
template <typename T>
void putIfPresent(QJsonObject &o, const QString &key, const std::optional<T> &v)
{
    if (!v)
        return;
    if constexpr (std::same_as<T, Decimal>)
        o.insert(key, v->toString());
    else if constexpr (std::same_as<T, QDateTime>)
        o.insert(key, v->toMSecsSinceEpoch());
    else
        o.insert(key, *v);
}

template <typename T>
concept JsonModel = requires(const QJsonObject &o) {
    { T::fromJson(o) } -> std::same_as<T>;
};

// How an envelope's data is read as T. Models (T::fromJson) need an object;
// scalars must have exactly their JSON type (qint64: any whole number of
// its range, exactly; QString: a text, never a number); QList<T> reads a
// list item by item.
template <typename T>
struct JsonReader;

template <JsonModel T>
struct JsonReader<T> {
    static T read(const QJsonValue &v)
    {
        if (!v.isObject())
            throw JsonReadError("expected an object");
        return T::fromJson(v.toObject());
    }
};

template <>
struct JsonReader<QJsonValue> {
    static QJsonValue read(const QJsonValue &v) { return v; }
};
template <>
struct JsonReader<QJsonObject> {
    static QJsonObject read(const QJsonValue &v);
};
template <>
struct JsonReader<QJsonArray> {
    static QJsonArray read(const QJsonValue &v);
};
template <>
struct JsonReader<bool> {
    static bool read(const QJsonValue &v);
};
template <>
struct JsonReader<int> {
    static int read(const QJsonValue &v);
};
template <>
struct JsonReader<qint64> {
    static qint64 read(const QJsonValue &v);
};
template <>
struct JsonReader<double> {
    static double read(const QJsonValue &v);
};
template <>
struct JsonReader<QString> {
    static QString read(const QJsonValue &v);
};
template <>
struct JsonReader<Decimal> {
    static Decimal read(const QJsonValue &v);
};

template <typename T>
struct JsonReader<QList<T>> {
    static QList<T> read(const QJsonValue &v)
    {
        if (!v.isArray())
            throw JsonReadError("expected a list");
        QList<T> out;
        const QJsonArray a = v.toArray();
        out.reserve(a.size());
        for (const QJsonValue &item : a)
            out.append(JsonReader<T>::read(item));
        return out;
    }
};

template <>
struct JsonReader<QStringList> {
    static QStringList read(const QJsonValue &v);
};

template <typename T>
concept JsonReadable = requires(const QJsonValue &v) {
    { JsonReader<T>::read(v) } -> std::convertible_to<T>;
};

// A required or optional field of a model read with JsonReader<T>.
template <JsonReadable T>
std::optional<T> jsonField(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    try {
        return JsonReader<T>::read(v);
    } catch (const JsonReadError &e) {
        throw JsonReadError(key.toString().toStdString() + ": " + e.what());
    }
}

} // namespace quorvi
