#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

namespace quorvi::sandbox {

struct PilotSandbox;

// The copy-trading side of one sandbox: every follow-settings body taken
// (per signed-in user), the user's follow settings as the follow centre
// lists them, and refusal switches (answers data false with this message).
//
// Follow settings: on a user's first list request 25 demo settings are made
// (every follow mode, direction, currency, wallet and market code, and the
// odd cases: no type, market 7, no market, no currency code, unknown codes,
// an empty start time, no end time, a loss); each submission adds one more.
// A user's first setting of a pilot makes the pilot one copier more, the
// removal of the last one one fewer (PilotSandbox::copierChange).
// Followed pilots: the pilots the user follows (PilotSandbox::followsOf: 23
// demo pilots at first, pages of 20 and 3).
struct CopyTradeSandbox {
    struct Submission {
        QString userId;
        QJsonObject body;
    };
    QList<Submission> submissions;
    QString submitRefusal;
    QString cancelRefusal;

    QHash<QString, QList<QJsonObject>> settings; // user id -> follow-setting rows
    int nextSettingId = 9001;

    QList<QJsonObject> &settingsOf(const QString &userId, const PilotSandbox &pilots);
    // Adds the follow-setting row of a submitted body.
    void addSubmitted(const QString &userId, const QJsonObject &body, const PilotSandbox &pilots);
    // Whether the user keeps a follow setting of the pilot (copies it).
    bool copies(const QString &userId, const QString &pilotId, const PilotSandbox &pilots);
};

} // namespace quorvi::sandbox
