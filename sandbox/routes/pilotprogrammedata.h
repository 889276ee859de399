#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace quorvi::sandbox {

// The pilot programme of one sandbox: applications (apply and reapply put
// the applicant under review), and the settings of opened pilots.
//
// Scripting (tests): applyRefusal and updateRefusal (answers data false
// with this message); every body is recorded.
struct PilotProgrammeSandbox {
    struct Settings {
        QString nickname;
        QString description;
        QString sharingRate = QStringLiteral("12");
        int pilotStatus = 0; // UseStatusEnum: 0 enable, 1 disable
    };
    QList<QJsonObject> applications;
    QList<QJsonObject> updates;
    QHash<QString, Settings> settings; // user id -> settings
    QString applyRefusal;
    QString updateRefusal;
};

} // namespace quorvi::sandbox
