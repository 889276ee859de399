/*
 * Parses JSON socket frames in two passes over one padded copy of the bytes.
 * SocketFrameReader::read walks the frame object, keeps the header fields as owned values and
 * remembers an object content only as a byte range; content or checkContent then parses that range
 * with the same parser. The readModel overloads are built on readFields, which offers each key to
 * a callback and validates what the callback declines, because On-Demand parsing checks only what
 * is consumed. Required fields are tracked with flags and tested after the object ends, as keys
 * may come in any order. Input that is malformed or does not fit is reported as SocketFrameError.
 * The accessors describe the last frame passed to read, so read has to come first.
 */
#include "socketframe.h"

#include "accountevents.h"
#include "pushmodels.h"
#include "socketevents.h"
#include "timehelpers.h"
#include "timing.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <simdjson.h>

#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

namespace quorvi {

namespace od = simdjson::ondemand;

// Holds the simdjson parser behind a pointer, so the header needs no simdjson include. Its buffers
// are reused by each pass, and a new pass invalidates the string views handed out by the one
// before.
struct SocketFrameReader::Parser {
    od::parser parser;
};

namespace {

// Joins the key and the reason, so a ticker push without its ticker throws "ticker: missing".
[[noreturn]] void fail(std::string_view key, const char *what)
{
    std::string message;
    message.reserve(key.size() + 40);
    message.append(key).append(": ").append(what);
    throw SocketFrameError(message);
}

// Malformed JSON (bad structure, a bad number, string or literal).
[[noreturn]] void malformed()
{
    throw SocketFrameError("not a JSON object");
}

// Unwraps a simdjson result, turning an error code into SocketFrameError. It binds only to
// rvalues, which is why loop items are passed with std::move.
template <typename T>
T take(simdjson::simdjson_result<T> &&result)
{
    T value;
    if (std::move(result).get(value) != simdjson::SUCCESS)
        malformed();
    return value;
}

// Only looks at the type and does not consume the value; the caller still has to read or check it.
// The type comes from the first character, so it proves nothing about the rest of the value.
od::json_type typeOf(od::value &v)
{
    return take(v.type());
}

// The raw token of a number runs up to the next token, so in {"a": 1.50 } it is "1.50 " with the
// space, which is cut here.
std::string_view trimmed(std::string_view token)
{
    while (!token.empty()) {
        const char c = token.back();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            break;
        token.remove_suffix(1);
    }
    return token;
}

// A number's text as it was sent, after checking it is a JSON number.
std::string_view numberText(od::value &v)
{
    // The token is taken before get_double consumes the value. The double serves only as a syntax
    // check: returning the text keeps digits that a double would lose, so 1.50 stays "1.50".
    const std::string_view text = trimmed(v.raw_json_token());
    double ignored;
    if (v.get_double().get(ignored) != simdjson::SUCCESS)
        malformed();
    return text;
}

// A value whose type reads as null must be the literal itself.
void expectNull(od::value &v)
{
    if (!take(v.is_null()))
        malformed();
}

// Declared ahead because checkObject and checkValue call each other for nested values.
void checkValue(od::value v);

// Consumes every field, keys included: a bad escape in a key is noticed only when the key is
// unescaped.
void checkObject(od::object object)
{
    for (auto item : object) {
        od::field field = take(std::move(item));
        (void)take(field.unescaped_key());
        checkValue(field.value());
    }
}

// Any JSON value, checked to be well-formed without being kept.
void checkValue(od::value v)
{
    switch (typeOf(v)) {
    case od::json_type::object:
        checkObject(take(v.get_object()));
        return;
    case od::json_type::array:
        for (auto item : take(v.get_array()))
            checkValue(take(std::move(item)));
        return;
    case od::json_type::string:
        (void)take(v.get_string());
        return;
    case od::json_type::number:
        (void)numberText(v);
        return;
    case od::json_type::boolean:
        (void)take(v.get_bool());
        return;
    case od::json_type::null:
        expectNull(v);
        return;
    }
    // Reached when the type is none of the cases above.
    malformed();
}

// Calls take(key, value) for each field of an object; a field it does not
// take (returns false) is checked all the same.
template <typename F>
void readFields(od::object object, F &&takeField)
{
    for (auto item : object) {
        od::field field = take(std::move(item));
        const std::string_view key = take(field.unescaped_key());
        od::value value = field.value();
        if (!takeField(key, value))
            checkValue(value);
    }
}


// Passes the length explicitly, so an escaped NUL inside a string does not cut the text short.
QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The text form of a value (see jsonread.h): a string as it is, a number
// as it was sent, a bool as "true"/"false", an object or list as compact
// JSON; none for null.
std::optional<std::string> textForm(od::value &v)
{
    // Returns an owned string because the views from simdjson point into the parser's or the
    // frame's buffer, which the next pass or frame overwrites.
    switch (typeOf(v)) {
    case od::json_type::string:
        return std::string(take(v.get_string()));
    case od::json_type::number:
        return std::string(numberText(v));
    case od::json_type::boolean:
        return take(v.get_bool()) ? std::string("true") : std::string("false");
    case od::json_type::null:
        expectNull(v);
        return std::nullopt;
    case od::json_type::object:
    case od::json_type::array: {
        // Rare: checked, then written compactly as a JSON tree would be.
        const std::string_view raw = typeOf(v) == od::json_type::object ? take(take(v.get_object()).raw_json())
                                                                        : take(take(v.get_array()).raw_json());
        QJsonParseError error{};
        // raw_json only finds where the value ends, so this parse is also the check of what is
        // inside. QJsonObject keeps its keys sorted, so {"b":1, "a":2} comes out as {"a":2,"b":1}.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(raw.data(), qsizetype(raw.size())), &error);
        if (error.error != QJsonParseError::NoError)
            malformed();
        return doc.toJson(QJsonDocument::Compact).toStdString();
    }
    }
    malformed();
}

// Gives the same text as textForm, but converts strings and numbers straight to QString without a
// std::string in between. Latin-1 is enough for a number, whose characters are all ASCII.
std::optional<QString> text(od::value &v)
{
    switch (typeOf(v)) {
    case od::json_type::string:
        return utf8(take(v.get_string()));
    case od::json_type::number: {
        const std::string_view digits = numberText(v);
        return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
    }
    default:
        if (auto t = textForm(v))
            return utf8(*t);
        return std::nullopt;
    }
}

// Any JSON number, a fraction cut toward zero; none for null.
std::optional<int> intField(std::string_view key, od::value &v)
{
    const od::json_type type = typeOf(v);
    if (type == od::json_type::null) {
        expectNull(v);
        return std::nullopt;
    }
    if (type != od::json_type::number) {
        // The value is checked before the type is reported, so broken JSON shows up as malformed
        // and not as a wrong type. The other field readers keep this order too.
        checkValue(v);
        fail(key, "expected a number");
    }
    std::int64_t whole;
    // Integers take this path. For 2.9 or 1e3 get_int64 fails without consuming the value, so the
    // double below can still read it: 2.9 gives 2, -2.9 gives -2 and 1e3 gives 1000.
    if (v.get_int64().get(whole) == simdjson::SUCCESS) {
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
            fail(key, "expected a number in the int range");
        return int(whole);
    }
    const double d = std::trunc(take(v.get_double()));
    // The range is tested before the cast, because converting a double outside the int range is
    // undefined behaviour.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        fail(key, "expected a number in the int range");
    return int(d);
}

// Accepts only true, false and null; the string "true" and the number 1 both fail.
std::optional<bool> boolField(std::string_view key, od::value &v)
{
    const od::json_type type = typeOf(v);
    if (type == od::json_type::null) {
        expectNull(v);
        return std::nullopt;
    }
    if (type != od::json_type::boolean) {
        checkValue(v);
        fail(key, "expected a bool");
    }
    return take(v.get_bool());
}

// A decimal from a JSON string or number, digits as sent; none for null.
std::optional<Decimal> decimalField(std::string_view key, od::value &v)
{
    // Only a view: it points into the parser's or the frame's buffer and is parsed before anything
    // else is read.
    std::string_view digits;
    switch (typeOf(v)) {
    case od::json_type::null:
        expectNull(v);
        return std::nullopt;
    case od::json_type::string:
        digits = take(v.get_string());
        break;
    case od::json_type::number:
        digits = numberText(v);
        break;
    default:
        checkValue(v);
        fail(key, "expected a decimal");
    }
    auto d = Decimal::tryParse(digits);
    if (!d)
        fail(key, "expected a decimal");
    return d;
}

// A price that must arrive as a JSON string; 0 when null.
Decimal stringDecimal(std::string_view key, od::value &v)
{
    // Stricter than decimalField: "1.25" is taken, while a bare 1.25 fails even though its digits
    // are known.
    const od::json_type type = typeOf(v);
    if (type == od::json_type::null) {
        expectNull(v);
        return Decimal();
    }
    if (type != od::json_type::string) {
        checkValue(v);
        fail(key, "expected a decimal as a string");
    }
    auto d = Decimal::tryParse(take(v.get_string()));
    if (!d)
        fail(key, "not a decimal");
    return std::move(*d);
}

// Lenient by design of text: a number, bool, object or list becomes its text form, so the type of
// the value never makes this field fail.
std::optional<QString> textField(od::value &v)
{
    return text(v);
}

// Checks a value of the wrong type, then fails: "missing" for null.
[[noreturn]] void wrongType(std::string_view key, od::value &v, const char *expected)
{
    // The type is noted before checkValue consumes the value, since the message depends on it.
    const bool null = typeOf(v) == od::json_type::null;
    checkValue(v);
    fail(key, null ? "missing" : expected);
}

// Sets present only on success and throws on null, so a repeated key cannot turn a field that was
// found back into a missing one.
QString requiredString(std::string_view key, od::value &v, bool &present)
{
    if (typeOf(v) != od::json_type::string)
        wrongType(key, v, "expected a string");
    present = true;
    return utf8(take(v.get_string()));
}

// Null throws here at once, with the same "missing" message that missingUnless gives later for an
// absent key.
int requiredInt(std::string_view key, od::value &v, bool &present)
{
    const auto value = intField(key, v);
    if (!value)
        fail(key, "missing");
    present = true;
    return *value;
}

// A server time from its digits: a string, or a whole number through its
// integer text; none for null.
std::optional<QDateTime> timeField(std::string_view key, od::value &v)
{
    switch (typeOf(v)) {
    case od::json_type::null:
        expectNull(v);
        return std::nullopt;
    case od::json_type::string:
        if (auto t = parseTimestampUtc(take(v.get_string())))
            return t;
        break;
    case od::json_type::number: {
        std::int64_t whole;
        // A number such as 1.7e12 is not an integer token, so it is read as a double and becomes
        // 1700000000000.
        if (v.get_int64().get(whole) != simdjson::SUCCESS) {
            const double d = take(v.get_double());
            // The bound lies just under the int64 limit of about 9.22e18, so the cast that follows
            // is defined. Comparing the round trip then rejects fractions: 1700000000000.5 becomes
            // 1700000000000, which differs.
            if (d >= 9.2e18 || d <= -9.2e18 || d != double(std::int64_t(d)))
                fail(key, "not a time");
            whole = std::int64_t(d);
        }
        // The longest int64 text is 20 characters with its sign. to_chars writes no terminating
        // NUL, so the length is taken from the end pointer.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
        if (auto t = parseTimestampUtc(std::string_view(digits, std::size_t(end - digits))))
            return t;
        break;
    }
    default:
        checkValue(v);
        break;
    }
    fail(key, "not a time");
}

// Call this only after readFields has returned, when every key of the object has been seen.
void missingUnless(bool present, std::string_view key)
{
    if (!present)
        fail(key, "missing");
}

// ---- the push models ----

void readModel(od::object o, TickerPush &t)
{
    // Only these three are tracked; any other field that is absent keeps the value the model was
    // constructed with.
    bool hasMarketType = false, hasTicker = false, hasTime = false;
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "marketType")
            t.marketType = requiredInt(key, v, hasMarketType);
        else if (key == "ticker")
            t.ticker = requiredString(key, v, hasTicker);
        else if (key == "time") {
            // A null time counts as none, even after an earlier valid one, and leads to the local
            // clock below. A time that is present but unreadable throws instead.
            if (auto time = timeField(key, v)) {
                t.time = std::move(*time);
                hasTime = true;
            } else {
                hasTime = false;
            }
        } else if (key == "change")
            t.change = stringDecimal(key, v);
        else if (key == "percent")
            t.percent = stringDecimal(key, v);
        else if (key == "high")
            t.high = stringDecimal(key, v);
        else if (key == "low")
            t.low = stringDecimal(key, v);
        else if (key == "ask")
            t.ask = stringDecimal(key, v);
        else if (key == "bid")
            t.bid = stringDecimal(key, v);
        else if (key == "open")
            t.open = stringDecimal(key, v);
        else if (key == "close")
            t.close = stringDecimal(key, v);
        else if (key == "volume")
            t.volume = text(v).value_or(QStringLiteral("0"));
        else if (key == "number")
            t.number = intField(key, v).value_or(0);
        else if (key == "quoteVolume")
            t.quoteVolume = text(v).value_or(QStringLiteral("0"));
        else
            return false;
        return true;
    });
    missingUnless(hasMarketType, "marketType");
    missingUnless(hasTicker, "ticker");
    // Without a usable time the push is stamped with the current time in UTC, so a missing time
    // does not reject the push.
    if (!hasTime)
        t.time = QDateTime::fromMSecsSinceEpoch(timing::nowMs(), QTimeZone::utc());
}

