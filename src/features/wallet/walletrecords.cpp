/*
 * Reads and writes the legacy bank card and trading account records, builds the body of a fund
 * transfer, and holds the rules for deposit chains and their addresses. Reading is strict: a
 * required field that is missing or of the wrong kind throws, so a caller gets a complete record
 * or none. Money passes between Decimal and text without going through a double. The chain
 * functions share one constant table, and the checks at the end only look at the text they are
 * given.
 */
#include "walletrecords.h"

#include "jsonread.h"
#include "translationtable.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>

namespace quorvi {

namespace {

Decimal requiredDecimalText(const QJsonObject &o, const char *key)
{
    // The value has to be a JSON string, which is then parsed, so "0.10" reaches Decimal digit by
    // digit.
    const auto d = Decimal::tryParse(jsonRequiredString(o, QString::fromLatin1(key)));
    if (!d)
        throw JsonReadError(std::string(key) + ": expected a decimal text");
    return *d;
}

bool requiredBool(const QJsonObject &o, const char *key)
{
    // A missing key yields an undefined value, which is no boolean either. Missing, null, 1 and
    // "true" therefore all end in the same error.
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isBool())
        throw JsonReadError(std::string(key) + ": expected a boolean");
    return v.toBool();
}

// A JSON string literal of the text (quotes and escapes as QJsonDocument writes them).
QByteArray jsonString(const QString &text)
{
    // QJsonDocument takes only an array or object at the top, so the text is wrapped in an array
    // and the two brackets are cut off again: a"b becomes ["a\"b"] and then "a\"b".
    const QByteArray list = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

// The order matters: depositChainInfo picks entries by position, tron at 0 and eth at 1.
const std::array<DepositChainInfo, 2> kChains{{
    {DepositChain::tron, "tron", "TRC20", "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj6t"},
    {DepositChain::eth, "eth", "ERC20", "0xdAC17F958D2ee523a2206206994597C13D831ec7"},
}};

bool isBase58(QChar c)
{
    static const QString alphabet = QStringLiteral("123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");
    return alphabet.contains(c);
}

bool isHexDigit(QChar c)
{
    // The ranges are spelled out because QChar::isDigit also accepts digits of other scripts.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

BankCard BankCard::fromJson(const QJsonObject &o)
{
    BankCard c;
    c.id = jsonRequiredString(o, u"id");
    c.userId = jsonRequiredString(o, u"userId");
    c.bankCountry = jsonRequiredString(o, u"bankCountry");
    c.bankCity = jsonRequiredString(o, u"bankCity");
    c.bankName = jsonRequiredString(o, u"bankName");
    c.bankAddress = jsonRequiredString(o, u"bankAddress");
    c.swiftCode = jsonRequiredString(o, u"swiftCode");
    c.bankAccount = jsonRequiredString(o, u"bankAccount");
    c.holderName = jsonRequiredString(o, u"holderName");
    c.holderAddress = jsonRequiredString(o, u"holderAddress");
    c.status = jsonRequiredString(o, u"status");
    return c;
}

QJsonObject BankCard::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("userId"), userId},
                       {QStringLiteral("bankCountry"), bankCountry},
                       {QStringLiteral("bankCity"), bankCity},
                       {QStringLiteral("bankName"), bankName},
                       {QStringLiteral("bankAddress"), bankAddress},
                       {QStringLiteral("swiftCode"), swiftCode},
                       {QStringLiteral("bankAccount"), bankAccount},
                       {QStringLiteral("holderName"), holderName},
                       {QStringLiteral("holderAddress"), holderAddress},
                       {QStringLiteral("status"), status}};
}

