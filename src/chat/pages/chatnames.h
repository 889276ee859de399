#pragma once

// How the chat pages name a contact or a group.

#include "chatrows.h"

#include <QString>

namespace quorvi {

// The remark when not empty, else the name.
QString contactDisplayName(const FriendInfoData &contact);
// A name's first character in capitals (a surrogate pair kept whole), "?"
// for an empty name: what an avatar without a picture shows.
QString contactInitialOf(const QString &name);

} // namespace quorvi
