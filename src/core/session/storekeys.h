#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace quorvi {

class KeyValueStore;

// The 53 session entries of the signed-in user, in their fixed order (the
// order of saveLoginInfo and of the sign-out clear). Sign-out removes all
// of them; nothing else in the store is touched by it.
enum class UserStoreKey {
    token, refreshToken, tokenType, tokenExpiresIn,
    id, avatar, nickName, title, titleIcon, role, language, exp, openStatus, kycStatus, shortId,
    openPilotStatus, hasBindBank,
    coinType,
    agree, agreePilot, twoStep, ip, hostName, publicEmail, publicInfo, publicTradingHistory, publicTrading,
    isQuestionCompleted, friendSearch, addFriend, verificationFriend, tradeOrderBy, acceptAdvertising,
    acceptWaveWarning, acceptBillNotice, loginNotice, focusPriceNotice, tradingNotice, exceptionLogin,
    email, mobile, qrcode, description, birth, gender, country, countryText, city, cityText, backgroundImg,
    fansNumber, focusNumber, articleNumber,
};

inline constexpr int kUserStoreKeyCount = 53;

// The type every reader and writer uses for an entry.
enum class StoreValueType { text, integer, boolean, textList };

struct UserStoreKeyInfo {
    UserStoreKey key;
    const char *text;     // storage key, e.g. "userInfo.nickName"
    StoreValueType type;
};

// All 53 entries in enum order.
const std::array<UserStoreKeyInfo, kUserStoreKeyCount> &userStoreKeys();
// Storage key text of one entry ("token.accessToken", ...).
QString userStoreKeyText(UserStoreKey key);
StoreValueType userStoreKeyType(UserStoreKey key);

// App-state preferences; they survive sign-out.
enum class AppStateStoreKey { locale, themeMode, marketFlashIntensity, soundEffects };
// "AppStateStoreKey.locale", ...
QString appStateStoreKeyText(AppStateStoreKey key);

// Developer settings; they survive sign-out.
enum class DebugStoreKey { showLogger, openDevApi, isLogin };
// "debug.showLogger", "debug.openDevApi", "debug.isLogin"
QString debugStoreKeyText(DebugStoreKey key);

// Entries owned by single features are declared by their modules, next to
// their code (docs/architecture.md).

// Price-flash strength of quote rows: 0.0 .. 1.0, 0.38 when absent or not a number.
double readMarketFlashIntensity(const KeyValueStore &store);
// Stores the strength clamped to 0.0 .. 1.0.
void writeMarketFlashIntensity(KeyValueStore &store, double intensity);
// Whether the order and cash sounds play; on when absent or not a bool.
bool readSoundEffectsEnabled(const KeyValueStore &store);
void writeSoundEffectsEnabled(KeyValueStore &store, bool enabled);

// Daily markers: one date text "yyyy-MM-dd" per user.
QString loginLaunchMarkerKey(const QString &userId);  // "page.loginLaunchDate." + user id
QString deviceInfoMarkerKey(const QString &userId);   // "page.deviceInfoSentDate." + user id
// Today's date in UTC (the marker day changes at midnight UTC).
QString todayMarkerText();
// A server date in UTC; absent when the date is absent or invalid.
std::optional<QString> serverDateMarkerText(const std::optional<QDateTime> &serverDate);
void writeLoginLaunchMarker(KeyValueStore &store, const QString &userId, const QString &markerText);
void writeDeviceInfoMarker(KeyValueStore &store, const QString &userId, const QString &markerText);
// True when the stored device-info marker of this user equals markerText.
bool isDeviceInfoMarkerSet(const KeyValueStore &store, const QString &userId, const QString &markerText);

} // namespace quorvi

namespace quorvi {
// Set while the app language follows the device's ("AppStateStoreKey.locale"
// is absent then), so that the choice survives a restart.
inline constexpr char kLocaleFollowsDeviceKey[] = "AppStateStoreKey.localeFollowsDevice";
} // namespace quorvi
