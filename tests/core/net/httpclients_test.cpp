// The four clients against the in-process sandbox: headers, the mapping of
// every failure to its error and toast, silence, retries, forced sign-out,
// the legacy unwrap and the crash reporter's 5xx hook.
#include "crashreporter.h"
#include "interceptors.h"
#include "requestoutcome.h"
#include "publicconfig.h"
#include "sandboxfixture.h"
#include "silentrequest.h"
#include "stallingport.h"
#include "translationtable.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace quorvi;
using namespace quorvi::test;
using quorvi::sandbox::Reply;
using quorvi::sandbox::appPath;

namespace {

const QString kWebConfig = QStringLiteral("/app-api/v1/public/web-config");
const QString kLegacyList = QStringLiteral("/api/mob/market/list");

QString t(const char *key)
{
    return translate(QLatin1String(key));
}

class HttpClientsTest : public SandboxTest {
protected:
    // Runs a call to its end; answers the ApiError it failed with, if any.
    std::optional<ApiError> failureOf(QCoro::Task<HttpReply> task)
    {
        try {
            runTask(std::move(task), 20000);
        } catch (const ApiError &e) {
            return e;
        }
        return std::nullopt;
    }
    // A call left running while the test goes on: whether it ended, and its error.
    struct InFlight {
        std::optional<ApiError> error;
        bool ended = false;
    };
    static QCoro::Task<> track(QCoro::Task<HttpReply> task, InFlight &call)
    {
        try {
            co_await std::move(task);
        } catch (const ApiError &failure) {
            call.error = failure;
        }
        call.ended = true;
    }
    sandbox::RecordedRequest lastTo(const QString &path)
    {
        auto r = sandbox().lastRequestTo(path);
        EXPECT_TRUE(r) << path.toStdString();
        return r.value_or(sandbox::RecordedRequest{});
    }
};

TEST_F(HttpClientsTest, EachClientSetsItsHeaders)
{
    // Before sign-in: language and agent, no credential.
    runTask(ApiClient::instance().post(kWebConfig));
    sandbox::RecordedRequest r = lastTo(appPath(kWebConfig));
    EXPECT_EQ(r.header("Accept-Language"), QByteArrayLiteral("en-US"));
    EXPECT_EQ(r.header("User-Agent"), QByteArray(kUserAgent));
    EXPECT_FALSE(r.hasHeader("Authorization"));
    EXPECT_EQ(r.header("Content-Type"), QByteArrayLiteral("application/json"));

    signInAs(QStringLiteral("demo@quorvi.test"), false);
    app->applyAppLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    // A header the call sets itself is overwritten by the interceptor.
    runTask(ApiClient::instance().post(kWebConfig, {}, RequestOptions{.headers = {{"User-Agent", "mine"}}}));
    r = lastTo(appPath(kWebConfig));
    EXPECT_EQ(r.header("Authorization"), "Bearer " + accessToken.toUtf8());
    EXPECT_EQ(r.header("Accept-Language"), QByteArrayLiteral("ja-JP"));
    EXPECT_EQ(r.header("User-Agent"), QByteArray(kUserAgent));

    sandbox().setReply(appPath(kLegacyList), Reply::legacy(QJsonObject{}));
    runTask(LegacyApiClient::instance().post(kLegacyList));
    r = lastTo(appPath(kLegacyList));
    EXPECT_EQ(r.header("token"), accessToken.toUtf8());
    EXPECT_FALSE(r.hasHeader("Authorization"));
    EXPECT_EQ(r.header("Accept-Language"), QByteArrayLiteral("ja-JP"));

    const QString ticket = QStringLiteral("/ws-api/v1/auth/build-ticket");
    sandbox().setReply(sandbox::socketPath(ticket), Reply::ok(QStringLiteral("t-1")));
    runTask(SocketApiClient::instance().post(ticket));
    EXPECT_EQ(lastTo(sandbox::socketPath(ticket)).header("Authorization"), "Bearer " + accessToken.toUtf8());

    // The auth server gets only what the call sets.
    const QString token = QStringLiteral("/oauth2/token");
    sandbox().setReply(sandbox::authPath(token), Reply::ok(QJsonObject{}));
    runTask(AuthApiClient::instance().postForm(token, QUrlQuery{{QStringLiteral("a"), QStringLiteral("b+c d")}},
                                               RequestOptions{.headers = {{"Authorization", "Basic xyz"}}}));
    r = lastTo(sandbox::authPath(token));
    EXPECT_EQ(r.header("Authorization"), QByteArrayLiteral("Basic xyz"));
    EXPECT_NE(r.header("Accept-Language"), QByteArrayLiteral("ja-JP")); // Qt's own default at most
    EXPECT_NE(r.header("User-Agent"), QByteArray(kUserAgent));
    EXPECT_EQ(r.header("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(r.form().queryItemValue(QStringLiteral("a"), QUrl::FullyDecoded), QStringLiteral("b+c d"));
}

TEST_F(HttpClientsTest, AnEmptyStoredTokenSendsNoCredential)
{
    users->saveToken(OAuthToken{QString(), QString(), QStringLiteral("Bearer"), 0});
    runTask(ApiClient::instance().post(kWebConfig));
    EXPECT_FALSE(lastTo(appPath(kWebConfig)).hasHeader("Authorization"));
}

// Each failure reaches the caller as its error, and the user once as a 3 s toast.
TEST_F(HttpClientsTest, FailuresMapToTheirErrorAndToast)
{
    test::ClockSpeed fast(50);
    struct Case {
        const char *name;
        Reply reply;
        int code;
        QString text;
        bool toast;
    };
    const Case cases[] = {
        {"business error", Reply::businessError(4321, QStringLiteral("Order too small")), 4321,
         QStringLiteral("Order too small"), true},
        {"business error without msg", Reply::businessError(4321), 4321, QStringLiteral("Unknown business error"), true},
        {"400 html", Reply::html(400), 400, t("api_400"), true},
        {"401 other code", Reply::businessError(20001, std::nullopt, 401), 401, t("api_401"), true},
        {"403", Reply::html(403), 403, t("api_403"), true},
        {"404", Reply::html(404), 404, t("api_404"), true},
        {"500 envelope", Reply::businessError(500, QStringLiteral("Database unavailable"), 500), 500,
         QStringLiteral("Database unavailable"), true},
        {"502 html", Reply::html(502), 502, t("api_502"), true},
        {"503", Reply::html(503), 503, t("api_badResponse"), true},
        {"4xx with a broken envelope", Reply::raw(R"({"code":"x"})", "application/json", 422), -2,
         t("api_unknownResponse"), true},
        {"receive timeout", Reply::noAnswer(), -1, t("api_receiveTimeout"), true},
        {"dropped connection", Reply::dropped(), -1, t("api_connectionError"), true},
    };
    for (const Case &c : cases) {
        toasts.clear();
        sandbox().setReply(appPath(kWebConfig), c.reply);
        const auto err = failureOf(ApiClient::instance().post(kWebConfig, QJsonObject{{QStringLiteral("page"), 1}}));
        ASSERT_TRUE(err) << c.name;
        EXPECT_EQ(err->code, c.code) << c.name;
        EXPECT_EQ(err->msg, c.text) << c.name;
        EXPECT_EQ(toasts.texts(), c.toast ? QStringList{c.text} : QStringList{}) << c.name;
        if (c.toast) {
            EXPECT_EQ(toasts.durations.value(0), kErrorToastMs) << c.name;
        }
    }
}

// A 2xx body that is no envelope passes the interceptor and fails the
// operation's reading: ApiError -2, no toast, never a crash.
TEST_F(HttpClientsTest, UnreadableSuccessBodiesAreErrorsOfTheOperation)
{
    const ApiProvider &api = *locator().find<ApiProvider>();
    const Reply bodies[] = {Reply::malformedJson(), Reply::empty(), Reply::html(200), Reply::json(QJsonArray{1, 2}),
                            Reply::ok(QStringLiteral("not an object"))};
    for (const Reply &body : bodies) {
        sandbox().setReply(appPath(kWebConfig), body);
        try {
            runTask(api.fetchWebConfig());
            ADD_FAILURE() << body.body.constData();
        } catch (const ApiError &e) {
            EXPECT_EQ(e.code, -2) << body.body.constData();
            EXPECT_EQ(e.msg, t("api_unknownResponse"));
        }
    }
    EXPECT_EQ(toasts.count(), 0);

    // Missing data is no error: the envelope has none.
    sandbox().setReply(appPath(kWebConfig), Reply::json(QJsonObject{{QStringLiteral("code"), 0}}));
    const auto reply = runTask(api.fetchWebConfig());
    EXPECT_EQ(reply.code, 0);
    EXPECT_FALSE(reply.data);
}

// One silent call never hides another call's error.
TEST_F(HttpClientsTest, ASilentRequestBesideALoudOne)
{
    const QString loudPath = QStringLiteral("/app-api/v1/public/get-maker-info");
    sandbox().setReply(appPath(kWebConfig), Reply::businessError(1, QStringLiteral("quiet failure")).after(50));
    sandbox().setReply(appPath(loudPath), Reply::businessError(2, QStringLiteral("loud failure")));

    auto silent = runSilently([] { return ApiClient::instance().post(kWebConfig); });
    auto loud = ApiClient::instance().post(loudPath); // built after the silent scope closed, answered first
    EXPECT_EQ(SilentScope::depth(), 0);
    EXPECT_TRUE(failureOf(std::move(loud)));
    EXPECT_TRUE(failureOf(std::move(silent)));
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("loud failure")});
    EXPECT_TRUE(lastTo(appPath(kWebConfig)).header("User-Agent") == QByteArray(kUserAgent));

    // The per-request option does the same.
    toasts.clear();
    EXPECT_TRUE(failureOf(ApiClient::instance().post(kWebConfig, {}, RequestOptions{.silent = true})));
    EXPECT_EQ(toasts.count(), 0);
}

TEST_F(HttpClientsTest, SignOutCodesSignOutEvenWhenSilent)
{
    struct Case {
        const char *name;
        Reply reply;
        int code;
        QString text;
        bool unauthorized;
    };
    const Case cases[] = {
        {"10016 under 200", Reply::businessError(10016, QStringLiteral("Signed in on another device")), 10016,
         QStringLiteral("Signed in on another device"), false},
        {"10010 under 200 without msg", Reply::businessError(10010), 10010, QStringLiteral("Unknown business error"), false},
        {"10010 under 401", Reply::businessError(10010, QStringLiteral("Session expired"), 401), 401,
         QStringLiteral("Session expired"), true},
        {"10016 under 401 without msg", Reply::businessError(10016, std::nullopt, 401), 401, t("api_401"), true},
    };
    for (const Case &c : cases) {
        toasts.clear();
        signInAs(QStringLiteral("demo@quorvi.test"));
        ASSERT_TRUE(app->isSignedIn());
        QSignalSpy routes(app, &AppStateController::replaceRouteRequested);
        sandbox().setReply(appPath(kWebConfig), c.reply);

        const auto err = failureOf(runSilently([] { return ApiClient::instance().post(kWebConfig); }));
        ASSERT_TRUE(err) << c.name;
        EXPECT_EQ(err->code, c.code) << c.name;
        EXPECT_EQ(c.unauthorized, err->httpStatus == 401) << c.name;
        EXPECT_EQ(toasts.texts(), QStringList{c.text}) << c.name;
        EXPECT_FALSE(app->isSignedIn()) << c.name;
        ASSERT_GE(routes.count(), 1) << c.name;
        EXPECT_EQ(routes.first().first().toString(), QStringLiteral("/login"));

        // A second trigger finds the user signed out and changes nothing.
        routes.clear();
        failureOf(ApiClient::instance().post(kWebConfig));
        EXPECT_EQ(routes.count(), 0) << c.name;
        ASSERT_TRUE(waitUntil([&] { return !app->isSignOutPending(); }, 3000));
    }
}

// A sign-out answer to a request of a session that ended while it was on its
// way (signed out, or signed in anew) shows nothing and signs nothing out;
// the call still fails with it.
TEST_F(HttpClientsTest, SignOutAnswersOfAnEndedSessionAreDropped)
{
    const struct {
        const char *name;
        Reply reply;
    } cases[] = {
        {"10010 under 200", Reply::businessError(10010, QStringLiteral("Session expired"))},
        {"10010 under 401", Reply::businessError(10010, QStringLiteral("Session expired"), 401)},
    };
    for (const auto &c : cases) {
        toasts.clear();
        signInAs(QStringLiteral("demo@quorvi.test"));
        Reply late = c.reply;
        sandbox().setReply(appPath(kWebConfig), late.after(300));
        InFlight call;
        auto running = track(ApiClient::instance().post(kWebConfig), call);
        ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(appPath(kWebConfig)) >= 1; }, 5000)) << c.name;
        signInAs(QStringLiteral("demo@quorvi.test")); // a new session while the answer is on its way
        ASSERT_TRUE(waitUntil([&] { return call.ended; }, 5000)) << c.name;
        ASSERT_TRUE(call.error) << c.name;
        EXPECT_EQ(toasts.count(), 0) << c.name;
        EXPECT_TRUE(app->isSignedIn()) << c.name;
        sandbox().clearRequests();
    }
}

