/*
 * Defines the names and value types under which session data and preferences are stored, with
 * small helpers for the flash strength, the sound switch and the daily markers. The session
 * entries live in one table that UserStore uses for its type check, for saving the login info and
 * for the sign-out clear. Preferences, debug settings and markers have key texts outside that
 * table, so clearing the table's entries leaves them alone. A changed key text cuts the app off
 * from values already stored under the old one.
 */
#include "storekeys.h"

#include "keyvaluestore.h"
#include "timing.h"

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {
using T = StoreValueType;
using K = UserStoreKey;

// Row n must describe enumerator n, because the lookups below index this table by the enum's value
// and do not search it. A new entry therefore needs the same position in both, and a higher
// kUserStoreKeyCount. Except for coinType, the text reads "section.field", and saveLoginInfo uses
// both halves to find the value in the login info; shortId, for instance, takes the field
// userNumber of userInfo. Gender is text here although the login info holds a number, as
// saveLoginInfo converts it.
constexpr std::array<UserStoreKeyInfo, kUserStoreKeyCount> kKeys{{
    {K::token, "token.accessToken", T::text},
    {K::refreshToken, "token.refreshToken", T::text},
    {K::tokenType, "token.tokenType", T::text},
    {K::tokenExpiresIn, "token.expiresIn", T::integer},
    {K::id, "userInfo.id", T::text},
    {K::avatar, "userInfo.avatar", T::text},
    {K::nickName, "userInfo.nickName", T::text},
    {K::title, "userInfo.title", T::text},
    {K::titleIcon, "userInfo.titleIcon", T::text},
    {K::role, "userInfo.role", T::text},
    {K::language, "userInfo.language", T::text},
    {K::exp, "userInfo.exp", T::integer},
    {K::openStatus, "userInfo.openStatus", T::integer},
    {K::kycStatus, "userInfo.kycStatus", T::integer},
    {K::shortId, "userInfo.userNumber", T::text},
    {K::openPilotStatus, "userInfo.openPilotStatus", T::integer},
    {K::hasBindBank, "userInfo.hasBindBank", T::boolean},
    {K::coinType, "coinType", T::integer},
    {K::agree, "securitySetting.agree", T::boolean},
    {K::agreePilot, "securitySetting.agreePilot", T::boolean},
    {K::twoStep, "securitySetting.twoStep", T::boolean},
    {K::ip, "securitySetting.ip", T::text},
    {K::hostName, "securitySetting.hostName", T::text},
    {K::publicEmail, "securitySetting.publicEmail", T::boolean},
    {K::publicInfo, "securitySetting.publicInfo", T::boolean},
    {K::publicTradingHistory, "securitySetting.publicTradingHistory", T::boolean},
    {K::publicTrading, "securitySetting.publicTrading", T::boolean},
    {K::isQuestionCompleted, "securitySetting.isQuestionCompleted", T::boolean},
    {K::friendSearch, "securitySetting.friendSearch", T::boolean},
    {K::addFriend, "securitySetting.addFriend", T::boolean},
    {K::verificationFriend, "securitySetting.verificationFriend", T::boolean},
    {K::tradeOrderBy, "securitySetting.tradeOrderBy", T::textList},
    {K::acceptAdvertising, "securitySetting.acceptAdvertising", T::boolean},
    {K::acceptWaveWarning, "securitySetting.acceptWaveWarning", T::boolean},
    {K::acceptBillNotice, "securitySetting.acceptBillNotice", T::boolean},
    {K::loginNotice, "securitySetting.loginNotice", T::boolean},
    {K::focusPriceNotice, "securitySetting.focusPriceNotice", T::boolean},
    {K::tradingNotice, "securitySetting.tradingNotice", T::boolean},
    {K::exceptionLogin, "securitySetting.exceptionLogin", T::boolean},
    {K::email, "personalInfo.email", T::text},
    {K::mobile, "personalInfo.mobile", T::text},
    {K::qrcode, "personalInfo.qrcode", T::text},
    {K::description, "personalInfo.description", T::text},
    {K::birth, "personalInfo.birth", T::integer},
    {K::gender, "personalInfo.gender", T::text},
    {K::country, "personalInfo.country", T::text},
    {K::countryText, "personalInfo.countryText", T::text},
    {K::city, "personalInfo.city", T::text},
    {K::cityText, "personalInfo.cityText", T::text},
    {K::backgroundImg, "personalInfo.backgroundImg", T::text},
    {K::fansNumber, "personalInfo.fansNumber", T::text},
    {K::focusNumber, "personalInfo.focusNumber", T::text},
    {K::articleNumber, "personalInfo.articleNumber", T::text},
}};

constexpr double kDefaultFlashIntensity = 0.38;
} // namespace

