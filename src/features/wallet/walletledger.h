#pragma once

#include "decimal.h"
#include "enums.h"
#include "requestbodies.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// One movement of the wallet's ledger (the wallet records list). Texts take
// any JSON value by its text; the integer codes must be JSON numbers (a
// fraction is cut off) and the amount a decimal (text or number); times
// are seconds (10 characters or fewer) or milliseconds. A value of the
// wrong type fails the read; absent and null read as none.
struct WalletRecord {
    std::optional<QString> id;
    std::optional<Decimal> amount;
    std::optional<int> type;       // WalletRecordTypeEnum code
    std::optional<int> walletType; // WalletTypeEnum code
    std::optional<int> coinType;   // CoinTypeEnum code (USD 0, USDT 100)
    std::optional<QString> sourceUserId, sourceUserName, sourceUserAvatar, tickerName, orderId;
    std::optional<QDateTime> gmtCreate;

    static WalletRecord fromJson(const QJsonObject &o);
    // The same keys, the time as epoch milliseconds; absent values left out.
    QJsonObject toJson() const;
    bool operator==(const WalletRecord &) const = default;
};

// The filter of the ledger list and of its total. Always all five keys:
// {"type", "coinType", "walletType", "startTime", "endTime"}; a time as the
// epoch milliseconds of the instant (floored), an absent value as null.
struct WalletRecordQuery {
    std::optional<int> type;
    int coinType = 0;
    int walletType = 0;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;

    QJsonObject toJson() const;
};

// The total of the filtered ledger: {"totalProfile"} as a decimal.
struct WalletRecordStat {
    std::optional<Decimal> totalProfile;

    static WalletRecordStat fromJson(const QJsonObject &o);
};

// A deposit or withdrawal order (the funds-in-process and funding history
// lists), read by the same rules as WalletRecord. type 1 is a deposit,
// type 0 a withdrawal.
struct FundOrder {
    std::optional<QString> id;
    std::optional<int> coinType; // 0 USD, 1 USDT, as the order list sends it
    std::optional<int> type;
    std::optional<int> status;
    std::optional<Decimal> amount;
    std::optional<QDateTime> gmtCreate;

    static FundOrder fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const FundOrder &) const = default;
};

// The filter of the order list: {"coinType" (0 USD, 1 USDT, not the
// CoinTypeEnum code), "status": null, "inPending", "type" (or null),
// "startTime": null, "endTime": null}.
struct FundOrderQuery {
    int coinType = 0;
    bool inPending = false;
    std::optional<int> type;

    QJsonObject toJson() const;
};

// A reply page of T ({"total", "items"}), readable as a reply's data.
template <typename T>
struct WalletPage : PageResult<T> {
    static WalletPage fromJson(const QJsonObject &o) { return {parsePageResult<T>(o, &T::fromJson)}; }
};

// The label of a wallet record type code: the translation of
// "wallet_record_type_num_<code>"; "--" for none or a code no type has.
QString walletRecordTypeLabel(std::optional<int> code);
// A ledger amount as "$1,234.50" or "-$1,234.50" (formatMoney of the
// absolute value), whatever the currency.
QString signedUsdText(const Decimal &amount);
// A time as the ledgers show it ("yyyy-MM-dd HH:mm:ss", local); "--" for none.
QString ledgerTimeText(const std::optional<QDateTime> &time);

// What the ledger rows bind: id, typeLabel, amountText, negative, the
// counterpart line (counterpartLabel, "" when none; counterpartName,
// counterpartAvatar), the market line (marketName, "" when none) and timeText.
QVariantMap walletRecordRow(const WalletRecord &record);
// What an order row binds: id, deposit (type 1), kindKey ("Deposit" or
// "Withdraw"), amountText (signed, "+5.00", "-5.00", "0.00"), sign (1, -1,
// 0), day ("MMM d"), clock ("HH:mm:ss"), timeText, statusCode (-1 for none).
QVariantMap fundOrderRow(const FundOrder &order);

} // namespace quorvi