// A request that cannot have reached the server is sent again with the
// back-off; one that may have been carried out is not.
class CountingInterceptor : public Interceptor {
public:
    void onRequest(ApiRequest &) override { ++sent; }
    QCoro::Task<std::optional<HttpReply>> onError(HttpClient &, const ApiRequest &, const HttpFailure &,
                                                  const ApiError &) override
    {
        if (onFailure)
            std::exchange(onFailure, nullptr)();
        co_return std::nullopt;
    }
    int sent = 0;
    std::function<void()> onFailure; // runs once, at the first failure
};

TEST_F(HttpClientsTest, RefusedConnectionsAreRetriedWithBackOff)
{
    test::ClockSpeed fast(20);
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close(); // nothing listens there now: connections are refused

    auto counter = std::make_shared<CountingInterceptor>();
    HttpClient client({QStringLiteral("test"), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort) + sandbox::kAppBase)},
                      {counter, std::make_shared<ApiResponseInterceptor>()});
    const qint64 started = timing::monotonicMs();
    const auto err = failureOf(client.post(QStringLiteral("/x")));
    const qint64 waited = timing::monotonicMs() - started;
    ASSERT_TRUE(err);
    EXPECT_EQ(err->msg, t("api_connectionError"));
    EXPECT_EQ(counter->sent, 4);
    EXPECT_GE(waited, 3500); // 500 + 1000 + 2000 ms of app time
    EXPECT_EQ(toasts.texts(), QStringList{t("api_connectionError")});

    // When the server comes up during the back-off, the retry gets through.
    toasts.clear();
    counter->sent = 0;
    sandbox::Sandbox late;
    counter->onFailure = [&] { ASSERT_TRUE(late.start(closedPort)); };
    EXPECT_FALSE(failureOf(client.post(kWebConfig)));
    EXPECT_EQ(late.countTo(appPath(kWebConfig)), 1);
    EXPECT_EQ(toasts.count(), 0);
    EXPECT_EQ(counter->sent, 2);
}

