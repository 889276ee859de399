/*
 * Reads values out of a parsed JSON tree as C++ types and throws JsonReadError when the type or
 * form does not fit. The functions that take a key answer none for an absent or null field, except
 * jsonRequiredString, which throws. The JsonReader specialisations take a bare value and have no
 * key to name; jsonField adds it to their message. A number arrives in one of two shapes, a JSON
 * double or a text that starts with kJsonNumberMark, so code that tests isDouble or isString alone
 * would misjudge the second.
 */
#include "jsonread.h"

#include "jsonnumbers.h"
#include "timehelpers.h"

#include <QJsonDocument>
#include <QVariant>

#include <cmath>
#include <limits>

namespace quorvi {

namespace {

// Being noreturn, it lets a reader such as jsonIdText end on this call without a return value.
[[noreturn]] void wrongType(QStringView key, const char *expected)
{
    throw JsonReadError(key.toString().toStdString() + ": expected " + expected);
}

// A marked number (see jsonnumbers.h) as its exact decimal; none for any
// other value and for a text beyond Decimal's bounds.
std::optional<Decimal> markedDecimal(const QJsonValue &v)
{
    const auto text = markedNumberText(v);
    return text ? Decimal::tryParse(QStringView(*text)) : std::nullopt;
}

// A text the server sent as a text (not a marked number); none for any
// other value. The value's text is made once (a record's reader calls this
// for each of its texts).
std::optional<QString> plainText(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    QString s = v.toString();
    if (!s.isEmpty() && s.front() == QChar(kJsonNumberMark))
        return std::nullopt;
    return s;
}

bool isPresent(const QJsonValue &v)
{
    return !v.isUndefined() && !v.isNull();
}

} // namespace

QString jsonValueText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String: {
        QString s = v.toString();
        if (!s.isEmpty() && s.front() == QChar(kJsonNumberMark))
            s.remove(0, 1); // a number's own text
        return s;
    }
    // The dereference holds because jsonNumberText has a text for every value of type Double.
    case QJsonValue::Double: return *jsonNumberText(v);
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // A marked number inside the object or list is written as a text with its mark still in front;
    // only a marked number at the top is stripped.
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    // Null and undefined give a null string, so callers that must tell absent from empty test
    // isPresent first, as jsonText does.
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

std::optional<QString> jsonIdText(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!isPresent(v))
        return std::nullopt;
    // An empty text is a valid id here and is returned as it is. A marked number, though a JSON
    // string, is not taken by plainText and goes on to the number branch.
    if (auto text = plainText(v))
        return text;
    if (isJsonNumber(v)) {
        // A fraction, or a number Decimal cannot take, falls through to the throw below.
        if (const auto whole = Decimal::fromJson(v); whole && whole->isInteger())
            return whole->toString();
    }
    wrongType(key, "an id (a text or a whole number)");
}

QString jsonRequiredString(const QJsonObject &o, QStringView key)
{
    // An absent key yields an undefined value, which is no string, so it throws like a wrong type.
    auto text = plainText(o.value(key));
    if (!text)
        throw JsonReadError(key.toString().toStdString() + ": expected a text");
    return *std::move(text);
}

std::optional<int> jsonInt(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!isPresent(v))
        return std::nullopt;
    // Must come before the isDouble test, which would refuse a marked number because its JSON type
    // is String.
    if (const auto marked = markedDecimal(v)) {
        const Decimal whole = marked->truncated(0);
        // The range is tested after the cut, so 2147483647.99999999999 reads as 2147483647, and
        // before the cast, which needs a value that fits.
        if (whole < Decimal(std::numeric_limits<int>::min()) || whole > Decimal(std::numeric_limits<int>::max()))
            wrongType(key, "a number in the int range");
        return static_cast<int>(whole.toInt64());
    }
    if (!v.isDouble())
        wrongType(key, "a number");
    const double d = std::trunc(v.toDouble());
    // Written as a negated "within range" so that a NaN, for which both comparisons are false, is
    // refused before the cast.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        wrongType(key, "a number in the int range");
    return static_cast<int>(d);
}

std::optional<bool> jsonBool(const QJsonObject &o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!isPresent(v))
        return std::nullopt;
    // Nothing is converted: 0, 1 and the text "true" all throw.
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
    // Works on the text form, so 1700000000 reads the same whether sent as a number or as a text.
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
    // A marked number is never a whole number of the int range.
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw JsonReadError("expected an int");
    return static_cast<int>(d);
}

qint64 JsonReader<qint64>::read(const QJsonValue &v)
{
    // The tree keeps every whole number of the int64 range written without
    // a point exactly; one written with a point or an exponent may be a
    // marked number.
    if (v.isDouble() && v.toVariant().typeId() == QMetaType::LongLong)
        return v.toInteger();
    // For example 1234567890123456789.0: its point keeps it from being stored as an integer, no
    // double holds it, and so it arrives marked and is read here digit for digit.
    if (const auto marked = markedDecimal(v)) {
        // The bounds are compared as Decimals, so the limits themselves are not rounded and
        // toInt64 gets a value that fits.
        if (!marked->isInteger() || *marked < Decimal(std::numeric_limits<qint64>::min())
            || *marked > Decimal(std::numeric_limits<qint64>::max()))
            throw JsonReadError("expected an integer");
        return marked->toInt64();
    }
    const double d = v.toDouble();
    // The limit is 2^53. Beyond it neighbouring whole numbers share a double, so the one that was
    // sent could no longer be told.
    if (!v.isDouble() || d != std::trunc(d) || std::fabs(d) > 9.007199254740992e15)
        throw JsonReadError("expected an integer");
    return static_cast<qint64>(d);
}

double JsonReader<double>::read(const QJsonValue &v)
{
    // A caller that asks for a double accepts the rounding that the mark otherwise prevents.
    if (const auto marked = markedDecimal(v))
        return marked->toDouble();
    if (!v.isDouble())
        throw JsonReadError("expected a number");
    return v.toDouble();
}

QString JsonReader<QString>::read(const QJsonValue &v)
{
    auto text = plainText(v);
    if (!text)
        throw JsonReadError("expected a text");
    return *std::move(text);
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
    // One item that is not a plain text, a number included, throws and discards the whole list, so
    // a partly read list is never returned.
    for (const QJsonValue &item : v.toArray())
        out.append(JsonReader<QString>::read(item));
    return out;
}

} // namespace quorvi
