#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi::sandbox {

class Sandbox;

// The notice centre of one sandbox: every user's notices and unread counts.
//
// message-list answers the user's notices newest first, filtered by the
// query's `type` (null or absent: all), in pages of the asked size;
// mark-message-read marks one notice of the user read, mark-message-all-read
// all of them (both answer data true). The demo user's notices are made on
// first use: one of each template number 0 to 24 (6, 20 and 24 have none in
// the app), with signed amounts, the transfer types WIRE, CRYPTO, eth and
// tron, 0x hashes and times of 10 and 13 digits, consistent with the demo's
// trade history and fund orders, then older read ones, 70 in all. The event
// notice's page and the explorers' pages live on the second loopback address
// (Sandbox::listenOnForeignHost).
//
// The system count is the number of the user's unread notices, unless
// systemUnread holds the user (then that number, lowered by each mark); the
// friend count is friendUnread. Both answer as a text, as the platform does.
//
// Scripting (tests):
// - countFault makes both counts answer otherwise ("empty" the text "",
//   "number" the JSON number 12, "business" a refusal, "http" an HTTP 500,
//   "nodata" a success without data); countDelayMs holds every count answer
//   back (real milliseconds, read when the request arrives);
// - listFault spoils the second notice of every page: "textType" sends its
//   `type` as a text, "contentNotObject" its content as a JSON list;
//   listDelayMs holds every page back;
// - markFault: the marks answer a business refusal (code 50020);
// - markupReason: the document-supplement notice's `reason` is an <img>
//   element that points at the second loopback address.
struct NoticeSandbox {
    NoticeSandbox();

    QHash<QString, QList<QJsonObject>> messages; // user id -> notices, newest first
    QHash<QString, int> friendUnread;            // user id -> unread friend messages
    QHash<QString, int> systemUnread;            // user id -> a fixed system count
    QString countFault;
    int countDelayMs = 0;
    QString listFault;
    int listDelayMs = 0;
    bool markFault = false;
    bool markupReason = false;

    // The user's notices (the demo user's made now when they are not yet).
    QList<QJsonObject> &messagesFor(Sandbox &sb, const QString &userId);
    int unreadFor(Sandbox &sb, const QString &userId);
    // A notice as the server sends it: content is a JSON text of `content`;
    // the time in seconds (10 digits) or milliseconds (13) as a text.
    static QJsonObject notice(const QString &id, int type, std::optional<int> tplType, const QJsonObject &content,
                              bool read, qint64 createdMs, bool inSeconds = false);
};

} // namespace quorvi::sandbox
