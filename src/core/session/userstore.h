#pragma once

#include "keyvaluestore.h"
#include "sessionrecords.h"
#include "storekeys.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>

namespace quorvi {

// The session entries of the signed-in user (the 53 UserStoreKey entries)
// over the app's key-value store. Registered at start-up; reads are
// synchronous, writes persist by themselves.
class UserStore : public QObject {
    Q_OBJECT
public:
    explicit UserStore(KeyValueStore *store, QObject *parent = nullptr);

    KeyValueStore *store() const { return m_store; }

    // The stored value of a key, or absent (also when it holds another type).
    // V is QString, an integer type, bool or QStringList.
    template <typename V>
    std::optional<V> readUserValue(UserStoreKey key) const
    {
        const QString k = userStoreKeyText(key);
        if constexpr (std::is_same_v<V, QString>)
            return m_store->readText(k);
        else if constexpr (std::is_same_v<V, bool>)
            return m_store->readBool(k);
        else if constexpr (std::is_integral_v<V>) {
            const auto v = m_store->readInt(k);
            return v ? std::optional<V>(static_cast<V>(*v)) : std::nullopt;
        } else {
            static_assert(std::is_same_v<V, QStringList>, "a stored value is text, integer, bool or list of texts");
            return m_store->readTextList(k);
        }
    }

    // The stored value, or fallback() when absent.
    template <typename V>
    V readUserValueOr(UserStoreKey key, const std::function<V()> &fallback) const
    {
        if (auto v = readUserValue<V>(key))
            return *v;
        return fallback();
    }

    // The stored text under a key text (used for the user id). When absent it
    // signs out (isSignedIn false) and answers "".
    QString readUserValueOrSignOut(const QString &keyText);

    // Stores a value; a value of another type than the key's is refused with
    // a log line.
    void writeUserValue(UserStoreKey key, const QString &value);
    void writeUserValue(UserStoreKey key, const char *value) { writeUserValue(key, QString::fromUtf8(value)); }
    void writeUserValue(UserStoreKey key, qint64 value);
    void writeUserValue(UserStoreKey key, int value) { writeUserValue(key, static_cast<qint64>(value)); }
    void writeUserValue(UserStoreKey key, bool value);
    void writeUserValue(UserStoreKey key, const QStringList &value);
    void removeUserValue(const QString &keyText);

    // "token.accessToken", "token.tokenType", "token.refreshToken",
    // "token.expiresIn", in this order. A sign-out clean-up still pending
    // runs first, so it can never remove the new token.
    void saveToken(const OAuthToken &token);
    // Writes the login info into the session entries (see the .cpp for the
    // field mapping); its language is applied to the app locale.
    void saveLoginInfo(const LoginInfo &info);
    // Removes the 53 session entries in their order.
    void clearUserValues();

    // Shortcuts for the HTTP layer and the start page ("" when absent).
    QString accessToken() const;
    QString refreshToken() const;
    QString tokenType() const;
    QString storedUserId() const;
    // A session counts as stored when both the access token and the user id are.
    bool hasStoredSession() const;

private:
    bool checkType(UserStoreKey key, StoreValueType type) const;

    KeyValueStore *m_store;
};

} // namespace quorvi
