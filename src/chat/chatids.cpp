/*
 * Builds conversation ids from two numeric ids and orders server message ids as text, so ids too
 * long for a 64-bit number still compare by value. compareServerIds ranks both ids by kind,
 * compares digit texts by length and then by digit, and settles what is left by code point.
 * Nothing here keeps state.
 */
#include "chatids.h"

#include "timehelpers.h"

#include <algorithm>

namespace quorvi {

namespace {

// The values are the sort rank: compareServerIds subtracts them.
enum class IdKind { Empty = 0, Digits = 1, Other = 2 };

IdKind kindOf(QStringView id)
{
    if (id.isEmpty())
        return IdKind::Empty;
    for (QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return IdKind::Other;
    }
    return IdKind::Digits;
}

QStringView withoutLeadingZeros(QStringView digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

int sign(qsizetype v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// UTF-16 code units compared so that the result is code point order (and
// so the byte order of UTF-8, which SQLite's text comparison uses): a
// surrogate sorts above every unit of the basic plane.
int codeUnitKey(char16_t u)
{
    // Surrogates move up to 0xF800 and above, while 0xFFFF drops to 0xF7FF, just below them.
    if (u >= 0xD800 && u <= 0xDFFF)
        return int(u) + 0x2000;
    if (u >= 0xE000)
        return int(u) - 0x800;
    return int(u);
}

int compareCodePoints(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return codeUnitKey(x) - codeUnitKey(y);
    }
    return sign(a.size() - b.size());
}

} // namespace

QString buildChannelId(QStringView a, QStringView b)
{
    const auto x = parseIntegerText(a);
    const auto y = parseIntegerText(b);
    if (!x || !y)
        return {};
    const qint64 larger = std::max(*x, *y);
    const qint64 smaller = std::min(*x, *y);
    return QString::number(larger) + QString::number(smaller);
}

int compareServerIds(QStringView a, QStringView b)
{
    const IdKind ka = kindOf(a);
    const IdKind kb = kindOf(b);
    if (ka != kb)
        return int(ka) - int(kb);
    if (ka == IdKind::Digits) {
        const QStringView na = withoutLeadingZeros(a);
        const QStringView nb = withoutLeadingZeros(b);
        // Without leading zeros the longer number is larger: "10" follows "9".
        if (na.size() != nb.size())
            return sign(na.size() - nb.size());
        if (const int byDigits = compareCodePoints(na, nb))
            return byDigits;
    }
    // "007" and "7" reach this line and "007" comes first; only identical texts give 0.
    return compareCodePoints(a, b);
}

} // namespace quorvi