TEST_F(HttpClientsTest, ConnectTimeoutsAreRetriedButTimedOutAnswersAreNot)
{
    test::ClockSpeed fast(100);
    sandbox::StallingPort stalling;
    ASSERT_TRUE(stalling.start());
    auto counter = std::make_shared<CountingInterceptor>();
    HttpClient client({QStringLiteral("test"), QUrl(QStringLiteral("https://127.0.0.1:%1").arg(stalling.port()))},
                      {counter, std::make_shared<ApiResponseInterceptor>()});
    const auto connectErr = failureOf(client.post(QStringLiteral("/order")));
    ASSERT_TRUE(connectErr);
    EXPECT_EQ(connectErr->msg, t("api_connectionTimeout"));
    EXPECT_EQ(counter->sent, 4);
    EXPECT_GE(stalling.connectionsAccepted(), 1);
    EXPECT_EQ(toasts.texts(), QStringList{t("api_connectionTimeout")});

    // The order reached the server and its answer is late: never sent twice.
    toasts.clear();
    const QString order = QStringLiteral("/app-api/v1/order/create-order");
    sandbox().setReply(appPath(order), Reply::noAnswer());
    const auto receiveErr = failureOf(ApiClient::instance().post(order, QJsonObject{{QStringLiteral("qty"), 1}}));
    ASSERT_TRUE(receiveErr);
    EXPECT_EQ(receiveErr->msg, t("api_receiveTimeout"));
    test::spin(100); // time for a retry that must not come
    EXPECT_EQ(sandbox().countTo(appPath(order)), 1);
    EXPECT_EQ(toasts.count(), 1);
}

