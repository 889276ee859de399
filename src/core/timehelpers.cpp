#include "timehelpers.h"

#include "timing.h"

#include <QTimeZone>

#include <cstdint>

namespace quorvi {

namespace {
// The range of representable times: 100,000,000 days either side of the epoch.
constexpr qint64 kMaxEpochMs = 8'640'000'000'000'000LL;
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
} // namespace

std::optional<qint64> parseIntegerText(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + 1; // |INT64_MIN|
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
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

std::optional<QDateTime> parseTimestampUtc(QStringView text)
{
    const auto value = parseIntegerText(text);
    if (!value)
        return std::nullopt;
    // 10 digits hold at most 10^10 s. The sign is not a digit: the seconds
    // of a time before 1938-04-24 are "-" and 10 digits.
    const bool hasSign = text.startsWith(u'-') || text.startsWith(u'+');
    const qint64 ms = text.size() - (hasSign ? 1 : 0) <= 10 ? *value * 1000 : *value;
    if (ms > kMaxEpochMs || ms < -kMaxEpochMs)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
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

QString formatRelativeTime(const QDateTime &time, TimeFormatMode mode)
{
    if (!time.isValid())
        return {};
    switch (mode) {
    case TimeFormatMode::full:
        return time.toString(u"yyyy-MM-dd HH:mm:ss");
    case TimeFormatMode::compact:
        return time.toString(u"yyyy/MM/dd HH:mm");
    case TimeFormatMode::relative:
        break;
    }
    const qint64 days = (timing::nowMs() - time.toMSecsSinceEpoch()) / kDayMs; // cut toward zero
    if (days > 365)
        return time.toString(u"yyyy/MM/dd");
    if (days >= 2)
        return time.toString(u"MM/dd");
    if (days == 1)
        return time.toString(u"HH:mm") + QStringLiteral(" yesterday");
    if (days == 0)
        return time.toString(u"HH:mm");
    return time.toString(u"yyyy/MM/dd HH:mm"); // in the future by a day or more
}

} // namespace quorvi
