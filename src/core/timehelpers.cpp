#include "timehelpers.h"

#include "timing.h"

#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>

namespace quorvi {

namespace {
// The range of representable times: 100,000,000 days either side of the epoch.
constexpr qint64 kMaxEpochMs = 8'640'000'000'000'000LL;
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
} // namespace

namespace {

char16_t unit(QChar c)
{
    return c.unicode();
}
char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}

template <typename Text>
std::optional<qint64> integerText(const Text &text)
{
    std::size_t i = 0;
    const std::size_t n = std::size_t(text.size());
    bool negative = false;
    if (i < n && (unit(text[i]) == u'-' || unit(text[i]) == u'+')) {
        negative = unit(text[i]) == u'-';
        ++i;
    }
    if (i == n)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + 1; // |INT64_MIN|
    for (; i < n; ++i) {
        const char16_t c = unit(text[i]);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    if (!negative && magnitude == limit)
        return std::nullopt;
    return negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
}

template <typename Text>
std::optional<QDateTime> timestampUtc(const Text &text)
{
    const auto value = integerText(text);
    if (!value)
        return std::nullopt;
    // 10 digits hold at most 10^10 s. The sign is not a digit: the seconds
    // of a time before 1938-04-24 are "-" and 10 digits.
    const bool hasSign = text.size() > 0 && (unit(text[0]) == u'-' || unit(text[0]) == u'+');
    const qint64 ms = text.size() - (hasSign ? 1 : 0) <= 10 ? *value * 1000 : *value;
    if (ms > kMaxEpochMs || ms < -kMaxEpochMs)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

} // namespace

std::optional<qint64> parseIntegerText(QStringView text)
{
    return integerText(text);
}

std::optional<qint64> parseIntegerText(std::string_view text)
{
    return integerText(text);
}

std::optional<QDateTime> parseTimestampUtc(QStringView text)
{
    return timestampUtc(text);
}

std::optional<QDateTime> parseTimestampUtc(std::string_view text)
{
    return timestampUtc(text);
}

std::optional<QDateTime> parseTimestamp(QStringView text)
{
    const auto utc = parseTimestampUtc(text);
    return utc ? std::optional<QDateTime>(utc->toLocalTime()) : std::nullopt;
}

std::optional<QDateTime> parseTimestamp(const QString &text)
{
    return parseTimestamp(QStringView(text));
}

std::optional<QDateTime> parseTimestampUtc(const QJsonValue &value)
{
    if (value.isString())
        return parseTimestampUtc(QStringView(value.toString()));
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (d >= 9.2e18 || d <= -9.2e18 || d != static_cast<double>(static_cast<qint64>(d)))
        return std::nullopt; // beyond any time, or a fraction
    return parseTimestampUtc(QStringView(QString::number(value.toInteger(static_cast<qint64>(d)))));
}

std::optional<QDateTime> parseTimestamp(const QJsonValue &value)
{
    const auto utc = parseTimestampUtc(value);
    return utc ? std::optional<QDateTime>(utc->toLocalTime()) : std::nullopt;
}

namespace {

// The offsets of local hours (see instantMsOf). An hour is keyed with the
// time's daylight-saving flag, which tells the two instants of a repeated
// wall time apart. The offsets start afresh when TZ changes, when the
// offset of now changes (looked at every 256 lookups, at most once a
// second: a new zone file), and when the table is full.
class LocalHourOffsets {
public:
    qint64 instantMs(const QDateTime &time)
    {
        revalidate();
        const QDate date = time.date();
        const QTime clock = time.time();
        const qint64 wallMs = (date.toJulianDay() - kEpochJulianDay) * kDayMs + clock.msecsSinceStartOfDay();
        const qint64 key = ((date.toJulianDay() * 24 + clock.hour()) << 1) | (time.isDaylightTime() ? 1 : 0);
        if (const auto it = m_offsets.find(key); it != m_offsets.end())
            return it->second ? wallMs - *it->second : time.toMSecsSinceEpoch();
        const qint64 instant = time.toMSecsSinceEpoch();
        // Kept only when the hour's first and last moment have this offset
        // too: no change of offset inside the hour.
        const QDateTime first(date, QTime(clock.hour(), 0), Qt::LocalTime);
        const QDateTime last(date, QTime(clock.hour(), 59, 59, 999), Qt::LocalTime);
        std::optional<qint64> offset;
        if (first.isValid() && last.isValid() && first.offsetFromUtc() == last.offsetFromUtc()
            && wallMs - instant == first.offsetFromUtc() * 1000LL)
            offset = wallMs - instant;
        if (m_offsets.size() >= kCapacity)
            m_offsets.clear();
        m_offsets.emplace(key, offset);
        return instant;
    }

private:
    static constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01
    static constexpr std::size_t kCapacity = 8192;

    void revalidate()
    {
        const char *tz = std::getenv("TZ");
        if (bool(tz) != m_hadZone || (tz && m_zone != tz)) {
            m_hadZone = bool(tz);
            m_zone = tz ? tz : "";
            m_offsets.clear();
        }
        if (++m_sinceCheck < 256)
            return;
        m_sinceCheck = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_checked < std::chrono::seconds(1))
            return;
        m_checked = now;
        const int offset = QDateTime::currentDateTime().offsetFromUtc();
        if (offset != m_nowOffset)
            m_offsets.clear();
        m_nowOffset = offset;
    }

    std::unordered_map<qint64, std::optional<qint64>> m_offsets;
    bool m_hadZone = false;
    std::string m_zone;
    int m_sinceCheck = 255; // the first lookup looks at the offset of now
    std::chrono::steady_clock::time_point m_checked{};
    int m_nowOffset = 0;
};

// `format` (the fields yyyy, MM, dd, HH, mm, ss between literal characters)
// written as QDateTime::toString writes it, without parsing the format for
// every time: a list reload writes a thousand of them. A year that is not
// four digits (before 1, after 9999) goes through toString. `suffix` is
// appended as it is.
QString fieldText(const QDateTime &time, QStringView format, QStringView suffix = {})
{
    const QDate date = time.date();
    const int year = date.year();
    if (year < 1 || year > 9999) {
        QString out = time.toString(format);
        out.append(suffix);
        return out;
    }
    const QTime clock = time.time();
    QString out(format.size() + suffix.size(), Qt::Uninitialized);
    char16_t *p = reinterpret_cast<char16_t *>(out.data());
    const auto two = [&p](int value) {
        *p++ = char16_t(u'0' + value / 10);
        *p++ = char16_t(u'0' + value % 10);
    };
    for (qsizetype i = 0; i < format.size();) {
        switch (format[i].unicode()) {
        case u'y':
            two(year / 100);
            two(year % 100);
            i += 4;
            break;
        case u'M': two(date.month()), i += 2; break;
        case u'd': two(date.day()), i += 2; break;
        case u'H': two(clock.hour()), i += 2; break;
        case u'm': two(clock.minute()), i += 2; break;
        case u's': two(clock.second()), i += 2; break;
        default: *p++ = format[i++].unicode(); break;
        }
    }
    std::copy(suffix.utf16(), suffix.utf16() + suffix.size(), p);
    return out;
}

} // namespace

qint64 instantMsOf(const QDateTime &time)
{
    if (time.timeSpec() != Qt::LocalTime || !time.isValid())
        return time.toMSecsSinceEpoch();
    thread_local LocalHourOffsets offsets;
    return offsets.instantMs(time);
}

QString formatRelativeTime(const QDateTime &time, TimeFormatMode mode)
{
    if (!time.isValid())
        return {};
    switch (mode) {
    case TimeFormatMode::full:
        return fieldText(time, u"yyyy-MM-dd HH:mm:ss");
    case TimeFormatMode::compact:
        return fieldText(time, u"yyyy/MM/dd HH:mm");
    case TimeFormatMode::relative:
        break;
    }
    const qint64 days = (timing::nowMs() - instantMsOf(time)) / kDayMs; // cut toward zero
    if (days > 365)
        return fieldText(time, u"yyyy/MM/dd");
    if (days >= 2)
        return fieldText(time, u"MM/dd");
    if (days == 1)
        return fieldText(time, u"HH:mm", u" yesterday");
    if (days == 0)
        return fieldText(time, u"HH:mm");
    return fieldText(time, u"yyyy/MM/dd HH:mm"); // in the future by a day or more
}

} // namespace quorvi