// A POST without a body may have reached the server even when Qt says
// nothing of its sending: its late answer is a receive timeout, never a
// reason to send it again (the notices' "mark all read" is such a write).
TEST_F(HttpClientsTest, ABodylessPostAnsweredLateArrivesOnce)
{
    useAppHttpTimeouts();
    const QString markRead = QStringLiteral("/app-api/v1/notice/mark-message-all-read");
    // The server takes the request and has not answered when the client gives up.
    sandbox().setReply(appPath(markRead), Reply::noAnswer());
    InFlight call;
    auto running = track(ApiClient::instance().post(markRead), call);
    // The request reaches the server on the real clock, whose 10 s wait
    // cannot run out first; then the rest of the wait passes in 100 ms.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(appPath(markRead)) == 1; }));
    EXPECT_FALSE(call.ended);
    test::ClockSpeed fast(100);
    ASSERT_TRUE(waitUntil([&] { return call.ended; }));
    ASSERT_TRUE(call.error);
    EXPECT_EQ(call.error->msg, t("api_receiveTimeout"));
    ASSERT_TRUE(spinAppTime(std::chrono::seconds(20))); // room for retries that must not come
    EXPECT_EQ(sandbox().countTo(appPath(markRead)), 1);
    EXPECT_EQ(toasts.texts(), QStringList{t("api_receiveTimeout")});
}

