#pragma once

// A test fixture with the platform sandbox running in-process on a free
// port and the app's HTTP side pointed at it:
// - an opened key-value store (in-memory credentials), UserStore and
//   AppStateController registered as start-up does;
// - the endpoints switched to the sandbox's development bases (the four
//   clients follow);
// - ApiProvider and LegacyApiProvider ("ApiProviderOld") registered;
// - every toast recorded in `toasts` instead of shown.
//
//   class MyTest : public quorvi::test::SandboxTest {};
//   TEST_F(MyTest, X) {
//       sandbox().setReply(sandbox::appPath("/app-api/v1/..."), sandbox::Reply::businessError(7, "no"));
//       const QString userId = signInAs("demo@quorvi.test");  // token stored, isSignedIn true
//       ...
//       EXPECT_EQ(toasts.texts(), QStringList{"no"});
//       EXPECT_EQ(sandbox().lastRequestTo(path)->header("Authorization"), ...);
//   }

#include "accountdata.h"
#include "apiclients.h"
#include "apiprovider.h"
#include "appstatecontroller.h"
#include "credentialstore.h"
#include "endpoints.h"
#include "keyvaluestore.h"
#include "sandbox.h"
#include "servicelocator.h"
#include "sessionrecords.h"
#include "testutil.h"
#include "toastsink.h"
#include "userstore.h"

#include <QNetworkReply>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi::test {

// Toasts the code under test showed, in order.
struct ToastRecord {
    QStringList list;
    QList<int> durations;
    QStringList texts() const { return list; }
    int count() const { return int(list.size()); }
    void clear()
    {
        list.clear();
        durations.clear();
    }
};

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        locator().clearAll();
        setToastSink([this](const QString &text, int ms) {
            toasts.list << text;
            toasts.durations << ms;
        });
        ASSERT_TRUE(m_sandbox.start());

        auto *store = new KeyValueStore(std::make_shared<MemoryCredentialStore>(),
                                        m_dir.filePath(QStringLiteral("settings.ini")));
        runTask(store->open());
        locator().put(store, Registration{{}, true, Scope::App});
        users = locator().put(new UserStore(store), Registration{{}, true, Scope::App});
        locator().put(new ApiProvider);
        locator().put(new LegacyApiProvider, Registration{QString::fromLatin1(kLegacyApiProviderTag)});
        app = locator().put(new AppStateController(nullptr));
        pointClientsAtSandbox();
        lengthenHttpTimeouts();
    }

    void TearDown() override
    {
        endNetworkWork();
        useAppHttpTimeouts();
        locator().clearAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setToastSink({});
        setEndpoints(ApiEnvironment::production);
        m_sandbox.stop();
    }

    // The test's network work ends with the test: a load still running (of
    // a controller the test leaves with a request in flight) finishes while
    // its owner is alive, and the clients' connections are closed, so that
    // no connection is still being set up in Qt Network's thread when a
    // later test or the process ends. A request the test holds on purpose
    // is waited for a short while only; it is then cut off as before.
    static QList<HttpClient *> appClients()
    {
        return {&ApiClient::instance(), &LegacyApiClient::instance(), &SocketApiClient::instance(),
                &AuthApiClient::instance()};
    }

    // The app clients' waits are kHttpTimeoutFactor times the app's in a
    // test: the sandbox answers on the main thread, which a loaded machine
    // (a sanitizer build beside other jobs) may keep busy with a page for
    // longer than a 5 s wait, and a sped-up clock shrinks them further. A
    // test of the waits themselves takes the app's back first.
    static constexpr int kHttpTimeoutFactor = 10;
    void lengthenHttpTimeouts()
    {
        m_appTimeouts.clear();
        for (HttpClient *client : appClients()) {
            const HttpClient::Timeouts t = client->timeouts();
            m_appTimeouts << t;
            client->setTimeouts({t.connect * kHttpTimeoutFactor, t.receive * kHttpTimeoutFactor,
                                 t.deadline * kHttpTimeoutFactor, t.uploadDeadline * kHttpTimeoutFactor});
        }
    }
    void useAppHttpTimeouts()
    {
        const QList<HttpClient *> clients = appClients();
        for (qsizetype i = 0; i < m_appTimeouts.size() && i < clients.size(); ++i)
            clients[i]->setTimeouts(m_appTimeouts[i]);
    }

    static void endNetworkWork()
    {
        waitForNetworkIdle(3000);
        for (HttpClient *client : appClients())
            client->network().clearConnectionCache();
    }

    // The client's requests that are still running.
    static QList<QNetworkReply *> runningReplies(HttpClient *client)
    {
        QList<QNetworkReply *> out;
        for (QNetworkReply *reply : client->network().findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
            if (!reply->isFinished())
                out << reply;
        return out;
    }
    static bool networkIdle()
    {
        const QList<HttpClient *> clients = appClients();
        return std::all_of(clients.begin(), clients.end(), [](HttpClient *c) { return runningReplies(c).isEmpty(); });
    }
    // Until no request of the app's clients is running: a late answer the
    // sandbox released has then been taken in (or dropped).
    static bool waitForNetworkIdle(int timeoutMs = kWaitMs)
    {
        return waitUntil(networkIdle, timeoutMs);
    }

    // Points every client at the sandbox (again, after a test re-pointed them).
    void pointClientsAtSandbox()
    {
        setEndpoints(ApiEnvironment::development, developmentEndpoints(QStringLiteral("127.0.0.1"), m_sandbox.port()));
    }

    sandbox::Sandbox &sandbox() { return m_sandbox; }

    // Stores a fresh token of the seeded user with this e-mail and sets the
    // user id; with signedIn the switch turns on (the per-user services start).
    QString signInAs(const QString &email, bool signedIn = true)
    {
        sandbox::AccountState &accounts = m_sandbox.state<sandbox::AccountState>();
        const sandbox::DemoUser *user = accounts.userByEmail(email);
        EXPECT_TRUE(user) << email.toStdString();
        if (!user)
            return {};
        accessToken = accounts.issueToken(user->id);
        users->saveToken(OAuthToken{accessToken, QStringLiteral("refresh"), QStringLiteral("Bearer"), 7200});
        app->setUserId(user->id);
        if (signedIn)
            app->setIsSignedIn(true);
        return user->id;
    }

    ToastRecord toasts;
    UserStore *users = nullptr;
    AppStateController *app = nullptr;
    QString accessToken;

private:
    QTemporaryDir m_dir;
    sandbox::Sandbox m_sandbox;
    QList<HttpClient::Timeouts> m_appTimeouts;
};

} // namespace quorvi::test