void readModel(od::object o, DepthLevel &l)
{
    bool hasPrice = false;
    // Preset so that an absent volume and a null one give the same text, "null". Code that uses
    // the volume as a number has to expect it.
    l.volume = QStringLiteral("null");
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "price") {
            auto price = decimalField(key, v);
            // Assigned, not just set to true, so a later null price makes the level fail as
            // missing.
            hasPrice = price.has_value();
            if (price)
                l.price = std::move(*price);
        } else if (key == "volume") {
            l.volume = text(v).value_or(QStringLiteral("null"));
        } else {
            return false;
        }
        return true;
    });
    missingUnless(hasPrice, "price");
}

// Reads a list of price levels in the order sent. An empty list is valid and counts as present; a
// single level that is not an object or has no price rejects the whole push.
QList<DepthLevel> levels(std::string_view key, od::value &v, bool &present)
{
    if (typeOf(v) != od::json_type::array)
        wrongType(key, v, "expected a list");
    QList<DepthLevel> out;
    for (auto item : take(v.get_array())) {
        od::value level = take(std::move(item));
        if (typeOf(level) != od::json_type::object) {
            checkValue(level);
            fail(key, "expected a list of objects");
        }
        // emplace_back returns a reference to the new default level, which is filled in place.
        readModel(take(level.get_object()), out.emplace_back());
    }
    present = true;
    return out;
}

