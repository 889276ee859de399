#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace quorvi::sandbox {

// The copy-trading side of one sandbox: every follow-settings body taken
// (per signed-in user), and a refusal switch (submissions answer data
// false with this message).
struct CopyTradeSandbox {
    struct Submission {
        QString userId;
        QJsonObject body;
    };
    QList<Submission> submissions;
    QString submitRefusal;
};

} // namespace quorvi::sandbox
