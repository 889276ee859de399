#pragma once

#include "decimal.h"
#include "enums.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace quorvi {

// The user's bound bank card as the legacy bank-card endpoint returns it.
// Every one of the eleven keys must be present with a text value; anything
// else fails the read (JsonReadError).
struct BankCard {
    QString id;
    QString userId;
    QString bankCountry;
    QString bankCity;
    QString bankName;
    QString bankAddress;
    QString swiftCode;
    QString bankAccount;
    QString holderName;
    QString holderAddress;
    QString status;

    static BankCard fromJson(const QJsonObject &o);
    // The eleven keys in the order above.
    QJsonObject toJson() const;
    bool operator==(const BankCard &) const = default;
};

// The legacy wallet-home record of the user's trading account. The amounts
// must be decimal texts (a JSON number fails the read), the two flags
// booleans; "commission" is optional and reads 0 when absent.
struct TradingAccountBinding {
    QString userId;
    QString accountNumber;
    QString accountType;
    Decimal amount;       // USD balance
    Decimal marginUsd;
    Decimal marginCrypto;
    Decimal cryptoAmount; // crypto balance
    Decimal commission;
    bool status = false;
    bool isBinding = false;

    static TradingAccountBinding fromJson(const QJsonObject &o);
    // "userId", "accountNumber", "accountType", "marginCrypto", "amount",
    // "marginUsd", "cryptoAmount", "status", "isBinding", "commission".
    QJsonObject toJson() const;
    bool operator==(const TradingAccountBinding &) const = default;
};

// The body of the legacy fund transfer (deposit and withdrawal by wire).
// The legacy API wants `amount` as a JSON number; it is written from the
// decimal's own text, so no binary rounding touches the money.
struct FundTransferRequest {
    Decimal amount;
    QString proveImage;           // the proof picture's address, may be ""
    TransFerTypeEnum type = TransFerTypeEnum::deposit;

    // {"amount":<number>,"proveImage":..,"remark":"","transferWay":"WIRE",
    //  "type":"DEPOSIT"|"WITHDRAW"|..,"address":"","paymentChannel":null}
    // in this key order, compact.
    QByteArray toJsonBytes() const;
};

// The two chains a USDT deposit can come in on. The chain travels as its
// path segment, "tron" or "eth".
enum class DepositChain { tron = 0, eth = 1 };

struct DepositChainInfo {
    DepositChain chain;
    const char *segment;  // "tron", "eth"
    const char *network;  // "TRC20", "ERC20"
    const char *contract; // the USDT token contract on that chain
};
const DepositChainInfo &depositChainInfo(DepositChain chain);
// The chain of a path segment; none for any other text.
std::optional<DepositChain> depositChainFromSegment(const QString &segment);

// True when the text has the form of a deposit address on the chain:
// TRC20 "T" followed by 33 base58 characters; ERC20 "0x" followed by 40
// hexadecimal digits. Anything else is never shown, copied or drawn.
bool isDepositAddressOf(DepositChain chain, const QString &address);

// The required check of the wallet's forms (the wire deposit's amount, the
// bank binding's holder fields): "errorTip_required" (translated) for a
// text that is empty or only blanks, else "".
QString requiredFieldError(const QString &text);

} // namespace quorvi
