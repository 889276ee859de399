#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace quorvi {

// Exact JSON numbers in a Qt JSON tree.
//
// QJsonDocument keeps a whole number of the int64 range exactly and every
// other number as a double, so an amount of 17 or more significant digits
// ("1234567890123456.78" reads as ...456.8) or an integer beyond int64
// loses digits before any reader sees it. parseExactJson keeps such a
// number as a text marked as a number: kJsonNumberMark followed by the
// number's own text, exactly as it was sent. Every number a double does
// hold exactly stays a JSON number, so readers of small counts and codes
// see what they always saw.
//
// The readers of jsonread.h and Decimal::fromJson take a marked number as
// the number it is (jsonText answers its own text, jsonDecimal its exact
// value) and refuse it where a text is required. Code that reads a reply's
// values itself goes through those readers, or asks jsonNumberText.
//
// The mark is a Unicode noncharacter, which no text of the platform holds;
// a tree written out again (the key-value store) and read back keeps it.
inline constexpr char16_t kJsonNumberMark = u'\uFDD0';

// A JSON text parsed as QJsonDocument::fromJson does, numbers that a double
// does not hold exactly kept as marked texts. Bytes that are not JSON fail
// as they fail there (`error` says why; its offset counts in the text with
// the marks once one was made).
QJsonDocument parseExactJson(const QByteArray &bytes, QJsonParseError *error = nullptr);

// Whether the value is a JSON number (a marked one too).
bool isJsonNumber(const QJsonValue &v);

// The text of a JSON number: a marked number's own text, a whole number of
// the int64 range as its digits, any other as its shortest round-trip text
// (which reads back as the same double); none for a value that is no
// number.
std::optional<QString> jsonNumberText(const QJsonValue &v);

// The number's own text when the value is a marked number; none otherwise.
std::optional<QString> markedNumberText(const QJsonValue &v);

} // namespace quorvi
