/*
 * Parses JSON so that numbers a double would alter survive as marked texts, and gives their digits
 * back to readers. parseExactJson walks the raw bytes once, tells strings from numbers, and
 * rewrites the numbers that treeKeepsExactly refuses before QJsonDocument sees the text.
 * markedNumberText undoes the marking, and isJsonNumber and jsonNumberText build on it to treat
 * marked and plain numbers alike. Malformed input is not judged here but left for the Qt parser to
 * report.
 */
#include "jsonnumbers.h"

#include "decimal.h"

#include <QVariant>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace quorvi {

namespace {

bool isDigitByte(char c)
{
    return c >= '0' && c <= '9';
}

// Only finds where a number token ends, without regard to order: "1-2" is taken as one token,
// which isWellFormedNumber then refuses.
bool isNumberByte(char c)
{
    return isDigitByte(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether the bytes are exactly one JSON number: -?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?
bool isWellFormedNumber(std::string_view t)
{
    std::size_t i = 0;
    // Moves i past a run of digits and answers its length; 0 means that a required digit is
    // missing.
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && isDigitByte(t[i]))
            ++i;
        return i - from;
    };
    if (i < t.size() && t[i] == '-')
        ++i;
    // A leading 0 is the whole integer part, so "01" stops before the 1 and fails the length test
    // at the end.
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (digits() == 0)
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == t.size();
}

// Whether the JSON tree keeps this well-formed number exactly: a whole
// number of the int64 range (kept as an integer), or a number whose double
// is the same value. A number Decimal cannot read either (beyond its
// bounds) is left to the tree as before.
bool treeKeepsExactly(std::string_view t)
{
    const char *begin = t.data();
    const char *end = begin + t.size();
    const std::size_t mantissaEnd = t.find_first_of("eE");
    if (t.find('.') == std::string_view::npos && mantissaEnd == std::string_view::npos) {
        std::int64_t whole = 0;
        const auto res = std::from_chars(begin, end, whole);
        // A whole number past int64, such as 9223372036854775808, fails here and goes on to the
        // Decimal comparison.
        if (res.ec == std::errc() && res.ptr == end)
            return true;
    } else {
        // Up to 15 significant digits at a modest exponent: the double
        // nearest to such a decimal gives it back exactly.
        int significant = 0;
        // Leading zeros do not count: 0.00120 has three significant digits. The exponent's digits
        // are left out.
        for (std::size_t i = 0; i < std::min(mantissaEnd, t.size()); ++i) {
            if (isDigitByte(t[i]) && (significant > 0 || t[i] != '0'))
                ++significant;
        }
        int exponent = 0;
        bool modest = true;
        if (mantissaEnd != std::string_view::npos) {
            const char *p = begin + mantissaEnd + 1;
            // from_chars takes a minus sign but no plus. Reading *p is within bounds because a
            // well-formed number has a digit after its "e".
            if (*p == '+')
                ++p;
            const auto res = std::from_chars(p, end, exponent);
            modest = res.ec == std::errc() && exponent > -280 && exponent < 280;
        }
        if (significant <= 15 && modest)
            return true;
    }
    const auto exact = Decimal::tryParse(t);
    if (!exact)
        return true;
    double d = 0;
    const auto res = std::from_chars(begin, end, d);
    if (res.ec != std::errc() || !std::isfinite(d))
        return false;
    // 1234567890123456.78 has 18 significant digits and so comes this far. Doubles of that size
    // lie 0.25 apart, none of them is .78, and the number is marked.
    return Decimal::fromDouble(d) == *exact;
}

QString shortestNumberText(double d)
{
    // Below 2^53 a whole double is written as plain digits; to_chars alone could answer 1e+15 for
    // 1000000000000000.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.007199254740992e15)
        return QString::number(static_cast<qint64>(d));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace

QJsonDocument parseExactJson(const QByteArray &bytes, QJsonParseError *error)
{
    const char *const begin = bytes.constData();
    const char *const end = begin + bytes.size();
    QByteArray marked;
    bool anyMarked = false;
    const char *copied = begin; // what lies before this is in `marked`
    bool inString = false;
    for (const char *p = begin; p < end;) {
        const char c = *p;
        if (inString) {
            // The byte after a backslash is skipped with it, so an escaped quote does not end the
            // string.
            if (c == '\\') {
                p += 2;
                continue;
            }
            inString = c != '"';
            ++p;
            continue;
        }
        if (c == '"') {
            inString = true;
            ++p;
            continue;
        }
        if (c != '-' && !isDigitByte(c)) {
            ++p;
            continue;
        }
        const char *q = p;
        while (q < end && isNumberByte(*q))
            ++q;
        const std::string_view token(p, std::size_t(q - p));
        if (isWellFormedNumber(token) && !treeKeepsExactly(token)) {
            if (!anyMarked) {
                // Each marked number adds 8 bytes (two quotes and the six of the escape), so 64
                // covers eight of them before the buffer must grow.
                marked.reserve(bytes.size() + 64);
                anyMarked = true;
            }
            marked.append(copied, p - copied);
            // Written as a JSON escape, which the parser turns into the single character
            // kJsonNumberMark.
            marked.append("\"\\ufdd0");
            marked.append(p, q - p);
            marked.append('"');
            copied = q;
        }
        p = q;
    }
    if (!anyMarked)
        return QJsonDocument::fromJson(bytes, error);
    marked.append(copied, end - copied);
    return QJsonDocument::fromJson(marked, error);
}

std::optional<QString> markedNumberText(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    QString s = v.toString();
    if (s.isEmpty() || s.front() != QChar(kJsonNumberMark))
        return std::nullopt;
    s.remove(0, 1);
    return s;
}

bool isJsonNumber(const QJsonValue &v)
{
    return v.isDouble() || markedNumberText(v).has_value();
}

std::optional<QString> jsonNumberText(const QJsonValue &v)
{
    if (v.isDouble()) {
        if (v.toVariant().typeId() == QMetaType::LongLong)
            return QString::number(v.toInteger());
        return shortestNumberText(v.toDouble());
    }
    return markedNumberText(v);
}

} // namespace quorvi