void readModel(od::object o, DepthPush &d)
{
    bool hasMarketType = false, hasTicker = false, hasAsk = false, hasBid = false;
    // Same convention as a level's volume: absent and null both read as "null". The time stays
    // text and is not parsed, unlike the ticker's.
    d.time = QStringLiteral("null");
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "marketType")
            d.marketType = requiredInt(key, v, hasMarketType);
        else if (key == "ticker")
            d.ticker = requiredString(key, v, hasTicker);
        else if (key == "ask")
            d.ask = levels(key, v, hasAsk);
        else if (key == "bid")
            d.bid = levels(key, v, hasBid);
        else if (key == "time")
            d.time = text(v).value_or(QStringLiteral("null"));
        else
            return false;
        return true;
    });
    // Both sides of the book are required, so a push that carries only "ask" is rejected; an empty
    // side has to be sent as [].
    missingUnless(hasMarketType, "marketType");
    missingUnless(hasTicker, "ticker");
    missingUnless(hasAsk, "ask");
    missingUnless(hasBid, "bid");
}

// No field is required, so {} is accepted and leaves the model as constructed. errorCode is the
// strict one: a quoted "12" there throws, while the text fields take any value.
void readModel(od::object o, OrderFailedPush &p)
{
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "orderId")
            p.orderId = textField(v);
        else if (key == "reason")
            p.reason = textField(v);
        else if (key == "symbol")
            p.symbol = textField(v);
        else if (key == "errorCode")
            p.errorCode = intField(key, v);
        else
            return false;
        return true;
    });
}

