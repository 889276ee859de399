#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

namespace quorvi {

// How list and header times are written.
enum class TimeFormatMode {
    full,     // "yyyy-MM-dd HH:mm:ss"
    compact,  // "yyyy/MM/dd HH:mm"
    relative, // by the whole days elapsed: "HH:mm", "HH:mm yesterday", "MM/dd", "yyyy/MM/dd"
};

// A decimal integer written plainly: an optional sign and digits, nothing
// else (no blanks, no fraction). None when the text is not one or does not
// fit 64 bits.
std::optional<qint64> parseIntegerText(QStringView text);
std::optional<qint64> parseIntegerText(std::string_view text);

// A server time in local time. The text is an integer: 10 digits or fewer
// (the sign aside) are seconds, more are milliseconds since the epoch (UTC).
// An absent, empty or unreadable text, or a time out of range, gives none,
// so that the caller shows a dash instead of a wrong time.
std::optional<QDateTime> parseTimestamp(QStringView text);
std::optional<QDateTime> parseTimestamp(const QString &text);
// The same for a JSON value: a string as above, a whole number through its
// integer text; anything else gives none.
std::optional<QDateTime> parseTimestamp(const QJsonValue &value);
// The same times in UTC: no local-time conversion, for paths that read
// many of them (quote pushes); show them with toLocalTime().
std::optional<QDateTime> parseTimestampUtc(QStringView text);
std::optional<QDateTime> parseTimestampUtc(std::string_view text); // UTF-8 or Latin-1 digits
std::optional<QDateTime> parseTimestampUtc(const QJsonValue &value);

// The instant of a date-time in milliseconds since the epoch, as
// toMSecsSinceEpoch answers it. A local time's instant is its wall time less
// its hour's offset, kept per thread once Qt has converted a time of that
// hour (Qt 6.4 converts every local time through mktime: a system call);
// an hour with a change of offset inside it is converted by Qt every time,
// and the kept offsets start afresh when the zone changes.
qint64 instantMsOf(const QDateTime &time);

// The text of a time for lists and headers, from the date-time's own fields.
// In relative mode the days are counted to the app clock's now; a time a
// day or more in the future is written in the compact form. An invalid
// date-time gives an empty text.
QString formatRelativeTime(const QDateTime &time, TimeFormatMode mode = TimeFormatMode::compact);

} // namespace quorvi