// Which failures may hide a request that the server carried out (a money
// move, an order): the answer timed out, the connection was lost after the
// send, a 2xx answer could not be read, a gateway gave up waiting (504).
// Every other failure is a known outcome: the server said no, or the
// request cannot have reached it.
TEST_F(HttpClientsTest, FailuresSayWhetherTheServerMayHaveCarriedTheRequestOut)
{
    test::ClockSpeed fast(50);
    const ApiProvider &api = *locator().find<ApiProvider>();
    const LegacyApiProvider &legacy = *locator().find<LegacyApiProvider>(QString::fromLatin1(kLegacyApiProviderTag));
    struct Case {
        const char *name;
        Reply reply;
        bool unknown;
    } cases[] = {
        {"answer never came", Reply::noAnswer(), true},
        {"connection dropped after the send", Reply::dropped(), true},
        {"unreadable 2xx body", Reply::malformedJson(), true},
        {"empty 2xx body", Reply::empty(), true},
        {"gateway timeout", Reply::html(504), true},
        {"business refusal", Reply::businessError(4321, QStringLiteral("Order too small")), false},
        {"server error", Reply::html(500), false},
        {"bad gateway", Reply::html(502), false},
        {"4xx with a broken envelope", Reply::raw(R"({"code":"x"})", "application/json", 422), false},
    };
    const auto outcomeOf = [](auto task) -> std::optional<bool> {
        try {
            runTask(std::move(task), 20000);
        } catch (const ApiError &e) {
            return isOutcomeUnknown(e);
        }
        return std::nullopt;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sandbox().setReply(appPath(kWebConfig), c.reply);
        EXPECT_EQ(outcomeOf(api.post<QJsonValue>(kWebConfig, QJsonObject{{"qty", 1}})), c.unknown);
        if (c.reply.status != 422 && QByteArray(c.name) != "business refusal") {
            sandbox().setReply(appPath(kLegacyList), c.reply);
            EXPECT_EQ(outcomeOf(legacy.post<QJsonValue>(kLegacyList, QJsonObject{{"qty", 1}})), c.unknown);
        }
    }

    // Nothing listens, or the handshake never ends: the request never left.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    HttpClient refused({QStringLiteral("test"), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort))}, {});
    const auto refusal = failureOf(refused.post(QStringLiteral("/x"), QJsonObject{{"qty", 1}}));
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->neverReachedServer);
    EXPECT_FALSE(isOutcomeUnknown(*refusal));
    sandbox::StallingPort stalling;
    ASSERT_TRUE(stalling.start());
    HttpClient stalled({QStringLiteral("test"), QUrl(QStringLiteral("https://127.0.0.1:%1").arg(stalling.port()))}, {});
    const auto stall = failureOf(stalled.post(QStringLiteral("/x"), QJsonObject{{"qty", 1}}));
    ASSERT_TRUE(stall);
    EXPECT_EQ(stall->kind, FailureKind::connectionTimeout);
    EXPECT_FALSE(isOutcomeUnknown(*stall));
}

