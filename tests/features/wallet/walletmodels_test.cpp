// The wallet's records, request body, address forms and display rules.
#include "apiresponse.h"
#include "bankrecords.h"
#include "exchangekeypad.h"
#include "httpclient.h"
#include "walletamounts.h"
#include "walletledger.h"
#include "translationtable.h"
#include "userstatus.h"
#include "walletdepositcontroller.h"
#include "walletdesk.h"
#include "walletrecords.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;

namespace {

// A text that is not a JSON object comes back as an empty object, not as an error. A typo in a
// literal therefore shows up as missing keys, and a test that expects a throw could pass for that
// reason alone.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// All eleven fields are present and all are texts, so a test can spoil one key and know that
// nothing else is wrong.
const char kCard[] = R"({"id":"1","userId":"7","bankCountry":"JP","bankCity":"Tokyo","bankName":"Mizuho",
    "bankAddress":"Marunouchi","swiftCode":"MHCBJPJT","bankAccount":"123","holderName":"A B",
    "holderAddress":"Shinjuku","status":"1"})";

// The amounts are texts, the two flags are real booleans, and commission is left out on purpose to
// show its default. NumberAmountsOfTwentyDigitsReadExactly replaces the exact bytes
// "amount":"12.3400" in this text, so a change to that spelling must be made there too.
const char kAccount[] = R"({"userId":"7","accountNumber":"TA7","accountType":"STANDARD","amount":"12.3400",
    "marginUsd":"1","marginCrypto":"2","cryptoAmount":"3","status":true,"isBinding":false})";

} // namespace

TEST(WalletRecords, BankCardNeedsElevenTexts)
{
    const BankCard card = BankCard::fromJson(parse(kCard));
    EXPECT_EQ(card.swiftCode, "MHCBJPJT");
    // Reading back what toJson wrote must give an equal card, so a field dropped by either side
    // fails here.
    EXPECT_EQ(BankCard::fromJson(card.toJson()), card);

    // Three of the eleven keys are tried. Each is spoiled in three ways, always on a fresh copy,
    // so that a throw can only come from the one change.
    for (const char *key : {"status", "swiftCode", "id"}) {
        SCOPED_TRACE(key);
        QJsonObject nulled = parse(kCard);
        nulled.insert(QLatin1String(key), QJsonValue::Null);
        EXPECT_THROW(BankCard::fromJson(nulled), JsonReadError);
        QJsonObject missing = parse(kCard);
        missing.remove(QLatin1String(key));
        EXPECT_THROW(BankCard::fromJson(missing), JsonReadError);
        QJsonObject number = parse(kCard);
        // A number is not turned into its text here, unlike in BankDirectoryEntry, where the code
        // 12345 reads as "12345".
        number.insert(QLatin1String(key), 5);
        EXPECT_THROW(BankCard::fromJson(number), JsonReadError);
    }
}

TEST(WalletRecords, TradingAccountAmountsAreDecimalTexts)
{
    const TradingAccountBinding plain = TradingAccountBinding::fromJson(parse(kAccount));
    // The fixture holds "12.3400": trailing zeros do not count in the comparison, and toString
    // drops them.
    EXPECT_EQ(plain.amount, Decimal::parse("12.34"));
    EXPECT_EQ(plain.amount.toString(), "12.34");
    EXPECT_TRUE(plain.commission.isZero()); // absent: 0
    EXPECT_FALSE(plain.isBinding);

    QJsonObject withCommission = parse(kAccount);
    withCommission.insert(QStringLiteral("commission"), QStringLiteral("1.25"));
    EXPECT_EQ(TradingAccountBinding::fromJson(withCommission).commission, Decimal::parse("1.25"));
    // The round trip uses the object with a commission, because with the default of 0 a toJson
    // that forgot the field could go unnoticed.
    EXPECT_EQ(TradingAccountBinding::fromJson(TradingAccountBinding::fromJson(withCommission).toJson()),
              TradingAccountBinding::fromJson(withCommission));

    // Each value replaces a good one in kAccount and must be refused rather than converted: a
    // number for an amount, a decimal comma, the text "true" or a 1 for a flag, a number for the
    // account number. Commission may be absent, which reads as 0, but a null commission is an
    // error.
    struct Case {
        const char *key;
        QJsonValue value;
    } bad[] = {{"amount", 12.34},           {"amount", QStringLiteral("12,34")}, {"marginUsd", QJsonValue::Null},
               {"status", QStringLiteral("true")}, {"isBinding", 1},         {"commission", QJsonValue::Null},
               {"accountNumber", 42}};
    for (const Case &c : bad) {
        SCOPED_TRACE(c.key);
        QJsonObject o = parse(kAccount);
        o.insert(QLatin1String(c.key), c.value);
        EXPECT_THROW(TradingAccountBinding::fromJson(o), JsonReadError);
    }
}