TradingAccountBinding TradingAccountBinding::fromJson(const QJsonObject &o)
{
    TradingAccountBinding b;
    b.userId = jsonRequiredString(o, u"userId");
    b.accountNumber = jsonRequiredString(o, u"accountNumber");
    b.accountType = jsonRequiredString(o, u"accountType");
    b.amount = requiredDecimalText(o, "amount");
    b.marginUsd = requiredDecimalText(o, "marginUsd");
    b.marginCrypto = requiredDecimalText(o, "marginCrypto");
    b.cryptoAmount = requiredDecimalText(o, "cryptoAmount");
    // Only a missing commission keeps the default. One that is present must be a decimal text like
    // the other amounts, or the whole read fails.
    if (o.contains(QLatin1String("commission")))
        b.commission = requiredDecimalText(o, "commission");
    b.status = requiredBool(o, "status");
    b.isBinding = requiredBool(o, "isBinding");
    return b;
}

// The amounts are written as strings because fromJson accepts nothing else for them; written as
// numbers, the record could not be read back.
QJsonObject TradingAccountBinding::toJson() const
{
    // QJsonObject keeps its keys sorted; the order of the record is the order of this list.
    return QJsonObject{{QStringLiteral("userId"), userId},
                       {QStringLiteral("accountNumber"), accountNumber},
                       {QStringLiteral("accountType"), accountType},
                       {QStringLiteral("marginCrypto"), marginCrypto.toString()},
                       {QStringLiteral("amount"), amount.toString()},
                       {QStringLiteral("marginUsd"), marginUsd.toString()},
                       {QStringLiteral("cryptoAmount"), cryptoAmount.toString()},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("isBinding"), isBinding},
                       {QStringLiteral("commission"), commission.toString()}};
}

// The body is put together by hand because QJsonObject would sort the keys and hold the amount as
// a double. An amount of 12.5 starts the body as {"amount":12.5, without quotes. Texts that vary
// go through jsonString, so a quote or backslash in proveImage cannot break the JSON.
QByteArray FundTransferRequest::toJsonBytes() const
{
    // Decimal::toString is canonical ("-12.5", "0.01", never an exponent),
    // which is also a valid JSON number.
    QByteArray out = QByteArrayLiteral("{\"amount\":") + amount.toString().toLatin1();
    out += QByteArrayLiteral(",\"proveImage\":") + jsonString(proveImage);
    out += QByteArrayLiteral(",\"remark\":\"\",\"transferWay\":\"WIRE\"");
    out += QByteArrayLiteral(",\"type\":") + jsonString(enumCode(type));
    out += QByteArrayLiteral(",\"address\":\"\",\"paymentChannel\":null}");
    return out;
}

const DepositChainInfo &depositChainInfo(DepositChain chain)
{
    // Whatever is not eth gets the tron entry, so a chain added to the enum needs its own case
    // here as well as a table row.
    return chain == DepositChain::eth ? kChains[1] : kChains[0];
}

std::optional<DepositChain> depositChainFromSegment(const QString &segment)
{
    // The comparison is exact and case-sensitive: "eth" is found, "ETH" is not.
    for (const DepositChainInfo &c : kChains)
        if (segment == QLatin1String(c.segment))
            return c.chain;
    return std::nullopt;
}

bool isDepositAddressOf(DepositChain chain, const QString &address)
{
    if (chain == DepositChain::tron) {
        // The length is tested first, since front() must not be called on an empty string. The 34
        // characters are the "T" and the 33 that all_of checks below.
        if (address.size() != 34 || address.front() != QLatin1Char('T'))
            return false;
        return std::all_of(address.begin() + 1, address.end(), isBase58);
    }
    // 42 is the two characters of the prefix plus 40 digits. The prefix must be lower case, while
    // the digits may be in either case.
    if (address.size() != 42 || !address.startsWith(QLatin1String("0x")))
        return false;
    return std::all_of(address.begin() + 2, address.end(), isHexDigit);
}

QString requiredFieldError(const QString &text)
{
    // The result is the message itself, so an empty string means the field is filled in.
    return text.trimmed().isEmpty() ? translate(QStringLiteral("errorTip_required")) : QString();
}

} // namespace quorvi