// Qt sends a request again by itself, POST included, when the server closes
// the connection before the first byte of its answer, on a fresh connection
// as on a reused one. A sendOnce request reaches the server once, and its
// failure is a lost connection of unknown outcome.
TEST_F(HttpClientsTest, ASendOnceRequestIsNeverSentAgainAfterADroppedConnection)
{
    const QString move = QStringLiteral("/api/mob/trade/wallet-entity/transfer");
    for (const bool reused : {false, true}) {
        for (const bool once : {false, true}) {
            SCOPED_TRACE(std::string(reused ? "reused connection" : "fresh connection") + (once ? ", sendOnce" : ""));
            LegacyApiClient::instance().network().clearConnectionCache();
            if (reused) {
                sandbox().setReply(appPath(kLegacyList), Reply::legacy(QJsonArray{}));
                EXPECT_FALSE(failureOf(LegacyApiClient::instance().get(kLegacyList)));
            }
            sandbox().setReply(appPath(move), Reply::dropped());
            const int before = sandbox().countTo(appPath(move));
            RequestOptions options;
            options.sendOnce = once;
            const auto err = failureOf(LegacyApiClient::instance().post(move, QJsonObject{{"amount", 100}}, options));
            ASSERT_TRUE(err);
            EXPECT_EQ(err->kind, FailureKind::connectionError);
            EXPECT_TRUE(isOutcomeUnknown(*err));
            if (once)
                EXPECT_EQ(sandbox().countTo(appPath(move)) - before, 1);
            else
                EXPECT_GT(sandbox().countTo(appPath(move)) - before, 1); // why sendOnce exists
        }
    }
    // A sendOnce request that is answered is read as any other.
    sandbox().setReply(appPath(move), Reply::legacy(QJsonObject{{"orderId", "FO1"}}));
    RequestOptions options;
    options.sendOnce = true;
    EXPECT_FALSE(failureOf(LegacyApiClient::instance().post(move, QJsonObject{{"amount", 100}}, options)));
    EXPECT_EQ(sandbox().lastRequestTo(appPath(move))->body, QByteArray(R"({"amount":100})"));
}