void readModel(od::object o, OrderRefPush &p)
{
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key != "orderId")
            return false;
        p.orderId = textField(v);
        return true;
    });
}

// The fill of an order: its id and its ticker ("ticker", else "symbol").
void readModel(od::object o, OrderFilledEvent &e)
{
    // Held apart until the object ends, so "ticker" wins whichever key comes first. A null ticker
    // falls back to the symbol, but an empty string counts as a ticker and is kept.
    std::optional<QString> symbol;
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "orderId")
            e.orderId = textField(v);
        else if (key == "ticker")
            e.ticker = textField(v);
        else if (key == "symbol")
            symbol = textField(v);
        else
            return false;
        return true;
    });
    if (!e.ticker)
        e.ticker = std::move(symbol);
}

// closePrice and loss stay text, so 1.50 and "1.50" give the same result and a value that is not a
// number does not reject the push.
void readModel(od::object o, OrderClosedPush &p)
{
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "orderId")
            p.orderId = textField(v);
        else if (key == "reason")
            p.reason = textField(v);
        else if (key == "closePrice")
            p.closePrice = textField(v);
        else if (key == "loss")
            p.loss = textField(v);
        else
            return false;
        return true;
    });
}

// qty goes through decimalField, so it may be a number or a string, but text that is no decimal
// rejects the whole push.
void readModel(od::object o, OrderQtyPush &p)
{
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "orderId")
            p.orderId = textField(v);
        else if (key == "qty")
            p.qty = decimalField(key, v);
        else
            return false;
        return true;
    });
}

