/*
 * Turns the token reply, the login info and the password form into JSON, and reads the first two
 * back. Tables pair a JSON name with the member that holds it; readFields and writeFields walk the
 * same tables, so both directions agree on names. Fields that fit no table (hasBindBank,
 * tradeOrderBy, gender, birth) are handled by hand in both LoginInfo::fromJson and
 * LoginInfo::toJson and must be changed in both. A missing or null value leaves its optional empty
 * and is written back as null, while a value of a refused type ends the whole read through fail.
 */
#include "sessionrecords.h"

#include "jsonread.h"
#include "timehelpers.h"

#include <QJsonArray>

#include <cmath>
#include <stdexcept>

namespace quorvi {

namespace {

// Throws with a message such as "expires_in: expected a number". Because it never returns, the
// readers can go on after a failed check without an else branch.
[[noreturn]] void fail(const QString &field, const char *expected)
{
    throw std::invalid_argument(QStringLiteral("%1: expected %2").arg(field, QLatin1String(expected)).toStdString());
}

// QJsonObject::value gives Undefined for a missing key, so a missing key and an explicit null
// count as the same thing here.
bool isAbsent(const QJsonValue &v)
{
    return v.isNull() || v.isUndefined();
}

// Makes no type check of its own: whatever is present goes to jsonValueText. When the value is
// absent, out keeps what it had, which for the fresh records built below means empty.
void readText(const QJsonObject &o, const char *name, std::optional<QString> &out)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (!isAbsent(v))
        out = jsonValueText(v);
}

// Accepts JSON numbers and nothing else, so the text "5" throws. A fraction is cut toward zero:
// 3.9 gives 3 and -3.9 gives -3.
void readInt(const QJsonObject &o, const char *name, std::optional<int> &out)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (isAbsent(v))
        return;
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        fail(QLatin1String(name), "a number");
    const double d = std::trunc(v.toDouble());
    // This check has to come before the cast, since converting a double outside the range of int
    // is undefined behaviour. It looks at the truncated value, so 2147483647.5 still passes as
    // 2147483647, while 2147483648 throws.
    if (std::fabs(d) > 2147483647.0)
        fail(QLatin1String(name), "a number in range");
    out = static_cast<int>(d);
}

// Takes real JSON booleans; a 0 or 1, or the text "true", throws instead of being converted.
void readBool(const QJsonObject &o, const char *name, std::optional<bool> &out)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (isAbsent(v))
        return;
    if (!v.isBool())
        fail(QLatin1String(name), "a bool");
    out = v.toBool();
}

// An empty array yields a present but empty list, which stays distinct from an absent one. The
// items are not checked for type here; each goes through jsonValueText.
void readTextList(const QJsonObject &o, const char *name, std::optional<QStringList> &out)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (isAbsent(v))
        return;
    if (!v.isArray())
        fail(QLatin1String(name), "a list");
    QStringList list;
    for (const QJsonValue &item : v.toArray())
        list << jsonValueText(item);
    out = list;
}

// The present flag tells a missing section from an empty one: null gives false, while {} gives
// true and so leads to a record whose fields are all empty. The flag is set anew on each call, so
// a caller can reuse one variable for several sections.
QJsonObject objectSection(const QJsonObject &json, const char *name, bool &present)
{
    const QJsonValue v = json.value(QLatin1String(name));
    present = false;
    if (isAbsent(v))
        return {};
    if (!v.isObject())
        fail(QLatin1String(name), "an object");
    present = true;
    return v.toObject();
}

// An empty optional becomes a JSON null, so the key stays in the output. QStringList needs its own
// branch because QJsonValue cannot be built from it directly; if constexpr keeps the other branch
// from being compiled for that type.
template <typename V>
QJsonValue orNull(const std::optional<V> &v)
{
    if (!v)
        return QJsonValue::Null;
    if constexpr (std::is_same_v<V, QStringList>)
        return QJsonArray::fromStringList(*v);
    else
        return QJsonValue(*v);
}

// The fields of each section, by name, for reading and writing alike.
template <typename S, typename V>
struct Field {
    const char *name;
    // A pointer to member, applied as s.*member, so one constant table serves any instance of S. V
    // fixes which reader fits the table: readText for QString, readInt for int, readBool for bool.
    std::optional<V> S::*member;
};

// A text field added to LoginUserInfo must also be listed here, or it is neither read nor written
// and nothing reports it.
const Field<LoginUserInfo, QString> kUserTexts[] = {
    {"avatar", &LoginUserInfo::avatar}, {"nickName", &LoginUserInfo::nickName},
    {"userNumber", &LoginUserInfo::userNumber}, {"role", &LoginUserInfo::role},
    {"id", &LoginUserInfo::id}, {"language", &LoginUserInfo::language}};
