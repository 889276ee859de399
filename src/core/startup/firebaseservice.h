#pragma once

#include "pushmessaging.h"

#include <QCoroTask>

namespace quorvi {

// Handles a push message received while the app is in the background: writes
// four info lines (message id, title, body, payload); title and body read
// "null" when the message carries no notification. Never fails.
QCoro::Task<> _firebaseMessagingBackgroundHandler(PushMessage message);

} // namespace quorvi
