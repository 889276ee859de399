#pragma once

#include <QString>

#include <optional>

namespace quorvi::sandbox {

// The community side of one sandbox. Scripting (tests): newsDetailFault
// makes every news-detail answer fail ("business" a refusal, "http" an
// HTTP 500, "json" an unreadable body, "nodata" a success without data);
// newsDetailDelayMs holds every answer back.
struct CommunitySandbox {
    QString newsDetailFault;
    int newsDetailDelayMs = 0;
};

} // namespace quorvi::sandbox