const Field<LoginUserInfo, int> kUserInts[] = {
    {"exp", &LoginUserInfo::exp}, {"openStatus", &LoginUserInfo::openStatus},
    {"kycStatus", &LoginUserInfo::kycStatus}, {"openPilotStatus", &LoginUserInfo::openPilotStatus}};

// isQuestionCompleted and questionCompleted are two separate fields, each with its own JSON key;
// neither stands in for the other.
const Field<LoginSecuritySetting, bool> kSecurityBools[] = {
    {"twoStep", &LoginSecuritySetting::twoStep},
    {"acceptAdvertising", &LoginSecuritySetting::acceptAdvertising},
    {"acceptWaveWarning", &LoginSecuritySetting::acceptWaveWarning},
    {"acceptBillNotice", &LoginSecuritySetting::acceptBillNotice},
    {"loginNotice", &LoginSecuritySetting::loginNotice},
    {"focusPriceNotice", &LoginSecuritySetting::focusPriceNotice},
    {"tradingNotice", &LoginSecuritySetting::tradingNotice},
    {"exceptionLogin", &LoginSecuritySetting::exceptionLogin},
    {"publicEmail", &LoginSecuritySetting::publicEmail},
    {"publicInfo", &LoginSecuritySetting::publicInfo},
    {"publicTradingHistory", &LoginSecuritySetting::publicTradingHistory},
    {"publicTrading", &LoginSecuritySetting::publicTrading},
    {"isQuestionCompleted", &LoginSecuritySetting::isQuestionCompleted},
    {"friendSearch", &LoginSecuritySetting::friendSearch},
    {"addFriend", &LoginSecuritySetting::addFriend},
    {"verificationFriend", &LoginSecuritySetting::verificationFriend},
    {"questionCompleted", &LoginSecuritySetting::questionCompleted}};
const Field<LoginSecuritySetting, QString> kSecurityTexts[] = {
    {"ip", &LoginSecuritySetting::ip}, {"hostName", &LoginSecuritySetting::hostName}};

// The three counts at the end are texts like the rest, so they pass through jsonValueText and not
// through the range check of readInt.
const Field<LoginPersonalInfo, QString> kPersonalTexts[] = {
    {"email", &LoginPersonalInfo::email}, {"mobile", &LoginPersonalInfo::mobile},
    {"description", &LoginPersonalInfo::description}, {"title", &LoginPersonalInfo::title},
    {"titleIcon", &LoginPersonalInfo::titleIcon}, {"backgroundImg", &LoginPersonalInfo::backgroundImg},
    {"country", &LoginPersonalInfo::country}, {"countryText", &LoginPersonalInfo::countryText},
    {"city", &LoginPersonalInfo::city}, {"cityText", &LoginPersonalInfo::cityText},
    {"fansNumber", &LoginPersonalInfo::fansNumber}, {"focusNumber", &LoginPersonalInfo::focusNumber},
    {"articleNumber", &LoginPersonalInfo::articleNumber}};

// Taking the array by reference lets S, V and N be deduced from the table. The reader must accept
// a std::optional<V>&. Fields are read in table order, so the first refused value in that order is
// the one named in the exception.
template <typename S, typename V, std::size_t N, typename Reader>
void readFields(const QJsonObject &o, S &s, const Field<S, V> (&fields)[N], Reader reader)
{
    for (const auto &f : fields)
        reader(o, f.name, s.*(f.member));
}

// Inserts a key for each table entry, even when the member is empty, so the set of keys in a
// written section does not depend on the data.
template <typename S, typename V, std::size_t N>
void writeFields(QJsonObject &o, const S &s, const Field<S, V> (&fields)[N])
{
    for (const auto &f : fields)
        o.insert(QLatin1String(f.name), orNull(s.*(f.member)));
}

} // namespace

// Either returns a token with all four fields set or throws. The texts must be real JSON strings,
// unlike those of the login info, so a number is refused here; an empty string passes.
OAuthToken OAuthToken::fromJson(const QJsonObject &json)
{
    OAuthToken t;
    const auto text = [&](const char *name) {
        const QJsonValue v = json.value(QLatin1String(name));
        if (!v.isString())
            fail(QLatin1String(name), "a text");
        return v.toString();
    };
    t.access_token = text("access_token");
    t.refresh_token = text("refresh_token");
    t.token_type = text("token_type");
    // readInt stays silent on a missing or null value, so the optional is what shows that
    // expires_in was not there and lets it fail like a missing text.
    std::optional<int> expires;
    readInt(json, "expires_in", expires);
    if (!expires)
        fail(QStringLiteral("expires_in"), "a number");
    t.expires_in = *expires;
    return t;
}