TEST(WalletRecords, TransferBodyWritesTheAmountFromItsText)
{
    FundTransferRequest r;
    // This has far more digits than the 17 or so a double keeps, so the body can match only if the
    // amount is written from its decimal text and never passes through a double.
    r.amount = Decimal::parse("1234567890123.10000000000000000001");
    r.proveImage = QStringLiteral("https://cdn.test/p \"1\".png");
    // The raw bytes are compared, because parsing the body would turn the amount into a double and
    // hide lost digits. It also pins the key order, the escaped quotes in proveImage and the
    // defaults of the fields not set here, such as WIRE, DEPOSIT and a null paymentChannel.
    EXPECT_EQ(r.toJsonBytes(),
              QByteArray(R"({"amount":1234567890123.10000000000000000001,"proveImage":"https://cdn.test/p \"1\".png",)"
                         R"("remark":"","transferWay":"WIRE","type":"DEPOSIT","address":"","paymentChannel":null})"));
    r.amount = Decimal::parse("0.10");
    r.proveImage.clear();
    r.type = TransFerTypeEnum::withdraw;
    // Digits do not matter in this part, so the body may be parsed to check the kinds of its
    // values: the amount must be a bare number, not a quoted text, and paymentChannel a real null.
    const QJsonObject o = QJsonDocument::fromJson(r.toJsonBytes()).object();
    EXPECT_TRUE(o.value("amount").isDouble());
    EXPECT_EQ(o.value("type").toString(), "WITHDRAW");
    EXPECT_TRUE(o.value("paymentChannel").isNull());
    // The amount was given as "0.10" and is written in its shortest form, 0.1.
    EXPECT_TRUE(r.toJsonBytes().startsWith(R"({"amount":0.1,)"));
}

TEST(WalletRecords, DepositAddressForms)
{
    // A tron address is "T" and 33 more base58 characters, 34 in all; an eth address is a
    // lower-case "0x" and 40 hex digits in either case. Most of the refused rows break one of
    // these rules, and the others give one chain's address to the other chain or no address. The
    // row with a leading blank shows that nothing is trimmed here, unlike in the amount fields,
    // which accept " 250.5 ".
    struct Case {
        DepositChain chain;
        const char *address;
        bool ok;
    } cases[] = {
        {DepositChain::tron, "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj6t", true},
        {DepositChain::tron, "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj6", false},   // 33 characters
        {DepositChain::tron, "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj6tt", false}, // 35
        {DepositChain::tron, "AR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj6t", false},  // not "T"
        {DepositChain::tron, "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj60", false},  // "0" is no base58 digit
        {DepositChain::tron, "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLjOl", false},  // "O" and "l" neither
        {DepositChain::tron, "0xdAC17F958D2ee523a2206206994597C13D831ec7", false},
        {DepositChain::eth, "0xdAC17F958D2ee523a2206206994597C13D831ec7", true},
        {DepositChain::eth, "0xdac17f958d2ee523a2206206994597c13d831ec7", true},
        {DepositChain::eth, "0XdAC17F958D2ee523a2206206994597C13D831ec7", false}, // "0X"
        {DepositChain::eth, "0xdAC17F958D2ee523a2206206994597C13D831ec", false},  // 39 digits
        {DepositChain::eth, "0xgAC17F958D2ee523a2206206994597C13D831ec7", false}, // not hex
        {DepositChain::eth, "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj6t", false},
        {DepositChain::eth, " 0xdAC17F958D2ee523a2206206994597C13D831ec7", false},
        {DepositChain::eth, "", false},
        {DepositChain::tron, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isDepositAddressOf(c.chain, QString::fromLatin1(c.address)), c.ok);
    }
    // The fixed contracts are of their own chain's form.
    for (DepositChain chain : {DepositChain::tron, DepositChain::eth})
        EXPECT_TRUE(isDepositAddressOf(chain, QLatin1String(depositChainInfo(chain).contract)));
}

