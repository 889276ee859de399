#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace quorvi::sandbox {

// The legacy wallet side of one sandbox: bound cards, trading accounts,
// deposit addresses and the fund transfers received.
//
// Scripting (tests): an address answer can be held back per chain
// (addressDelayMs, real milliseconds) or refused (addressRefused); a
// transfer can be refused with a message (transferRefusal) or held back
// (transferDelayMs). Every transfer body is kept as received, in order.
struct WalletSandbox {
    WalletSandbox();

    QHash<QString, QJsonObject> bankCards;       // user id -> BankCard JSON
    QHash<QString, QJsonObject> tradingAccounts; // user id -> TradingAccountBinding JSON
    QHash<QString, QHash<QString, QString>> addresses; // user id -> chain -> address

    QHash<QString, int> addressDelayMs; // chain -> delay
    QHash<QString, bool> addressRefused;
    QString transferRefusal; // non-empty: success false with this message
    int transferDelayMs = 0;

    struct Transfer {
        QString userId;
        QByteArray body;
    };
    QList<Transfer> transfers;

    // A deposit address for a user who has none yet (deterministic per user and chain).
    QString addressFor(const QString &userId, const QString &chain);
};

} // namespace quorvi::sandbox
