/*
 * Picks a contact's display name and its capital initial.
 */
#include "chatnames.h"

namespace quorvi {

QString contactDisplayName(const FriendInfoData &contact)
{
    return contact.remark.isEmpty() ? contact.friendName : contact.remark;
}

QString contactInitialOf(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    // Upper case can be longer than its source: "ß" gives "SS".
    return name.left(length).toUpper();
}

} // namespace quorvi