// floatProfit has to be a decimal and marginWarning a real bool, while marginRatio is passed on as
// text without any number check.
void readModel(od::object o, OrderMarginPush &p)
{
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "orderId")
            p.orderId = textField(v);
        else if (key == "floatProfit")
            p.floatProfit = decimalField(key, v);
        else if (key == "marginRatio")
            p.marginRatio = textField(v);
        else if (key == "marginWarning")
            p.marginWarning = boolField(key, v);
        else
            return false;
        return true;
    });
}

// Both profits are optional and independent: either may be absent or null without affecting the
// other.
void readModel(od::object o, WalletFloatProfitPush &p)
{
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "userId")
            p.userId = textField(v);
        else if (key == "walletType")
            p.walletType = intField(key, v);
        else if (key == "floatProfit")
            p.floatProfit = decimalField(key, v);
        else if (key == "usdFloatProfit")
            p.usdFloatProfit = decimalField(key, v);
        else
            return false;
        return true;
    });
}

void readModel(od::object o, CommissionPush &p)
{
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "userId")
            p.userId = textField(v);
        else if (key == "name")
            p.name = textField(v);
        else if (key == "avatar")
            p.avatar = textField(v);
        else if (key == "amount")
            p.amount = decimalField(key, v);
        else if (key == "type")
            p.type = intField(key, v);
        else
            return false;
        return true;
    });
}

// The status fields and currentOrder are ints, whose fractions are cut; remark and currentStage
// accept any value as text.
void readModel(od::object o, StageStatusPush &p)
{
    readFields(o, [&](std::string_view key, od::value &v) {
        if (key == "status")
            p.status = intField(key, v);
        else if (key == "remark")
            p.remark = textField(v);
        else if (key == "currentOrder")
            p.currentOrder = intField(key, v);
        else if (key == "currentStage")
            p.currentStage = textField(v);
        else if (key == "currentStageStatus")
            p.currentStageStatus = intField(key, v);
        else
            return false;
        return true;
    });
}

// The one object of a document, read through `read`; nothing may follow it.
template <typename F>
void readDocument(od::parser &parser, const char *data, std::size_t size, std::size_t capacity, F &&read)
{
    // Capacity counts the readable bytes from data onward, and simdjson needs it to be at least
    // size plus SIMDJSON_PADDING. The read callback must consume the whole object, or the test for
    // trailing data below would find its unread part.
    od::document doc;
    if (parser.iterate(data, size, capacity).get(doc) != simdjson::SUCCESS)
        malformed();
    od::object object;
    if (doc.get_object().get(object) != simdjson::SUCCESS)
        malformed();
    read(object);
    const char *rest;
    // At the end of the input current_location gives an error, so success means that tokens are
    // left, as in {} {}.
    if (doc.current_location().get(rest) == simdjson::SUCCESS)
        malformed(); // more after the object
}

// Grows the buffer but never shrinks it, so repeated frames of similar size need no new
// allocation. Bytes past the copied text may be left from an earlier frame; the parser is told the
// real size separately.
void prepare(std::string &buffer, std::string_view bytes)
{
    if (buffer.size() < bytes.size() + simdjson::SIMDJSON_PADDING)
        buffer.resize(bytes.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(buffer.data(), bytes.data(), bytes.size());
}

} // namespace