QJsonObject OAuthToken::toJson() const
{
    return QJsonObject{{QStringLiteral("access_token"), access_token},
                       {QStringLiteral("refresh_token"), refresh_token},
                       {QStringLiteral("token_type"), token_type},
                       {QStringLiteral("expires_in"), expires_in}};
}

// The three sections are independent: an absent one leaves its optional empty and the others are
// still read. An exception from any of them abandons the whole result, so a caller never sees a
// half-read LoginInfo.
LoginInfo LoginInfo::fromJson(const QJsonObject &json)
{
    LoginInfo info;
    bool present = false;

    const QJsonObject user = objectSection(json, "userInfo", present);
    if (present) {
        LoginUserInfo u;
        readFields(user, u, kUserTexts, readText);
        readFields(user, u, kUserInts, readInt);
        readBool(user, "hasBindBank", u.hasBindBank);
        info.userInfo = u;
    }

    const QJsonObject security = objectSection(json, "securitySetting", present);
    if (present) {
        LoginSecuritySetting s;
        readFields(security, s, kSecurityBools, readBool);
        readFields(security, s, kSecurityTexts, readText);
        readTextList(security, "tradeOrderBy", s.tradeOrderBy);
        info.securitySetting = s;
    }

    const QJsonObject personal = objectSection(json, "personalInfo", present);
    if (present) {
        LoginPersonalInfo p;
        readFields(personal, p, kPersonalTexts, readText);
        readInt(personal, "gender", p.gender);
        // Birth goes through readText first, so that a number and a text take the same path into
        // parseTimestamp.
        std::optional<QString> birthText;
        readText(personal, "birth", birthText);
        if (birthText)
            p.birth = parseTimestamp(*birthText);
        info.personalInfo = p;
    }
    return info;
}

// The three section keys are written in every case, with null for an absent section.
// UserStore::saveLoginInfo looks values up in this form by section and field name, so renaming a
// key here also stops that entry from being stored.
QJsonObject LoginInfo::toJson() const
{
    QJsonObject out;
    if (userInfo) {
        QJsonObject o;
        writeFields(o, *userInfo, kUserTexts);
        writeFields(o, *userInfo, kUserInts);
        o.insert(QStringLiteral("hasBindBank"), orNull(userInfo->hasBindBank));
        out.insert(QStringLiteral("userInfo"), o);
    } else {
        out.insert(QStringLiteral("userInfo"), QJsonValue::Null);
    }
    if (securitySetting) {
        QJsonObject o;
        writeFields(o, *securitySetting, kSecurityBools);
        writeFields(o, *securitySetting, kSecurityTexts);
        o.insert(QStringLiteral("tradeOrderBy"), orNull(securitySetting->tradeOrderBy));
        out.insert(QStringLiteral("securitySetting"), o);
    } else {
        out.insert(QStringLiteral("securitySetting"), QJsonValue::Null);
    }
    if (personalInfo) {
        QJsonObject o;
        writeFields(o, *personalInfo, kPersonalTexts);
        o.insert(QStringLiteral("gender"), orNull(personalInfo->gender));
        if (personalInfo->birth && personalInfo->birth->isValid()) {
            // Whole seconds, rounded down. Seconds of more than 10 digits
            // would read back as milliseconds, so such a time (before 1653
            // or after 2286) is written as the milliseconds of its second.
            const qint64 ms = personalInfo->birth->toMSecsSinceEpoch();
            // Integer division cuts toward zero, so a negative remainder takes one more second
            // off: 1500 ms gives 1, while -1500 ms gives -1 - 1 = -2.
            const qint64 seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
            constexpr qint64 kTenDigits = 10'000'000'000LL;
            // For example, 9999999999 seconds are written as they are, and 10000000000 seconds
            // become 10000000000000.
            o.insert(QStringLiteral("birth"), seconds < kTenDigits && seconds > -kTenDigits ? seconds : seconds * 1000);
        } else {
            o.insert(QStringLiteral("birth"), QJsonValue::Null);
        }
        out.insert(QStringLiteral("personalInfo"), o);
    } else {
        out.insert(QStringLiteral("personalInfo"), QJsonValue::Null);
    }
    return out;
}

// An unset captchaId or captchaCode is sent as null and not left out. grant_type and type carry
// the defaults of the struct unless the caller has changed them.
QJsonObject PasswordLoginForm::toJson() const
{
    return QJsonObject{{QStringLiteral("username"), username},
                       {QStringLiteral("password"), password},
                       {QStringLiteral("captchaId"), orNull(captchaId)},
                       {QStringLiteral("captchaCode"), orNull(captchaCode)},
                       {QStringLiteral("grant_type"), grant_type},
                       {QStringLiteral("type"), type}};
}

} // namespace quorvi
