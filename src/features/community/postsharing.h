#pragma once

#include "postmodels.h"

#include <QCoroTask>

class QObject;

namespace quorvi {

// Sends a post to a friend as a chat message (a flash message's card):
// the row is stored, its conversation made when the two have none yet, and
// the chat's send hook told. Without a signed-in user id nothing is stored.
// Works for `owner` (a feed's controller): it stops at its next await once
// the owner has gone.
QCoro::Task<> storeSharedPost(QObject *owner, CommunityPost post, QString friendId);

} // namespace quorvi