TEST(WalletHome, AmountsAndMasks)
{
    // The dollar sign goes before the number and " USDT" after it. The text is the plain decimal:
    // no grouping, no padding to cents, and the minus stands after the dollar sign.
    // walletRecordRow differs in all three and shows "-$1,234.56".
    EXPECT_EQ(walletAmountText(TransFerWay::wire, Decimal::parse("1234.50")), "$1234.5");
    EXPECT_EQ(walletAmountText(TransFerWay::wire, Decimal::parse("-12.5")), "$-12.5");
    EXPECT_EQ(walletAmountText(TransFerWay::wire, Decimal()), "$0");
    EXPECT_EQ(walletAmountText(TransFerWay::crypto, Decimal()), "0 USDT");
    // A tiny amount is neither rounded away nor written with an exponent.
    EXPECT_EQ(walletAmountText(TransFerWay::crypto, Decimal::parse("0.000000001")), "0.000000001 USDT");

    // With the number hidden, an eight-digit account shows twelve stars, so the mask does not give
    // its length away.
    EXPECT_EQ(maskedAccountNumber("12345678", false), "************");
    // When shown, the first four and last four characters stand around four stars, whatever the
    // length between them. This starts at seven characters, where both ends share a digit:
    // "1234567" gives 1234 and 4567. Six or fewer show only stars.
    EXPECT_EQ(maskedAccountNumber("12345678", true), "1234****5678");
    EXPECT_EQ(maskedAccountNumber("ABCD12345678", true), "ABCD****5678");
    EXPECT_EQ(maskedAccountNumber("123456", true), "******");
    EXPECT_EQ(maskedAccountNumber("1234567", true), "1234****4567");
}

TEST(WalletHome, InputsFromTheSpotWallet)
{
    // Without a wallet the home page still gets a full set of values: "-" for the account number
    // and zero for the amounts, each in its account's own currency form.
    const WalletHomeInputs none = walletHomeInputs(TransFerWay::wire, std::nullopt, true);
    EXPECT_EQ(none.accountNumber, "-");
    EXPECT_EQ(none.toVariantMap().value("totalText").toString(), "$0");
    EXPECT_EQ(walletHomeInputs(TransFerWay::crypto, std::nullopt, true).toVariantMap().value("frozenText").toString(),
              "0 USDT");

    // The wallet holds two sets of amounts, the usd ones for the wire account and the plain ones
    // for crypto. Both totals are set, 3000 and 10, so that reading the wrong set would show.
    SpotWallet w;
    w.walletNumber = QStringLiteral("QV1");
    w.usdAmount = Decimal::parse("3000");
    w.usdFloatingPnl = Decimal::parse("-12.5");
    w.amount = Decimal::parse("10");
    const WalletHomeInputs usd = walletHomeInputs(TransFerWay::wire, w, true);
    EXPECT_EQ(usd.totalBalance, Decimal(3000));
    EXPECT_TRUE(usd.availableBalance.isZero()); // missing amount: 0
    EXPECT_TRUE(usd.toVariantMap().value("floatingNegative").toBool());
    // The USDT account never counts as bank-bound.
    EXPECT_FALSE(walletHomeInputs(TransFerWay::crypto, w, true).bankBound);
    // An empty wallet number reads the same as no wallet at all.
    w.walletNumber = QString();
    EXPECT_EQ(walletHomeInputs(TransFerWay::crypto, w, true).accountNumber, "-");
}