SocketFrameReader::SocketFrameReader() : m_parser(std::make_unique<Parser>()) {}

// Defined here because unique_ptr needs the complete Parser type to delete it.
SocketFrameReader::~SocketFrameReader() = default;

void SocketFrameReader::read(std::string_view bytes)
{
    // Everything kept from the previous frame is cleared before parsing, so a field this frame
    // lacks cannot show an old value. If the parse throws, fields read up to that point stay set,
    // so the accessors should not be used after a failed read.
    m_action = {};
    m_msgType = {};
    m_fromUserId.reset();
    m_targetUserId.reset();
    m_timestamp.reset();
    m_msgId.reset();
    m_contentKind = ContentKind::absent;
    m_contentChecked = false;
    prepare(m_buffer, bytes);
    m_size = bytes.size();

    // Records a wrong type instead of throwing, which lets read succeed and leaves the error to
    // msgType or header when they are asked for the number.
    const auto number = [](od::value &v) {
        NumberField f;
        switch (typeOf(v)) {
        case od::json_type::null:
            expectNull(v);
            return f;
        case od::json_type::number: {
            std::int64_t whole;
            f.state = NumberField::number;
            // Fractions and integers beyond int64 are read as a double; nothing is cut or
            // range-checked yet.
            f.value = v.get_int64().get(whole) == simdjson::SUCCESS ? double(whole) : take(v.get_double());
            return f;
        }
        default:
            checkValue(v);
            f.state = NumberField::mistyped;
            return f;
        }
    };
    readDocument(m_parser->parser, m_buffer.data(), m_size, m_buffer.size(), [&](od::object frame) {
        readFields(frame, [&](std::string_view key, od::value &v) {
            if (key == "action") {
                m_action = number(v);
            } else if (key == "msgType") {
                m_msgType = number(v);
            } else if (key == "content") {
                const od::json_type type = typeOf(v);
                if (type == od::json_type::object) {
                    // Kept as text: read or checked once the handler is known.
                    const std::string_view raw = take(take(v.get_object()).raw_json());
                    m_contentKind = ContentKind::object;
                    // Kept as an offset into m_buffer, from which contentJson rebuilds the view.
                    // raw_json returns a view of the source bytes, so the subtraction stays within
                    // one buffer.
                    m_contentBegin = std::size_t(raw.data() - m_buffer.data());
                    m_contentSize = raw.size();
                    m_contentChecked = false;
                } else {
                    checkValue(v);
                    // A null content is treated like one that was not sent. Other types were fully
                    // checked just above, so checkContent has nothing left to do for them.
                    m_contentKind = type == od::json_type::null ? ContentKind::absent : ContentKind::other;
                }
            } else if (key == "timestamp") {
                m_timestamp = textForm(v);
            } else if (key == "msgId") {
                m_msgId = textForm(v);
            } else if (key == "fromUserId") {
                m_fromUserId = textForm(v);
            } else if (key == "targetUserId") {
                m_targetUserId = textForm(v);
            } else {
                return false;
            }
            return true;
        });
    });
}

// Unlike header, this never throws and does not cut fractions: 4.0 gives 4, but 4.5, a string or a
// missing action gives none. The 1e9 limit keeps the cast to int in range.
std::optional<int> SocketFrameReader::integralAction() const
{
    const double code = m_action.value;
    if (m_action.state != NumberField::number || code != std::trunc(code) || std::fabs(code) > 1e9)
        return std::nullopt;
    return int(code);
}

namespace {

std::optional<int> headerInt(std::string_view key, double value, bool mistyped, bool absent)
{
    if (absent)
        return std::nullopt;
    if (mistyped)
        fail(key, "expected a number");
    // Cut first, then compared, so 2147483647.5 is accepted as 2147483647 while 2147483648 throws.
    const double d = std::trunc(value);
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        fail(key, "expected a number in the int range");
    return int(d);
}

std::optional<QString> qtext(const std::optional<std::string> &t)
{
    return t ? std::optional<QString>(utf8(*t)) : std::nullopt;
}

} // namespace