// Redirects are followed on the request's own origin only. Towards any other
// the call fails and nothing goes there: no token, no Basic credential, no
// password of the token request (307 and 308 would repeat the body).
TEST_F(HttpClientsTest, RedirectsLeaveNothingOnAnotherOrigin)
{
    sandbox::Sandbox elsewhere;
    ASSERT_TRUE(elsewhere.start());
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    const QString path = QStringLiteral("/anything");
    struct Client {
        const char *name;
        QString served; // where the sandbox sees the call
        std::function<QCoro::Task<HttpReply>()> call;
    };
    const Client clients[] = {
        {"api", appPath(path), [&] { return ApiClient::instance().post(path, QJsonObject{{"qty", 1}}); }},
        {"legacy", appPath(path), [&] { return LegacyApiClient::instance().post(path, QJsonObject{{"qty", 1}}); }},
        {"socket api", sandbox::socketPath(path), [&] { return SocketApiClient::instance().post(path); }},
        {"auth", sandbox::authPath(path),
         [&] {
             return AuthApiClient::instance().postForm(path, QUrlQuery{{"username", "demo"}, {"password", "Demo1234"}},
                                                       RequestOptions{.headers = {{"Authorization", "Basic c2VjcmV0"}}});
         }},
    };
    for (const Client &c : clients) {
        for (int status : {302, 307, 308}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(status));
            sandbox().setReply(c.served, Reply::empty(status).withHeader("Location", elsewhere.url("/taken").toEncoded()));
            EXPECT_TRUE(failureOf(c.call()));
            EXPECT_EQ(elsewhere.requests().size(), 0);
            elsewhere.clearRequests();
        }
    }

    // On the same origin the redirect is followed, the body with it.
    sandbox().setReply(appPath(path), Reply::empty(307).withHeader("Location", sandbox().url(appPath("/moved")).toEncoded()));
    sandbox().setReply(appPath("/moved"), Reply::ok(QStringLiteral("here")));
    EXPECT_FALSE(failureOf(ApiClient::instance().post(path, QJsonObject{{"qty", 1}})));
    EXPECT_EQ(lastTo(appPath("/moved")).json(), (QJsonObject{{"qty", 1}}));
}

// A reply may not grow without bound, nor drip for ever: past 16 MiB the
// call is cut off; a server that sends a byte every few seconds meets the
// request's overall deadline.
TEST_F(HttpClientsTest, RepliesAreBoundedInSizeAndTime)
{
    QByteArray huge = "{\"code\":0,\"data\":\"";
    huge += QByteArray(17 * 1024 * 1024, 'a');
    huge += "\"}";
    sandbox().setReply(appPath(kWebConfig), Reply::raw(huge, "application/json"));
    const auto tooBig = failureOf(ApiClient::instance().post(kWebConfig));
    ASSERT_TRUE(tooBig);
    EXPECT_EQ(tooBig->msg, t("api_badResponse"));
    EXPECT_EQ(sandbox().countTo(appPath(kWebConfig)), 1);

    // One byte every 4 s of app time (the 5 s wait for the next piece never runs out).
    test::ClockSpeed fast(100);
    QTcpServer dripping;
    ASSERT_TRUE(dripping.listen(QHostAddress::LocalHost, 0));
    QTimer drip;
    QList<QPointer<QTcpSocket>> peers;
    int connections = 0;
    QObject::connect(&dripping, &QTcpServer::newConnection, &dripping, [&] {
        ++connections;
        QTcpSocket *peer = dripping.nextPendingConnection();
        peers << peer;
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] {
            peer->readAll();
            peer->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{");
        });
    });
    QObject::connect(&drip, &QTimer::timeout, &dripping, [&] {
        for (const auto &p : peers)
            if (p)
                p->write(" ");
    });
    drip.start(40);
    HttpClient client({QStringLiteral("test"), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dripping.serverPort()))},
                      {std::make_shared<ApiResponseInterceptor>()});
    const auto slow = failureOf(client.post(QStringLiteral("/drip")));
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->msg, t("api_receiveTimeout"));
    EXPECT_EQ(connections, 1);
}

TEST_F(HttpClientsTest, LegacyProviderUnwrapsSingleKeyData)
{
    sandbox().setReply(appPath(kLegacyList),
                       Reply::legacy(QJsonObject{{QStringLiteral("list"), QJsonArray{QStringLiteral("AAPL"), QStringLiteral("MSFT")}}}));
    const LegacyApiProvider &legacy = *locator().find<LegacyApiProvider>(QString::fromLatin1(kLegacyApiProviderTag));
    const auto list = runTask(legacy.post<QStringList>(kLegacyList));
    EXPECT_EQ(*list.data, (QStringList{QStringLiteral("AAPL"), QStringLiteral("MSFT")}));
    EXPECT_TRUE(list.success);

    const QString byPhone = QStringLiteral("/api/mob/ucenter/user/lookup/819012");
    sandbox().setReply(appPath(byPhone), Reply::legacy(QJsonObject{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}}));
    const auto two = runTask(legacy.get<QJsonObject>(byPhone, QUrlQuery{{QStringLiteral("q"), QStringLiteral("1")}}));
    EXPECT_EQ(two.data->size(), 2);
    EXPECT_EQ(lastTo(appPath(byPhone)).method, QStringLiteral("GET"));
    EXPECT_EQ(lastTo(appPath(byPhone)).query.queryItemValue(QStringLiteral("q")), QStringLiteral("1"));

    // The legacy client has no response interceptor: a business code is data, not a toast.
    sandbox().setReply(appPath(kLegacyList), Reply::legacy(QJsonObject{}, 500123, QStringLiteral("nope"), false));
    const auto failed = runTask(legacy.post<QJsonObject>(kLegacyList));
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.code, 500123);
    EXPECT_EQ(toasts.count(), 0);
}

