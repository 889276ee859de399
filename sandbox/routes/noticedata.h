#pragma once

#include <QHash>
#include <QJsonValue>
#include <QString>

namespace quorvi::sandbox {

// The notice centre of one sandbox: the unread counts of every user.
//
// The two count endpoints answer their count as a text, as the platform
// does. Scripting (tests): countFault makes both answer otherwise
// ("empty" the text "", "number" the JSON number 12, "business" a refusal,
// "http" an HTTP 500, "nodata" a success without data); countDelayMs holds
// every count answer back (real milliseconds, read when the request arrives).
struct NoticeSandbox {
    NoticeSandbox();

    QHash<QString, int> friendUnread; // user id -> unread friend messages
    QHash<QString, int> systemUnread; // user id -> unread system notices
    QString countFault;
    int countDelayMs = 0;
};

} // namespace quorvi::sandbox
