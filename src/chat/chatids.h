#pragma once

// Conversation ids and the order of server message ids.

#include <QString>
#include <QStringView>

namespace quorvi {

// The conversation id of two parties: both ids read as signed 64-bit
// decimal integers, the larger one's decimal text followed by the smaller
// one's ("9", "12" -> "129"; "007", "12" -> "127"); the empty text when
// either is not such an integer. A private conversation is built from the
// two user ids, a group conversation from the group id and the signed-in
// user's id.
QString buildChannelId(QStringView a, QStringView b);

// The one order of server message ids, used wherever two ids are compared
// (the newest stored message, the history cursor against a snapshot, a
// group's read position):
// - the empty id first (a message this client sent and the server never
//   numbered);
// - then ids of digits only, by their number: leading zeros dropped, a
//   shorter number first, then digit by digit; two texts of one number
//   ("7", "007") by their whole text;
// - then every other id, by its text (code point order).
// Answers a negative number, 0 or a positive number as a < b, a == b, a > b.
int compareServerIds(QStringView a, QStringView b);

inline bool serverIdLess(QStringView a, QStringView b)
{
    return compareServerIds(a, b) < 0;
}

} // namespace quorvi