TEST_F(HttpClientsTest, ServerErrorsOfTheApiClientsReachTheCrashReporter)
{
    auto recorder = std::make_shared<RecordingCrashReporter>();
    setCrashReporter(recorder);
    const QString path = QStringLiteral("/anything");
    for (const QString &p : {appPath(path), sandbox::socketPath(path), sandbox::authPath(path)})
        sandbox().setReply(p, Reply::html(500));
    failureOf(ApiClient::instance().post(path));
    failureOf(LegacyApiClient::instance().post(path));
    failureOf(SocketApiClient::instance().post(path));
    failureOf(AuthApiClient::instance().post(path));
    sandbox().setReply(appPath(path), Reply::html(404));
    failureOf(ApiClient::instance().post(path));
    ASSERT_EQ(recorder->serverErrors.size(), 2u);
    for (const auto &e : recorder->serverErrors) {
        EXPECT_EQ(e.status, 500);
        EXPECT_EQ(e.url.path(), appPath(path));
    }
    setCrashReporter(nullptr);
}

TEST_F(HttpClientsTest, AcceptLanguageCarriesAnUnusualScript)
{
    EXPECT_EQ(acceptLanguageOf(QLocale(QLocale::English, QLocale::UnitedStates)), QByteArrayLiteral("en-US"));
    EXPECT_EQ(acceptLanguageOf(QLocale(QLocale::Chinese, QLocale::China)), QByteArrayLiteral("zh-CN"));
    EXPECT_EQ(acceptLanguageOf(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)),
              QByteArrayLiteral("sr-Latn-RS"));
    EXPECT_EQ(acceptLanguageOf(QLocale(QLocale::Japanese, QLocale::Japan)), QByteArrayLiteral("ja-JP"));
}

// A client deleted while its request waits for an answer ends the call with
// the cancel error; the waiting call is never left suspended for good.
TEST_F(HttpClientsTest, DeletingAClientEndsItsCallInFlight)
{
    const QString order = QStringLiteral("/app-api/v1/order/create-order");
    sandbox().setReply(appPath(order), Reply::noAnswer());
    auto *client = new HttpClient({QStringLiteral("test"), sandbox().appBaseUrl()}, {});
    InFlight call;
    auto running = track(client->post(order), call);
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(appPath(order)) == 1; }, 5000));
    delete client;
    EXPECT_TRUE(call.ended);
    ASSERT_TRUE(call.error);
    EXPECT_EQ(call.error->kind, FailureKind::cancel);
}

} // namespace

namespace {

// With a system proxy configured (here one that refuses everything), the
// clients still connect directly, and the policy answers "no proxy" for any
// other client of the process (the WebSocket among them).
TEST_F(HttpClientsTest, ClientsIgnoreAConfiguredProxy)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 deadProxy = probe.serverPort();
    probe.close();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), deadProxy));
    EXPECT_FALSE(failureOf(ApiClient::instance().post(kWebConfig)));

    DirectProxyPolicy::install();
    const auto answer = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl(QStringLiteral("wss://example.test/ws"))));
    ASSERT_EQ(answer.size(), 1);
    EXPECT_EQ(answer.first().type(), QNetworkProxy::NoProxy);
    QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

} // namespace