TEST(WalletHome, OffersByAccountAndBinding)
{
    // The Compact columns hold the answers for the argument false; with true, transfer and history
    // are offered in every row. An unbound wire account offers only adding a card, and a bound one
    // offers everything else. The two crypto rows are equal because binding has no effect on that
    // account.
    struct Case {
        TransFerWay way;
        bool bound;
        bool transferCompact, historyCompact, more, addCard;
    } cases[] = {
        {TransFerWay::wire, false, false, false, false, true},
        {TransFerWay::wire, true, true, true, true, false},
        {TransFerWay::crypto, false, true, true, true, false},
        {TransFerWay::crypto, true, true, true, true, false},
    };
    for (const Case &c : cases) {
        // The tens carry the account and the last digit the binding, so a failure names its row.
        SCOPED_TRACE(int(c.way) * 10 + c.bound);
        const WalletHomeInputs in = walletHomeInputs(c.way, std::nullopt, c.bound);
        EXPECT_EQ(in.offersTransfer(false), c.transferCompact);
        EXPECT_EQ(in.offersHistory(false), c.historyCompact);
        EXPECT_TRUE(in.offersTransfer(true));
        EXPECT_TRUE(in.offersHistory(true));
        EXPECT_EQ(in.offersMore(), c.more);
        EXPECT_EQ(in.offersAddBankCard(), c.addCard);
    }
}

