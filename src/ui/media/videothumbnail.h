#pragma once

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace quorvi {

// A cover picture of a local video: its first frame, as a JPEG in the chat
// cache named like the video with ".jpg" appended (chatCacheTargetFor).
// Answers nothing when the video cannot be decoded within `timeout` (app
// time) or the picture cannot be written.
QCoro::Task<std::optional<QString>> makeVideoThumbnail(QString videoPath, int quality = 50,
                                                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace quorvi