// The reference is to a constant with static storage, so callers may keep it.
const std::array<UserStoreKeyInfo, kUserStoreKeyCount> &userStoreKeys()
{
    return kKeys;
}

// The key is used as an index without a range check, so it must be a real enumerator and not a
// number cast to the enum.
QString userStoreKeyText(UserStoreKey key)
{
    return QString::fromLatin1(kKeys[static_cast<std::size_t>(key)].text);
}

StoreValueType userStoreKeyType(UserStoreKey key)
{
    return kKeys[static_cast<std::size_t>(key)].type;
}

// There is no default label, so a compiler that checks switches over enums can point out a new
// enumerator without a text. The empty return is reached only by a value outside the enum.
QString appStateStoreKeyText(AppStateStoreKey key)
{
    switch (key) {
    case AppStateStoreKey::locale:
        return QStringLiteral("AppStateStoreKey.locale");
    case AppStateStoreKey::themeMode:
        return QStringLiteral("AppStateStoreKey.themeMode");
    case AppStateStoreKey::marketFlashIntensity:
        return QStringLiteral("AppStateStoreKey.marketFlashIntensity");
    case AppStateStoreKey::soundEffects:
        return QStringLiteral("AppStateStoreKey.soundEffects");
    }
    return {};
}

// Built like appStateStoreKeyText: one case for each enumerator, and an empty text for a value
// outside the enum.
QString debugStoreKeyText(DebugStoreKey key)
{
    switch (key) {
    case DebugStoreKey::showLogger:
        return QStringLiteral("debug.showLogger");
    case DebugStoreKey::openDevApi:
        return QStringLiteral("debug.openDevApi");
    case DebugStoreKey::isLogin:
        return QStringLiteral("debug.isLogin");
    }
    return {};
}

double readMarketFlashIntensity(const KeyValueStore &store)
{
    const auto v = store.readNumber(appStateStoreKeyText(AppStateStoreKey::marketFlashIntensity));
    // NaN must be caught before the clamp: its comparisons are all false, so std::clamp would hand
    // it straight back. Other values are brought into range, so a stored 1.7 reads as 1.0 and -0.2
    // as 0.0.
    if (!v || std::isnan(*v))
        return kDefaultFlashIntensity;
    return std::clamp(*v, 0.0, 1.0);
}

void writeMarketFlashIntensity(KeyValueStore &store, double intensity)
{
    // NaN is dropped without a write, so the strength stored before stays in force.
    if (std::isnan(intensity))
        return;
    store.setValue(appStateStoreKeyText(AppStateStoreKey::marketFlashIntensity), std::clamp(intensity, 0.0, 1.0));
}

bool readSoundEffectsEnabled(const KeyValueStore &store)
{
    return store.readBool(appStateStoreKeyText(AppStateStoreKey::soundEffects)).value_or(true);
}

void writeSoundEffectsEnabled(KeyValueStore &store, bool enabled)
{
    store.setValue(appStateStoreKeyText(AppStateStoreKey::soundEffects), enabled);
}

// The user id is part of the key, so accounts on one device keep separate markers: user "42" gets
// "page.loginLaunchDate.42". The key is not in the session table, so the marker outlasts
// clearUserValues.
QString loginLaunchMarkerKey(const QString &userId)
{
    return QStringLiteral("page.loginLaunchDate.") + userId;
}

QString deviceInfoMarkerKey(const QString &userId)
{
    return QStringLiteral("page.deviceInfoSentDate.") + userId;
}

// The date is taken after the change to UTC, so it can differ from the local one: 01:00 in a zone
// two hours ahead of UTC still gives the day before.
QString todayMarkerText()
{
    return timing::now().toUTC().date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Uses the same format and zone as todayMarkerText, so texts from the two can be compared
// directly. Without a usable date it returns nothing, which leaves the choice of a fallback to the
// caller.
std::optional<QString> serverDateMarkerText(const std::optional<QDateTime> &serverDate)
{
    if (!serverDate || !serverDate->isValid())
        return std::nullopt;
    return serverDate->toUTC().date().toString(QStringLiteral("yyyy-MM-dd"));
}

void writeLoginLaunchMarker(KeyValueStore &store, const QString &userId, const QString &markerText)
{
    store.setValue(loginLaunchMarkerKey(userId), markerText);
}

void writeDeviceInfoMarker(KeyValueStore &store, const QString &userId, const QString &markerText)
{
    store.setValue(deviceInfoMarkerKey(userId), markerText);
}

// An empty optional never equals a text, so a user without a stored marker gives false even if
// markerText is empty.
bool isDeviceInfoMarkerSet(const KeyValueStore &store, const QString &userId, const QString &markerText)
{
    return store.readText(deviceInfoMarkerKey(userId)) == markerText;
}

} // namespace quorvi