class WireDeposit : public ::testing::Test {
protected:
    // The expected texts are the English ones with US number forms, so the locale is fixed for
    // each test and cleared again afterwards, which keeps it from reaching tests that do not use
    // this fixture.
    void SetUp() override { setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { clearTranslationLocale(); }
};

TEST_F(WireDeposit, AmountRules)
{
    // The rules apply in order: blank text is a missing field, anything that is not a plain
    // decimal above zero is no amount, and only then comes the minimum. So "0.00" asks for an
    // amount, while "0.009" is told about the 0.01 limit. Grouping commas and exponents are not
    // accepted, and blanks around the number are ignored.
    struct Case {
        const char *text;
        const char *error; // English text; "" when the amount may be sent
    } cases[] = {
        {"", "This field is required"},
        {"   ", "This field is required"},
        {"abc", "Please enter an amount"},
        {"1,000", "Please enter an amount"},
        {"1e3", "Please enter an amount"},
        {"-5", "Please enter an amount"},
        {"0", "Please enter an amount"},
        {"0.00", "Please enter an amount"},
        {"0.009", "The minimum amount is 0.01 USD"},
        {"0.01", ""},
        {" 250.5 ", ""},
        {"100", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wireDepositAmountError(QString::fromLatin1(c.text)), QString::fromLatin1(c.error));
    }
}

TEST(BankRecords, SearchPutsTheKeywordUnderItsTypeOnly)
{
    struct Case {
        int index;
        const char *key;
    } cases[] = {{0, "swiftCode"}, {1, "ibanCode"}, {2, "name"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const auto type = bankSearchTypeFromIndex(c.index);
        // The type is dereferenced just below, so a missing one has to end the test here.
        ASSERT_TRUE(type);
        const QJsonObject body = BankSearchQuery{*type, QStringLiteral("MHCB")}.toJson();
        // All three keys are sent every time, with null under the two that were not chosen. The
        // size check catches a key added beside them.
        EXPECT_EQ(body.size(), 3);
        for (const char *key : {"swiftCode", "ibanCode", "name"})
            EXPECT_EQ(body.value(QLatin1String(key)), qstrcmp(key, c.key) == 0 ? QJsonValue("MHCB") : QJsonValue(QJsonValue::Null))
                << key;
    }
    // Only 0 to 2 are search types; an index on either side, such as the -1 of an empty selection,
    // gives none.
    EXPECT_FALSE(bankSearchTypeFromIndex(3));
    EXPECT_FALSE(bankSearchTypeFromIndex(-1));
}

TEST(BankRecords, DirectoryEntriesAndTheBindBody)
{
    // Values of any type read as their text; absent and null as none.
    const BankDirectoryEntry e = BankDirectoryEntry::fromJson(
        parse(R"({"flag":"JP","code":12345,"bankName":"Mizuho","country":"Japan","countryCode":"JP","city":null})"));
    EXPECT_EQ(e.code, QString("12345"));
    EXPECT_FALSE(e.city);
    EXPECT_FALSE(e.address);
    // Only the code decides whether an entry can be picked: a missing or blank one rules it out,
    // as the two entries below show, while a missing city or address does not.
    EXPECT_TRUE(e.pickable());
    EXPECT_EQ(BankDirectoryEntry::fromJson(e.toJson()), e);
    EXPECT_FALSE(BankDirectoryEntry::fromJson(parse(R"({"bankName":"No code"})")).pickable());
    EXPECT_FALSE(BankDirectoryEntry::fromJson(parse(R"({"code":"  "})")).pickable());

    // The body comes from the bank alone: its code is the SWIFT code, its
    // country and city go as texts, a value it lacks as null.
    BankBindRequest r;
    r.bank = e;
    r.account = QStringLiteral("1234567890");
    r.holderName = QStringLiteral("DEMO TRADER");
    r.holderAddress = QStringLiteral("Shinjuku");
    // Whole objects are compared, so a missing or extra key fails as well. The bank's country goes
    // into countryText while country itself stays null, and cityText is null because this entry
    // has no city.
    EXPECT_EQ(r.toJson(), parse(R"({"country":null,"countryText":"Japan","countryCode":"JP","city":null,"cityText":null,
        "bankName":"Mizuho","address":null,"swiftCode":"12345","account":"1234567890","holderName":"DEMO TRADER",
        "holderAddress":"Shinjuku","user":null})"));
}

TEST_F(WireDeposit, RequiredFieldsNeedMoreThanBlanks)
{
    // The ideographic space U+3000 counts as blank too, so a field filled only with it is still
    // missing.
    for (const char *blank : {"", " ", "\t\n", "\u3000"})
        EXPECT_EQ(requiredFieldError(QString::fromUtf8(blank)), "This field is required") << blank;
    EXPECT_EQ(requiredFieldError(QStringLiteral(" a ")), "");
}

TEST(WalletLedger, RecordsReadTheirTypesStrictly)
{
    // A ten-digit time is seconds, a thirteen-digit one milliseconds; both
    // write back as milliseconds. A number amount reads through its text.
    const WalletRecord r = WalletRecord::fromJson(
        parse(R"({"id":77,"amount":-12.5,"type":4.9,"walletType":0,"coinType":100,"tickerName":"XAUUSD","gmtCreate":"1704067200"})"));
    EXPECT_EQ(r.id, QString("77"));
    EXPECT_EQ(r.amount, Decimal::parse("-12.5"));
    // A fraction in the type is cut off, not rounded: 4.9 reads as 4.
    EXPECT_EQ(r.type, 4);
    EXPECT_EQ(r.toJson().value("gmtCreate").toInteger(), 1704067200000);
    EXPECT_EQ(WalletRecord::fromJson(parse(R"({"gmtCreate":"1704067200123"})")).gmtCreate->toMSecsSinceEpoch(), 1704067200123);
    // An absent amount stays absent in the record; it becomes a zero only when walletRecordRow
    // makes its text.
    EXPECT_FALSE(WalletRecord::fromJson(parse("{}")).amount);

    // The time may come as a text, but a type may not, even when the text is a number. A decimal
    // comma and a boolean coinType are refused as well.
    for (const char *bad : {R"({"type":"4"})", R"({"amount":"12,5"})", R"({"coinType":true})"})
        EXPECT_THROW(WalletRecord::fromJson(parse(bad)), std::exception) << bad;
    EXPECT_THROW(FundOrder::fromJson(parse(R"({"status":"0"})")), std::exception);
}

namespace {

// An amount of 20 significant digits (a double keeps 17), a different one
// for each field, negative every other time.
std::string twentyDigitAmount(int i)
{
    // For i = 0 this gives 12345678901234567.891 and for i = 1 -22345678901234567.891. The last
    // decimal is not zero, so toString has nothing to drop and the texts can be compared exactly.
    // From i = 9 the leading part has two digits, which makes the number one digit longer.
    return (i % 2 ? "-" : "") + std::to_string(i + 1) + "2345678901234567.891";
}

// A reply {"code":0,"data":{...}} whose fields are number amounts, read as
// the app reads every reply; answers its data read as T, written back.
template <typename T>
QJsonObject readBackNumberAmounts(const std::vector<const char *> &keys)
{
    // The JSON is put together as text because a QJsonObject would store each amount as a double
    // and lose digits before the code under test saw them.
    std::string data;
    for (std::size_t i = 0; i < keys.size(); ++i)
        data += (i ? "," : "") + std::string("\"") + keys[i] + "\":" + twentyDigitAmount(int(i));
    HttpReply reply;
    reply.body = QByteArray::fromStdString(R"({"code":0,"msg":"","data":{)" + data + "}}");
    // The reply's own reader is used instead of parse(), which goes through QJsonDocument and
    // would round the amounts.
    const auto envelope = reply.jsonObject();
    EXPECT_TRUE(envelope.has_value());
    const ApiResponse<T> r = parseApiResponse<T>(envelope.value_or(QJsonObject()));
    EXPECT_TRUE(r.data.has_value());
    return r.data ? r.data->toJson() : QJsonObject();
}

} // namespace

// Amounts the server sends as JSON numbers keep every digit in each
// wallet record; the trading account binding takes amounts as texts only,
// long or short.
TEST(WalletRecords, NumberAmountsOfTwentyDigitsReadExactly)
{
    struct Case {
        const char *record;
        std::vector<const char *> keys;
        // A pointer to the function lets instances for different record types share one table.
        QJsonObject (*readBack)(const std::vector<const char *> &);
    };
    const Case cases[] = {
        {"WalletRecord", {"amount"}, &readBackNumberAmounts<WalletRecord>},
        {"FundOrder", {"amount"}, &readBackNumberAmounts<FundOrder>},
        {"SpotWallet",
         {"amount", "freezeAmount", "marginAmount", "availableBalance", "floatingPnl", "usdAmount", "usdFreezeAmount",
          "usdMarginAmount", "usdAvailableBalance", "usdFloatingPnl"},
         &readBackNumberAmounts<SpotWallet>},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const QJsonObject back = c.readBack(c.keys);
        // toString() on a JSON value that is not a text gives an empty one, so this also checks
        // that toJson writes amounts as texts.
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(back.value(QLatin1String(c.keys[i])).toString().toStdString(), twentyDigitAmount(int(i))) << c.keys[i];
    }

    HttpReply stat;
    stat.body = QByteArray::fromStdString(R"({"code":0,"data":{"totalProfile":)" + twentyDigitAmount(3) + "}}");
    const auto total = parseApiResponse<WalletRecordStat>(stat.jsonObject().value());
    EXPECT_EQ(total.data->totalProfile->toStdString(), twentyDigitAmount(3));

    // A short and a long number are both tried because the reply reader keeps the digits of long
    // numbers; such a number must still not pass for the text that the binding requires.
    for (const std::string &number : {std::string("12.34"), twentyDigitAmount(0)}) {
        SCOPED_TRACE(number);
        HttpReply account;
        account.body = QByteArray(kAccount).replace("\"amount\":\"12.3400\"", QByteArray::fromStdString("\"amount\":" + number));
        // Checked first, so that a reply that cannot be parsed is not mistaken for a refused
        // amount.
        ASSERT_TRUE(account.jsonObject().has_value());
        EXPECT_THROW(TradingAccountBinding::fromJson(*account.jsonObject()), JsonReadError);
    }
    QJsonObject longText = parse(kAccount);
    longText.insert(QStringLiteral("amount"), QString::fromStdString(twentyDigitAmount(0)));
    EXPECT_EQ(TradingAccountBinding::fromJson(longText).amount.toStdString(), twentyDigitAmount(0));
}

TEST(WalletLedger, QueriesWriteEveryKey)
{
    WalletRecordQuery q;
    q.coinType = 100;
    // Filters that are not set are written as null instead of being left out, and walletType
    // starts as 0.
    EXPECT_EQ(q.toJson(), parse(R"({"type":null,"coinType":100,"walletType":0,"startTime":null,"endTime":null})"));
    q.type = 8;
    // The time is given in UTC so that the expected milliseconds do not depend on the time zone of
    // the machine.
    q.startTime = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(q.toJson().value("startTime").toInteger(), 1704067200000);
    EXPECT_EQ(q.toJson().value("type"), 8);

    FundOrderQuery f;
    f.coinType = 1;
    f.inPending = true;
    EXPECT_EQ(f.toJson(), parse(R"({"coinType":1,"status":null,"inPending":true,"type":null,"startTime":null,"endTime":null})"));
}

class WalletLedgerRows : public ::testing::Test {
protected:
    void SetUp() override { setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { clearTranslationLocale(); }
};

TEST_F(WalletLedgerRows, WhatARowShows)
{
    // The counterpart label appears only when the record has a sourceUserName, and the type picks
    // the word: "Trader" for 5, "Pilot" for 8. Of the types here only 4 shows a market, with "--"
    // when the ticker is missing. Amounts are cut to cents, not rounded: -1234.567 shows as
    // -$1,234.56. An unknown or absent type is labelled "--".
    struct Case {
        const char *json;
        const char *typeLabel, *amount, *counterpart, *market;
        bool negative;
    } cases[] = {
        {R"({"type":5,"amount":"12.5"})", "Opening Commission", "$12.50", "", "", false},
        {R"({"type":5,"amount":"12.5","sourceUserName":"Ann"})", "Opening Commission", "$12.50", "Trader", "", false},
        {R"({"type":8,"amount":"3","sourceUserName":"Ann"})", "Pilot Reward", "$3.00", "Pilot", "", false},
        {R"({"type":4,"amount":"-1234.567"})", "Overnight Interest", "-$1,234.56", "", "--", true},
        {R"({"type":4,"amount":"-1","tickerName":"XAUUSD"})", "Overnight Interest", "-$1.00", "", "XAUUSD", true},
        {R"({"type":42})", "--", "$0.00", "", "", false},
        {R"({})", "--", "$0.00", "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const QVariantMap row = walletRecordRow(WalletRecord::fromJson(parse(c.json)));
        EXPECT_EQ(row.value("typeLabel").toString(), QString::fromUtf8(c.typeLabel));
        EXPECT_EQ(row.value("amountText").toString(), QString::fromLatin1(c.amount));
        EXPECT_EQ(row.value("counterpartLabel").toString(), QString::fromLatin1(c.counterpart));
        EXPECT_EQ(row.value("marketName").toString(), QString::fromLatin1(c.market));
        EXPECT_EQ(row.value("negative").toBool(), c.negative);
        // None of the records above has a gmtCreate, so every row must show the placeholder.
        EXPECT_EQ(row.value("timeText").toString(), "--");
    }

    // Kind and sign follow different rules. Only type 1 is a deposit, yet only type 0 turns the
    // amount negative, so type 2 is labelled Withdraw and shows "+5.00". A zero or absent amount
    // has no sign.
    struct Order {
        const char *json;
        const char *kind, *amount;
        int sign;
    } orders[] = {
        {R"({"type":1,"amount":"5"})", "Deposit", "+5.00", 1},
        {R"({"type":0,"amount":"5"})", "Withdraw", "-5.00", -1},
        {R"({"type":0,"amount":"0"})", "Withdraw", "0.00", 0},
        {R"({"type":2,"amount":"5"})", "Withdraw", "+5.00", 1},
        {R"({"type":1})", "Deposit", "0.00", 0},
    };
    for (const Order &o : orders) {
        SCOPED_TRACE(o.json);
        const QVariantMap row = fundOrderRow(FundOrder::fromJson(parse(o.json)));
        EXPECT_EQ(row.value("kindKey").toString(), QString::fromLatin1(o.kind));
        EXPECT_EQ(row.value("amountText").toString(), QString::fromLatin1(o.amount));
        EXPECT_EQ(row.value("sign").toInt(), o.sign);
        EXPECT_EQ(row.value("day").toString(), "--"); // no time: no made-up one
    }
}

TEST_F(WireDeposit, WithdrawalAmountRules)
{
    const std::optional<Decimal> balance = Decimal::parse("2549.9");
    const QString digits30 = QStringLiteral("1") + QString(29, QLatin1Char('0'));
    const QString digits2000 = QStringLiteral("1") + QString(1999, QLatin1Char('0'));
    // When a text breaks several rules, the order decides the message. 0.009 is both too small and
    // finer than cents, and the minimum is reported; 1000000000000 is over both the cap and the
    // balance, and the cap is reported. The balance of 2549.9 may be taken out in full, but
    // 2549.91 is one cent too much.
    struct Case {
        QString text;
        std::optional<Decimal> available;
        const char *error; // English text; "" when the amount may be sent
    } cases[] = {
        {"", balance, "This field is required"},
        {"  ", balance, "This field is required"},
        {"-5", balance, "Please enter an amount"},
        {"0", balance, "Please enter an amount"},
        {"0.00", balance, "Please enter an amount"},
        {"abc", balance, "Please enter an amount"},
        {"1e3", balance, "Please enter an amount"},
        {"0.009", balance, "The minimum amount is 0.01 USD"},
        {"10.123", balance, "Enter at most 2 decimal places"}, // finer than cents: refused, never rounded
        {"10.120", balance, ""},                                // a trailing zero is no finer
        {"2549.91", balance, "Insufficient balance"},
        // More whole digits than the cap: the field says so before any balance check,
        // and a text of thousands of digits is never read as a number.
        {"999999999999.99", balance, "Insufficient balance"},
        {"1000000000000", balance, "The maximum amount is 999,999,999,999.99 USD"},
        {"0001000.5", balance, ""}, // leading zeros are no digits
        {digits30, balance, "The maximum amount is 999,999,999,999.99 USD"},
        {digits2000, balance, "The maximum amount is 999,999,999,999.99 USD"},
        {digits2000 + ".5", balance, "The maximum amount is 999,999,999,999.99 USD"},
        {"100", std::nullopt, "Insufficient balance"},   // no known balance: nothing may leave
        {"0.01", balance, ""},
        {"100.50", balance, ""},
        {" 2549.90 ", balance, ""},
    };
    for (const Case &c : cases) {
        // The trace is cut to 40 characters to keep the 2000-digit texts out of the failure
        // output.
        SCOPED_TRACE(c.text.left(40).toStdString());
        EXPECT_EQ(withdrawalAmountError(c.text, c.available), QString::fromLatin1(c.error));
    }
    // The accepted value is read from the trimmed text and loses its trailing zero.
    EXPECT_EQ(acceptedAmount(QStringLiteral(" 100.50 ")).toString(), "100.5");
    // The deposit form names its own currency; an empty text reads as no amount.
    EXPECT_EQ(validateDepositAmount(QString(), QStringLiteral("USDT")), "Please enter an amount");
    EXPECT_EQ(validateDepositAmount(QStringLiteral("0.001"), QStringLiteral("USDT")), "The minimum amount is 0.01 USDT");
    // The cap itself is still allowed, and a deposit is not measured against any balance.
    EXPECT_EQ(validateDepositAmount(QStringLiteral("999999999999.99"), QStringLiteral("USDT")), "");
    EXPECT_EQ(validateDepositAmount(digits2000, QStringLiteral("USDT")),
              "The maximum amount is 999,999,999,999.99 USDT");
}

TEST(WalletAmounts, CardTailShowsTheLastFour)
{
    // The stars are always six, whatever the length, so a four-digit number shows in full behind
    // them.
    EXPECT_EQ(maskedCardTail(QStringLiteral("1234567890")), "******7890");
    EXPECT_EQ(maskedCardTail(QStringLiteral("3333")), "******3333");
    EXPECT_EQ(maskedCardTail(QStringLiteral("123")), "******"); // too short to show a part of it
}

TEST(ExchangeKeypad, KeysBuildOneAmount)
{
    // The last column counts the textChanged signals, which come only when the text really
    // changes: a second dot, a dot on empty text or a delete on empty text sends none. In the
    // sixth row the text runs 1, 1., 1, 1., 1.2, which makes five changes and shows that a deleted
    // dot may be typed again. Leading zeros are kept, and "12" is refused because a press takes
    // one key.
    struct Case {
        QStringList keys;
        const char *text;
        int changes;
    } cases[] = {
        {{"."}, "", 0},
        {{"1", ".", "."}, "1.", 2},
        {{"1", ".", "5", "."}, "1.5", 3},
        {{"<-"}, "", 0},
        {{"0", "0", "7"}, "007", 3},
        {{"1", ".", "<-", ".", "2"}, "1.2", 5},
        {{"9", "<-", "<-"}, "", 2},
        {{"x", "12", "5"}, "5", 1}, // not a key
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys.join(' ').toStdString());
        ExchangeKeypad pad;
        // The spy is attached before the first press so that it counts every change, and each case
        // has its own pad, so no text carries over.
        QSignalSpy changed(&pad, &ExchangeKeypad::textChanged);
        for (const QString &k : c.keys)
            pad.press(k);
        EXPECT_EQ(pad.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(changed.count(), c.changes);
    }
    // The order is part of the check. The names are the same ones press() takes, "<-" being the
    // delete key.
    EXPECT_EQ(ExchangeKeypad::keys().join(' '), "1 2 3 4 5 6 7 8 9 0 . <-");
}
