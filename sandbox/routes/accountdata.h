#pragma once

#include "reply.h"
#include "request.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QUrl>
#include <QString>

#include <optional>

namespace quorvi::sandbox {

// A seeded user of the demo platform. Stage objects are StageResult
// records ({"status", "code", "remark", "errorData"}); empty means absent.
struct DemoUser {
    QString id;
    QString email;
    QString mobile; // "+" dial code and digits
    QString password;
    QString nickName;
    QString userNumber;
    QString language = QStringLiteral("en");
    // The profile that the settings edit (update-profile, set-social-config).
    QString avatar;
    QString backgroundImg;
    QString description = QStringLiteral("Demo account of the local sandbox");
    int gender = 1; // 1 male, 2 female
    // Switches of the security settings that differ from the seeded ones.
    QJsonObject switches;
    int openStatus = 0;      // OpenStatusEnum code
    int kycStatus = 0;       // OpenStatusEnum code
    int openPilotStatus = 0; // OpenPilotStatusEnum code
    int applicationStatus = 0;
    bool hasBindBank = false;
    bool oldUser = false;
    bool statusUnknown = false; // the user-status reply carries no status at all
    std::optional<int> oldExpireAt = 30; // none: the status record leaves the key out
    // The picture the login info names, below the sandbox's origin ("": none).
    QString avatarPath;
    QJsonObject kycStage;
    QJsonObject accountStage;
    QJsonObject pilotStage;
    QJsonObject spotWallet; // decimals as texts, as the platform sends money
    // The demo's open positions, waiting order and history are seeded in
    // this user's order book, and the wallet's margin, frozen and available
    // funds are set from it when it is seeded (TradingSandbox::bookFor).
    bool demoBook = false;

    QJsonObject userStatusJson() const;
    QJsonObject loginInfoJson() const;
    // The login info as the sandbox at `origin` answers it: the avatar is
    // the picture below it when the user has one there and none of its own.
    QJsonObject loginInfoJson(const QUrl &origin) const;

    // One move of the wallet's book in one coin (coinType 0 USD, else
    // USDT), in cents: the amount (fees paid, profits booked, money in),
    // the margin held by open positions and the frozen funds (waiting
    // orders, withdrawals until paid out) change by these, and the available
    // funds by what that leaves free (amount - margin - frozen). Nothing for
    // a user without a wallet.
    void moveWallet(int coinType, qint64 amountCents, qint64 marginCents, qint64 frozenCents);
};

// The spot wallet's keys of one coin (coinType 0 USD, else USDT).
struct WalletKeys {
    QString amount, frozen, margin, available;
};
WalletKeys walletKeys(int coinType);
// A money value of the sandbox's records (a decimal text or a number) in
// cents, and cents as a money text ("-12.05"); the sandbox's own
// bookkeeping only.
qint64 centsOf(const QJsonValue &v);
QString textOfCents(qint64 cents);

// Users and issued tokens of one sandbox. Seeded users (password "Demo1234"):
//   demo@quorvi.test     account opened, bank card bound, funded wallet (mobile +819012345678)
//   new@quorvi.test      nothing opened yet
//   pending@quorvi.test  KYC passed, first review pending
//   failed@quorvi.test   first review rejected, with a remark
//   nobank@quorvi.test   account opened, no bank card
//   legacy@quorvi.test   an old account that has to verify within 12 days
//   legacynodays@quorvi.test  an old account whose status names no days left
//   unknown@quorvi.test  the user-status reply says nothing (no status, no stages)
//   unopen@quorvi.test   KYC and account review both unsubmitted
//   returned@quorvi.test KYC passed, first review returned with a remark
//   noremark@quorvi.test KYC passed, first review returned without a remark
//   kycreturned@quorvi.test  KYC returned with a remark
//   sparse@quorvi.test   account opened, no bank card, a wallet without number and most amounts
//   pilot@quorvi.test    account opened, an opened pilot (ranked, with a rank of its own)
//   pilotreview@quorvi.test    a pilot application under review
//   pilotreturned@quorvi.test  a pilot application returned with a remark
//   pilotdeclined@quorvi.test  a pilot application returned with a remark of blanks
struct AccountState {
    AccountState();

    QList<DemoUser> users;
    QHash<QString, QString> tokens; // access token -> user id

    DemoUser *userById(const QString &id);
    DemoUser *userByEmail(const QString &email);
    DemoUser *userByAccount(const QString &username, int type); // type 0 e-mail, 1 mobile
    // A fresh access token for the user (tests sign in with it directly).
    QString issueToken(const QString &userId);
    // The user of the request's access token; nullptr when it has none or an unknown one.
    DemoUser *userFor(const RecordedRequest &request);
};

inline constexpr const char kDemoPassword[] = "Demo1234";

// The platform's answer to a request without a valid session: HTTP 401
// with the sign-out code 10010.
Reply sessionExpired();

} // namespace quorvi::sandbox