std::optional<int> SocketFrameReader::msgType() const
{
    return headerInt("msgType", m_msgType.value, m_msgType.state == NumberField::mistyped,
                     m_msgType.state == NumberField::absent);
}

std::optional<QString> SocketFrameReader::msgId() const
{
    return qtext(m_msgId);
}

// Throws for a missing action first, then for a missing msgType. The message's content is left as
// constructed.
SocketMessage<QJsonValue> SocketFrameReader::header() const
{
    SocketMessage<QJsonValue> m;
    const auto action = headerInt("action", m_action.value, m_action.state == NumberField::mistyped,
                                  m_action.state == NumberField::absent);
    if (!action)
        throw SocketFrameError("action: missing");
    const auto type = msgType();
    if (!type)
        throw SocketFrameError("msgType: missing");
    m.action = *action;
    m.msgType = *type;
    m.fromUserId = qtext(m_fromUserId);
    m.targetUserId = qtext(m_targetUserId);
    m.timestamp = m_timestamp ? utf8(*m_timestamp) : QString();
    // Only a msgId that is absent or null falls back to the timestamp; an empty string that was
    // sent is kept. With neither sent, both are empty.
    m.msgId = m_msgId ? utf8(*m_msgId) : m.timestamp;
    return m;
}

// Meaningful only while the content kind is object, since read does not reset the range. The view
// ends with the next read, which overwrites the buffer.
std::string_view SocketFrameReader::contentJson() const
{
    return std::string_view(m_buffer.data() + m_contentBegin, m_contentSize);
}

void SocketFrameReader::checkContent()
{
    // Content already read or checked is not parsed again, so calling this after content costs
    // nothing.
    if (m_contentKind != ContentKind::object || m_contentChecked)
        return;
    const std::string_view json = contentJson();
    // The content is parsed where it lies in the frame. For content at byte 30 with 50 bytes in a
    // 100-byte frame, the 20 bytes after it and the frame's own padding are readable, so no second
    // padded copy is needed.
    readDocument(m_parser->parser, json.data(), json.size(), m_buffer.size() - m_contentBegin,
                 [](od::object o) { checkObject(o); });
    m_contentChecked = true;
}

// Parses the content on each call and picks the readModel overload by T. On a throw the
// half-filled model is discarded and the content stays marked as unchecked.
template <typename T>
T SocketFrameReader::content()
{
    if (m_contentKind != ContentKind::object)
        throw SocketFrameError("content: expected an object");
    const std::string_view json = contentJson();
    T model;
    readDocument(m_parser->parser, json.data(), json.size(), m_buffer.size() - m_contentBegin,
                 [&](od::object o) { readModel(o, model); });
    m_contentChecked = true;
    return model;
}

template <typename T>
T readPushObject(std::string_view json)
{
    // One parser per thread: its buffers are kept between calls, and threads do not share it. The
    // text itself is copied into a fresh padded buffer each time.
    thread_local od::parser parser;
    std::string buffer;
    prepare(buffer, json);
    T model;
    readDocument(parser, buffer.data(), json.size(), buffer.size(), [&](od::object o) { readModel(o, model); });
    return model;
}

// The template bodies are visible only here, so each model used elsewhere must be instantiated in
// this list, or linking fails. A new model needs a readModel overload above and a line below.
#define QUORVI_SOCKET_CONTENT(T)                                                                                       \
    template T SocketFrameReader::content<T>();                                                                        \
    template T readPushObject<T>(std::string_view json);
QUORVI_SOCKET_CONTENT(TickerPush)
QUORVI_SOCKET_CONTENT(DepthPush)
QUORVI_SOCKET_CONTENT(OrderFailedPush)
QUORVI_SOCKET_CONTENT(OrderRefPush)
QUORVI_SOCKET_CONTENT(OrderFilledEvent)
QUORVI_SOCKET_CONTENT(OrderClosedPush)
QUORVI_SOCKET_CONTENT(OrderQtyPush)
QUORVI_SOCKET_CONTENT(OrderMarginPush)
QUORVI_SOCKET_CONTENT(WalletFloatProfitPush)
QUORVI_SOCKET_CONTENT(CommissionPush)
QUORVI_SOCKET_CONTENT(StageStatusPush)
#undef QUORVI_SOCKET_CONTENT
template DepthLevel readPushObject<DepthLevel>(std::string_view json);

} // namespace quorvi
