#pragma once

#include "apiclients.h"
#include "appstatecontroller.h"
#include "credentialstore.h"
#include "endpoints.h"
#include "keyvaluestore.h"
#include "servicelocator.h"
#include "testutil.h"
#include "userstore.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi::test {

// The app's HTTP clients, sent through a proxy on a closed local port: a
// request to the production host (a restored session's services ask it for
// the user's status) fails at once, and no name is looked up. Without it the
// lookup of that host, which no test reaches, can hang for seconds; the
// program's end then waits 5 s for Qt's network thread and leaves it, with
// every object in it, unfreed.
inline void keepRequestsOnThisMachine()
{
    static const quint16 closedPort = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return probe.serverPort(); // closed again as probe goes
    }();
    const QNetworkProxy dead(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), closedPort);
    for (HttpClient *client : std::initializer_list<HttpClient *>{&ApiClient::instance(), &LegacyApiClient::instance(),
                                                                 &SocketApiClient::instance(), &AuthApiClient::instance()})
        client->network().setProxy(dead);
}

// A settings file in a fresh folder, an in-memory credential store and an
// empty locator; production endpoints, which no request leaves this machine
// for.
class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        credentials = std::make_shared<MemoryCredentialStore>();
        locator().clearAll();
        setEndpoints(ApiEnvironment::production);
        keepRequestsOnThisMachine();
    }
    void TearDown() override
    {
        locator().clearAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setEndpoints(ApiEnvironment::production);
    }

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString folder() const { return m_dir.path(); }

    // A store over the fixture's file, opened.
    std::unique_ptr<KeyValueStore> openStore()
    {
        auto store = std::make_unique<KeyValueStore>(credentials, settingsPath());
        runTask(store->open());
        return store;
    }

    // Registers an opened store and a UserStore over it, as start-up does.
    KeyValueStore *registerStores()
    {
        auto *store = new KeyValueStore(credentials, settingsPath());
        runTask(store->open());
        locator().put(store, Registration{{}, true, Scope::App});
        locator().put(new UserStore(store), Registration{{}, true, Scope::App});
        return store;
    }

    // The credential store's session entry as an object (empty when absent).
    QJsonObject credentialSession() const
    {
        const auto &entries = credentials->entries();
        const auto it = entries.find(QString::fromLatin1(KeyValueStore::kSessionCredential));
        return it == entries.end() ? QJsonObject() : QJsonDocument::fromJson(it->second.toUtf8()).object();
    }
    // Puts a session pair into the credential store, as an earlier run left it.
    void storeCredentialSession(const QString &userId, const QString &accessToken)
    {
        credentials->setEntry(QString::fromLatin1(KeyValueStore::kSessionCredential),
                              QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("userId"), userId},
                                                                          {QStringLiteral("accessToken"), accessToken}})
                                                    .toJson(QJsonDocument::Compact)));
    }

    std::shared_ptr<MemoryCredentialStore> credentials;

private:
    QTemporaryDir m_dir;
};

} // namespace quorvi::test
