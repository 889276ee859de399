#pragma once

namespace quorvi {

// Registers the notice centre: its QML types, the per-user unread-count
// service and the home frame's source of unread counts.
void registerNoticesModule();

} // namespace quorvi
