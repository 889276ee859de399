#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace quorvi::sandbox {

// The current API's wallet ledgers of one sandbox: the wallet records of
// every user (about 65 of every type for the demo user, some without type,
// amount or time), the fund orders (deposits, withdrawals, some still under
// review) and the demo's incoming-funds notices.
//
// Scripting (tests): a list can be held back (recordsDelayMs, ordersDelayMs,
// real milliseconds; the delay of a request is read when it arrives); the
// records' amounts can be written as bare JSON numbers, digit for digit,
// instead of strings (amountsAsNumbers).
struct LedgerSandbox {
    LedgerSandbox();

    QHash<QString, QList<QJsonObject>> records; // user id -> WalletRecord JSON, newest first
    QHash<QString, QList<QJsonObject>> orders;  // user id -> FundOrder JSON, newest first
    int recordsDelayMs = 0;
    int ordersDelayMs = 0;
    bool amountsAsNumbers = false;

    // The records that match a WalletRecordQuery body.
    QList<QJsonObject> recordsFor(const QString &userId, const QJsonObject &query) const;
    // The orders that match a FundOrderQuery body.
    QList<QJsonObject> ordersFor(const QString &userId, const QJsonObject &query) const;
    // Opens a deposit (type 1) or withdrawal (type 0) order under review
    // (status 0) of a wire transfer in USD, newest first; answers its id.
    QString openFundOrder(const QString &userId, int type, const QString &amount);
    // The content of the demo's n-th incoming-funds notice (action 4, msgType 13).
    static QJsonObject incomingFunds(int n);
};

// One page of a list: {"total", "items"} for a PageQuery body.
QJsonObject pageOf(const QList<QJsonObject> &all, const QJsonObject &pageQuery);

} // namespace quorvi::sandbox
