#include "jsonread.h"

#include "timehelpers.h"

#include <QJsonDocument>

#include <charconv>
#include <cmath>
#include <limits>

namespace quorvi {

namespace {

[[noreturn]] void wrongType(QStringView key, const char *expected)
{
    throw JsonReadError(key.toString().toStdString() + ": expected " + expected);
}

QString shortestNumberText(double d)
{
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.007199254740992e15)
        return QString::number(static_cast<qint64>(d));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, res.ptr - buf);
}

bool isPresent(const QJsonValue &v)
{
    return !v.isUndefined() && !v.isNull();
}

} // namespace

QString jsonValueText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: return shortestNumberText(v.toDouble());
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default: return {};
    }
}

std::optional<QString> jsonText(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!isPresent(v))
        return std::nullopt;
    return jsonValueText(v);
}

QString jsonRequiredString(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString())
        throw JsonReadError(key.toString().toStdString() + ": expected a text");
    return v.toString();
}

std::optional<int> jsonInt(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!isPresent(v))
        return std::nullopt;
    if (!v.isDouble())
        wrongType(key, "a number");
    const double d = std::trunc(v.toDouble());
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        wrongType(key, "a number in the int range");
    return static_cast<int>(d);
}

std::optional<bool> jsonBool(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!isPresent(v))
        return std::nullopt;
    if (!v.isBool())
        wrongType(key, "a bool");
    return v.toBool();
}

std::optional<Decimal> jsonDecimal(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!isPresent(v))
        return std::nullopt;
    auto d = Decimal::fromJson(v);
    if (!d)
        wrongType(key, "a decimal");
    return d;
}

std::optional<QJsonObject> jsonObject(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!isPresent(v))
        return std::nullopt;
    if (!v.isObject())
        wrongType(key, "an object");
    return v.toObject();
}

std::optional<QDateTime> jsonTimestamp(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!isPresent(v))
        return std::nullopt;
    return parseTimestamp(jsonValueText(v));
}

QJsonObject JsonReader<QJsonObject>::read(const QJsonValue &v)
{
    if (!v.isObject())
        throw JsonReadError("expected an object");
    return v.toObject();
}

QJsonArray JsonReader<QJsonArray>::read(const QJsonValue &v)
{
    if (!v.isArray())
        throw JsonReadError("expected a list");
    return v.toArray();
}

bool JsonReader<bool>::read(const QJsonValue &v)
{
    if (!v.isBool())
        throw JsonReadError("expected a bool");
    return v.toBool();
}

int JsonReader<int>::read(const QJsonValue &v)
{
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw JsonReadError("expected an int");
    return static_cast<int>(d);
}

qint64 JsonReader<qint64>::read(const QJsonValue &v)
{
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::trunc(d) || std::fabs(d) > 9.007199254740992e15)
        throw JsonReadError("expected an integer");
    return static_cast<qint64>(d);
}

double JsonReader<double>::read(const QJsonValue &v)
{
    if (!v.isDouble())
        throw JsonReadError("expected a number");
    return v.toDouble();
}

QString JsonReader<QString>::read(const QJsonValue &v)
{
    if (!v.isString())
        throw JsonReadError("expected a text");
    return v.toString();
}

Decimal JsonReader<Decimal>::read(const QJsonValue &v)
{
    auto d = Decimal::fromJson(v);
    if (!d)
        throw JsonReadError("expected a decimal");
    return *d;
}

QStringList JsonReader<QStringList>::read(const QJsonValue &v)
{
    if (!v.isArray())
        throw JsonReadError("expected a list");
    QStringList out;
    for (const QJsonValue &item : v.toArray())
        out.append(JsonReader<QString>::read(item));
    return out;
}

} // namespace quorvi
