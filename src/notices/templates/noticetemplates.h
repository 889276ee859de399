#pragma once

#include "noticemodels.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// The notice templates: every notice names the template that renders it (its
// styleType, the server's tplType). The registry turns a notice into the
// title of its row and the content of its detail page; the notice's category
// plays no part in it. Numbers with a template: 0 to 5, 7 to 19 and 21 to 23
// (16 is an event, shown as a web page); every other number has none.
//
// Texts are the translation keys "noticeCenter_tpl_" + kind + "_title",
// "_subTitle", "_p1" ...; the notice's content fills their placeholders.
// Content values are server text: the pages show them as plain text.

// ---- Reading the content ----

// The content text of a key: a text unchanged, a number or true/false in its
// text form, "" for an absent key or null.
QString noticeContentText(const QJsonObject &content, const QString &key);

// A content time (seconds or milliseconds, as a number or a numeric text)
// as "yyyy-MM-dd HH:mm:ss" in local time; "" when absent or null; an empty
// or non-numeric text gives the current time.
QString formatNoticeTime(const QJsonValue &value, const QDateTime &now);

// The amount without any minus sign, a blank and the coin: "USD" when the
// transfer type is exactly "WIRE", else "USDT"; "" when either is absent
// or null.
QString formatNoticeAmount(const QJsonValue &amount, const QJsonValue &transferType);

// An http(s) address (any case) of a picture: it ends in .png, .jpg,
// .jpeg, .webp or .gif, or holds one of them followed by "?".
bool isImageUrl(const QString &text);

// How long ago a notice arrived, against now: years (365 days), months
// (30 days), days, hours, minutes, or "just now" below a minute and for a
// time in the future.
QString formatTimeAgo(const QDateTime &time, const QDateTime &now);

// The block explorers' transaction pages (build settings; "" when unset).
struct ExplorerBases {
    QString eth;
    QString tron;
};
ExplorerBases explorerBases();
// Tests point the explorers elsewhere (nullopt: the build settings again).
void setExplorerBasesForTesting(std::optional<ExplorerBases> bases);
// The transaction page of a credited deposit: the Ethereum explorer's
// "/tx/" + hash when the transfer type is exactly "eth", else the TRON
// explorer's "/#/transaction/" + hash; the hash percent-encoded as one path
// segment. "" when that explorer is not set or the hash is empty.
QString explorerTransactionUrl(const QString &transferType, const QString &hash, const ExplorerBases &bases);

// ---- The registry ----

// The title of a notice's row.
struct NoticeListTitle {
    QString title;              // "" for a number without a template
    QString subtitle;           // "" when the template has none
    bool subtitleIsWarning = false;
    bool operator==(const NoticeListTitle &) const = default;
};

// The kind name of a template number ("registrationSuccessful", ...,
// "event" for 16); "" for a number without one.
QString noticeKind(int styleType);
bool hasNoticeTemplate(int styleType);
NoticeListTitle noticeListTitle(const NoticeItem &item);

// The content of a notice's detail page, drawn by the one detail frame
// (NoticeDetailView.qml). `body` is a list of elements, each a map with
// "kind":
//   "paragraph" {text}, "warning" {text}, "heading" {text},
//   "gap" {size: "normal" | "wide" | "narrow"},
//   "card" {rows: [{label, value, stacked, mono, action, actionArg}]},
//   "link" {lead, link, tail, action, actionArg}: one run of text whose
//     link part runs the action,
//   "highlight" {lead, value, tail}: the value in the error colour,
//   "bullets" {items: [elements]}, "indented" {items: [elements]}.
// Actions: "tradeHistory", "deposit", "accountHistory", "openAccount",
// "completeInformation", "explorer" (actionArg: the address).
struct NoticeDetail {
    QString kind;                         // "" for a number without a template
    QString title;
    QDateTime time;                       // the notice's own time
    QString greeting;                     // "Dear <e-mail>,"
    QVariantList body;
    std::optional<QString> marketMakerName;
    std::optional<QString> marketMakerUrl;
    QString webUrl;                       // an event's page (kind "event")

    // {kind, title, time, timeText, greeting, body, hasMarketMaker,
    //  marketMakerName, marketMakerUrl (trimmed, "" when a picture),
    //  avatarUrl (the picture, when it is one), signer, webUrl}
    QVariantMap toVariantMap() const;
};

// The detail of a notice by its template number; `email` is the signed-in
// user's e-mail for the greeting.
NoticeDetail noticeDetail(const NoticeItem &item, const QString &email, const QDateTime &now);
// The filled-limit-order page, which no number selects (19 is a cancel).
NoticeDetail limitOrderSuccessfulDetail(const NoticeItem &item, const QString &email, const QDateTime &now);

} // namespace quorvi
