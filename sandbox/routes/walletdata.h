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
// Scripting (tests and the demo): an address answer can be held back per
// chain (addressDelayMs, real milliseconds) or refused (addressRefused); a
// transfer (deposit or withdrawal) can be refused with a message
// (transferRefusal), fail with an HTTP error status (transferFailStatus),
// be held back (transferDelayMs, real milliseconds; or transferHeld, until
// the test releases it with Sandbox::releaseHeld: the transfer is booked
// first, so an answer held past the client's receive timeout hides a booked
// move) or be booked and then answered by a dropped connection
// (transferDropsConnection).
// Every transfer body is kept as received, in order.
//
// The book: a withdrawal above the user's USD available balance is refused
// ("Insufficient balance"); an accepted one moves the amount from the
// available balance to the frozen funds (held until it is paid out) and
// opens a withdrawal order under review in the ledger (LedgerSandbox); an
// accepted deposit notice opens a deposit order under review (the balance
// grows only once the money has arrived). Wire transfers are in USD.
struct WalletSandbox {
    WalletSandbox();

    QHash<QString, QJsonObject> bankCards;       // user id -> BankCard JSON
    QHash<QString, QJsonObject> tradingAccounts; // user id -> TradingAccountBinding JSON
    QHash<QString, QHash<QString, QString>> addresses; // user id -> chain -> address

    QHash<QString, int> addressDelayMs; // chain -> delay
    QHash<QString, bool> addressRefused;
    QString transferRefusal; // non-empty: success false with this message
    int transferFailStatus = 0; // non-zero: the transfer answers this HTTP status
    int transferDelayMs = 0;
    bool transferHeld = false;
    bool transferDropsConnection = false;

    struct Transfer {
        QString userId;
        QByteArray body;
    };
    QList<Transfer> transfers;

    // The bank directory of the current API (/app-api/v1/bank/...): its
    // entries as the search returns them (one of them has no code), and
    // every binding received. A search can be held back (searchDelayMs); a
    // binding refused with a business code and message (bindRefusal) or held
    // back (bindDelayMs, bindHeld). The platform checks the details: all of
    // them present, and an account number a bank would take (6 to 34 letters
    // and digits, at least four digits, spaces and dashes between groups);
    // else a business refusal with its message. An accepted binding marks the
    // user bound and gives the user a bank card.
    QList<QJsonObject> bankDirectory;
    int searchDelayMs = 0;
    QString bindRefusal;
    int bindDelayMs = 0;
    bool bindHeld = false; // booked, then answered when the test releases it
    struct Binding {
        QString userId;
        QJsonObject body;
    };
    QList<Binding> bindings;

    // The directory entries that match a search body ({"swiftCode"} as a
    // code prefix, {"ibanCode"} by its country letters, {"name"} as a part
    // of the bank's name; letter case ignored).
    QList<QJsonObject> searchBanks(const QJsonObject &query) const;

    // A deposit address for a user who has none yet (deterministic per user and chain).
    QString addressFor(const QString &userId, const QString &chain);
};

class Sandbox;

// The demo's n-th incoming-funds notice (a commission or a transfer from
// another user, LedgerSandbox::incomingFunds) booked for the user before it
// is pushed: its wallet record (USD, newest first) and its amount added to
// the USD total and available balances. Answers the notice's content.
QJsonObject bookIncomingFunds(Sandbox &sandbox, const QString &userId, int n);

} // namespace quorvi::sandbox
