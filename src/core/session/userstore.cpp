/*
 * Writes, reads and clears the signed-in user's entries in the key-value store it is given. The
 * writeUserValue overloads check the value's type against the key table, while saveLoginInfo
 * copies values from the login info's JSON form by matching key texts. Some calls also reach the
 * AppStateController through the locator: a missing required text signs the user out, a new token
 * first completes a pending sign-out, and a saved language is applied to the app. Each of these is
 * skipped when no controller is registered.
 */
#include "userstore.h"

#include "applogger.h"
#include "appstatecontroller.h"
#include "servicelocator.h"

#include <QJsonArray>

namespace quorvi {

UserStore::UserStore(KeyValueStore *store, QObject *parent) : QObject(parent), m_store(store)
{
    // The assertion vanishes in release builds and the methods use m_store unchecked, so the
    // caller must pass a real store that outlives this object.
    Q_ASSERT(store);
}

// A refused write leaves the stored entry as it was. The log line names the key but not the value.
bool UserStore::checkType(UserStoreKey key, StoreValueType type) const
{
    if (userStoreKeyType(key) == type)
        return true;
    qCWarning(lcCore).noquote() << "user store: refused a value of another type for" << userStoreKeyText(key);
    return false;
}

void UserStore::writeUserValue(UserStoreKey key, const QString &value)
{
    if (checkType(key, StoreValueType::text))
        m_store->setValue(userStoreKeyText(key), value);
}

void UserStore::writeUserValue(UserStoreKey key, qint64 value)
{
    if (checkType(key, StoreValueType::integer))
        m_store->setValue(userStoreKeyText(key), value);
}

void UserStore::writeUserValue(UserStoreKey key, bool value)
{
    if (checkType(key, StoreValueType::boolean))
        m_store->setValue(userStoreKeyText(key), value);
}

void UserStore::writeUserValue(UserStoreKey key, const QStringList &value)
{
    if (checkType(key, StoreValueType::textList))
        m_store->setValue(userStoreKeyText(key), QJsonArray::fromStringList(value));
}

// Takes the raw key text, so it can remove entries outside the session table too.
void UserStore::removeUserValue(const QString &keyText)
{
    m_store->remove(keyText);
}

// More than a read: when the text is missing it also sets the app to signed out. The caller still
// gets an empty text back and has to cope with it.
QString UserStore::readUserValueOrSignOut(const QString &keyText)
{
    if (const auto v = m_store->readText(keyText))
        return *v;
    if (auto *app = locator().find<AppStateController>())
        app->setIsSignedIn(false);
    return {};
}

void UserStore::saveToken(const OAuthToken &token)
{
    // A sign-in right after a sign-out: finish the old clean-up before the
    // new session's first entry is written.
    if (auto *app = locator().find<AppStateController>(); app && app->isSignOutPending())
        app->finishPendingSignOut();
    writeUserValue(UserStoreKey::token, token.access_token);
    writeUserValue(UserStoreKey::tokenType, token.token_type);
    writeUserValue(UserStoreKey::refreshToken, token.refresh_token);
    // The cast picks the overload: a plain int converts equally well to qint64 and to bool, so the
    // call would be ambiguous.
    writeUserValue(UserStoreKey::tokenExpiresIn, static_cast<qint64>(token.expires_in));
}

// Each entry "section.field" takes the field of that section of the login
// info's JSON form; entries whose value is missing keep their stored value.
// The token section and coinType are not part of the login info. title,
// titleIcon, agree, agreePilot and qrcode are not written either: the
// reply's sections do not carry them under those names.
void UserStore::saveLoginInfo(const LoginInfo &info)
{
    const QJsonObject json = info.toJson();
    for (const UserStoreKeyInfo &entry : userStoreKeys()) {
        const QString keyText = QString::fromLatin1(entry.text);
        // "userInfo.nickName" splits into the section userInfo and the field nickName; "coinType"
        // yields a single part and is skipped.
        const QStringList parts = keyText.split(QLatin1Char('.'));
        if (parts.size() < 2 || parts.first() == QLatin1String("token"))
            continue;
        const QJsonValue section = json.value(parts.first());
        if (!section.isObject())
            continue;
        QJsonValue value = section.toObject().value(parts.last());
        if (value.isNull() || value.isUndefined())
            continue;

        // 1 is stored as "Male" and any other number, such as 0 or 2, as "Female", which gives the
        // entry the text type the key table declares.
        if (entry.key == UserStoreKey::gender) {
            value = value.toDouble() == 1 ? QStringLiteral("Male") : QStringLiteral("Female");
        } else if (entry.key == UserStoreKey::language) {
            // An unknown name falls back to LocaleType::system, and the second argument then tells
            // the controller so. The stored entry still gets the name as it came in the login
            // info, since value is not changed here.
            const QString name = value.toString();
            const LocaleType type = supportedLocaleTypesByName(name).value_or(LocaleType::system);
            if (auto *app = locator().find<AppStateController>())
                app->applyAppLocale(localeTypeLocale(type), type == LocaleType::system);
            else
                qCWarning(lcCore) << "user store: no app state to apply the language to";
        }
        // Goes past checkType, so the types declared in the key table must match what
        // LoginInfo::toJson produces for the same names.
        m_store->setValue(keyText, value);
    }
}

// Walks the key table, so an entry added there is cleared without a change here, and keys outside
// it, such as the daily markers, stay.
void UserStore::clearUserValues()
{
    for (const UserStoreKeyInfo &entry : userStoreKeys())
        m_store->remove(QString::fromLatin1(entry.text));
}

// A missing token and an empty one both come back as an empty text, and nothing is signed out,
// unlike in readUserValueOrSignOut.
QString UserStore::accessToken() const
{
    return readUserValue<QString>(UserStoreKey::token).value_or(QString());
}

QString UserStore::refreshToken() const
{
    return readUserValue<QString>(UserStoreKey::refreshToken).value_or(QString());
}

QString UserStore::tokenType() const
{
    return readUserValue<QString>(UserStoreKey::tokenType).value_or(QString());
}

QString UserStore::storedUserId() const
{
    return readUserValue<QString>(UserStoreKey::id).value_or(QString());
}

// Needs both the token and the user id, so a token saved before any login info does not count as a
// session. The stored expiry is not looked at.
bool UserStore::hasStoredSession() const
{
    return !accessToken().isEmpty() && !storedUserId().isEmpty();
}

} // namespace quorvi
