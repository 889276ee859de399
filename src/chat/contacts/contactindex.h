#pragma once

// The friends of the contacts page and of the contact pickers as one list
// in letter sections: each friend's section letter, their order, where a
// section starts, and the letters of the index bar.

#include "chatrows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvi {

struct ContactIndexEntry {
    QString id;     // the friend's friendInfo id; "0" for the top entry
    QString name;   // the remark when not empty, else the friend's name
    QString avatar; // the friend's friendAvatar as stored
    QString tag;    // the section letter: "A" to "Z", "#", or "↑" for the top entry
    bool showSectionHeader = false;

    bool operator==(const ContactIndexEntry &) const = default;
};

// The tag of the top entry, which leads back to the top of the list.
inline constexpr char16_t kTopEntryTag[] = u"↑";

// The section letter of a display name: its first character in capitals
// when that is one of A to Z, "#" otherwise (a digit, an accented letter,
// a blank, any other script, an empty name). A Chinese character counts by
// its pinyin: 张 is "Z", 阿 "A".
QString contactTagOf(const QString &displayName);

// The list of these friends: one entry per friend whose id does not begin
// with "0" (the service accounts), sorted by tag (A to Z, then "#"; within
// a tag by name, ignoring case), the first of each tag's run marked as a
// section start; with withTopEntry the top entry ({"0", "0", "↑"}) first.
// No friends, no entries: the top entry too is left out.
QList<ContactIndexEntry> contactIndexEntries(const QList<FriendInfoData> &friends, bool withTopEntry);

// The index bar's letters: each run of one tag once, in list order.
QStringList contactIndexLetters(const QList<ContactIndexEntry> &entries);

} // namespace quorvi
