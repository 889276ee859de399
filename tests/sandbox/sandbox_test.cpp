// The sandbox's own behaviour: scripting, the request record, delayed and
// withheld answers, and the seeded sign-in.
#include "accountdata.h"
#include "sandbox.h"
#include "testutil.h"

#include <buildsettings.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvi;
using namespace quorvi::sandbox;

namespace {

struct Answer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sb.start()); }

    Answer send(const QString &method, const QString &pathAndQuery, const QByteArray &body = {},
                const QList<QPair<QByteArray, QByteArray>> &headers = {}, int abortAfterMs = -1)
    {
        QNetworkRequest req(QUrl(sb.origin().toString() + pathAndQuery));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        for (const auto &[k, v] : headers)
            req.setRawHeader(k, v);
        QNetworkReply *reply = nam.sendCustomRequest(req, method.toLatin1(), body);
        if (abortAfterMs >= 0)
            QTimer::singleShot(abortAfterMs, reply, &QNetworkReply::abort);
        EXPECT_TRUE(test::waitUntil([&] { return reply->isFinished(); }));
        Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(), reply->readAll()};
        reply->deleteLater();
        return a;
    }

    Sandbox sb;
    QNetworkAccessManager nam;
};

const QString kWebConfig = appPath(QStringLiteral("/app-api/v1/public/web-config"));

TEST_F(SandboxTest, RecordsMethodPathQueryHeadersAndBody)
{
    send(QStringLiteral("POST"), kWebConfig + QStringLiteral("?fileType=0"), R"({"a":1})", {{"token", "abc"}});
    ASSERT_EQ(sb.countTo(kWebConfig), 1);
    const RecordedRequest r = *sb.lastRequestTo(kWebConfig);
    EXPECT_EQ(r.method, QStringLiteral("POST"));
    EXPECT_EQ(r.query.queryItemValue(QStringLiteral("fileType")), QStringLiteral("0"));
    EXPECT_EQ(r.header("TOKEN"), QByteArrayLiteral("abc")); // names compare without case
    EXPECT_EQ(r.json().value(QStringLiteral("a")).toInt(), 1);
    EXPECT_EQ(r.accessToken(), QStringLiteral("abc"));
}

TEST_F(SandboxTest, QueuedRepliesComeOnceAndBeforeAFixedReply)
{
    sb.setReply(kWebConfig, Reply::businessError(500123, QStringLiteral("fixed")));
    sb.queueReply(kWebConfig, Reply::html(502));
    sb.queueReply(kWebConfig, Reply::malformedJson());

    const Answer first = send(QStringLiteral("POST"), kWebConfig);
    EXPECT_EQ(first.status, 502);
    EXPECT_TRUE(first.body.startsWith("<html>"));
    const Answer second = send(QStringLiteral("POST"), kWebConfig);
    EXPECT_EQ(second.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(second.body).isNull());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(send(QStringLiteral("POST"), kWebConfig).json().value(QStringLiteral("code")).toInt(), 500123);

    sb.clearScripts();
    EXPECT_EQ(send(QStringLiteral("POST"), kWebConfig).json().value(QStringLiteral("code")).toInt(), 0);
    EXPECT_EQ(sb.countTo(kWebConfig), 5);
}

TEST_F(SandboxTest, BusinessErrorWithoutMessageLeavesMsgOut)
{
    sb.setReply(kWebConfig, Reply::businessError(10016, std::nullopt, 401));
    const Answer a = send(QStringLiteral("POST"), kWebConfig);
    EXPECT_EQ(a.status, 401);
    EXPECT_EQ(a.json().value(QStringLiteral("code")).toInt(), 10016);
    EXPECT_FALSE(a.json().contains(QStringLiteral("msg")));
}

TEST_F(SandboxTest, UnknownPathAndWrongMethod)
{
    EXPECT_EQ(send(QStringLiteral("POST"), appPath(QStringLiteral("/app-api/v1/nothing"))).status, 404);
    EXPECT_EQ(send(QStringLiteral("GET"), kWebConfig).status, 405);
}

TEST_F(SandboxTest, RoutePatternsCaptureSegments)
{
    sb.routes().get(QStringLiteral("/api/mob/x/{phone}"), [](Sandbox &, const RecordedRequest &r) {
        return Reply::legacy(QJsonObject{{QStringLiteral("phone"), r.params.value(QStringLiteral("phone"))}});
    });
    const Answer a = send(QStringLiteral("GET"), QStringLiteral("/api/mob/x/819012"));
    EXPECT_EQ(a.json().value(QStringLiteral("data")).toObject().value(QStringLiteral("phone")).toString(),
              QStringLiteral("819012"));
}

// A client that gives up before a delayed or withheld answer must not take
// the server down when the answer comes due.
TEST_F(SandboxTest, LateAnswerToAClientThatLeftIsDropped)
{
    sb.setReply(kWebConfig, Reply::ok().after(150));
    const Answer gaveUp = send(QStringLiteral("POST"), kWebConfig, {}, {}, 20);
    EXPECT_EQ(gaveUp.error, QNetworkReply::OperationCanceledError);
    test::spin(250); // the delayed write comes due with its socket gone

    sb.setReply(kWebConfig, Reply::noAnswer());
    EXPECT_EQ(send(QStringLiteral("POST"), kWebConfig, {}, {}, 20).error, QNetworkReply::OperationCanceledError);

    sb.clearScripts();
    EXPECT_EQ(send(QStringLiteral("POST"), kWebConfig).status, 200);
}

// Holding keeps every answer back until it is released, as it is or as a
// failure; an answer whose client left meanwhile is dropped.
TEST_F(SandboxTest, HeldAnswersWaitForTheirReleaseAsAnsweredOrAsFailures)
{
    for (const Sandbox::Release how : {Sandbox::Release::asAnswered, Sandbox::Release::asFailures}) {
        SCOPED_TRACE(how == Sandbox::Release::asAnswered ? "as answered" : "as failures");
        sb.setHolding(true);
        QList<QNetworkReply *> replies;
        for (int i = 0; i < 3; ++i) {
            QNetworkRequest req(sb.url(kWebConfig));
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            replies << nam.post(req, QByteArray());
        }
        ASSERT_TRUE(test::waitUntil([&] { return sb.heldCount() == 3; }));
        test::spin(50);
        EXPECT_FALSE(replies[0]->isFinished());
        QNetworkReply *gone = replies.takeLast();
        gone->abort(); // its client gives up
        gone->deleteLater();
        ASSERT_TRUE(test::waitUntil([&] { return sb.heldCount() == 2; }));

        sb.setHolding(false);
        EXPECT_EQ(sb.releaseAllHeld(how), 2);
        ASSERT_TRUE(test::waitUntil([&] { return replies[0]->isFinished() && replies[1]->isFinished(); }));
        for (QNetworkReply *r : replies) {
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            EXPECT_EQ(status, how == Sandbox::Release::asAnswered ? 200 : 500);
            r->deleteLater();
        }
        EXPECT_EQ(sb.heldCount(), 0);
        EXPECT_EQ(sb.countTo(kWebConfig), how == Sandbox::Release::asAnswered ? 3 : 6); // each was recorded
    }
}

TEST_F(SandboxTest, DroppedConnectionHasNoAnswer)
{
    sb.setReply(kWebConfig, Reply::dropped());
    const Answer a = send(QStringLiteral("POST"), kWebConfig);
    EXPECT_EQ(a.status, 0);
    EXPECT_NE(a.error, QNetworkReply::NoError);
}

TEST_F(SandboxTest, PasswordGrantChecksClientCredentialAndPassword)
{
    const QString token = authPath(QStringLiteral("/oauth2/token"));
    const QByteArray basic = QByteArrayLiteral("Basic ") + build::oauthClientCredential;
    const QList<QPair<QByteArray, QByteArray>> form{{"Content-Type", "application/x-www-form-urlencoded"},
                                                    {"Authorization", basic}};
    const QByteArray good = "username=demo%40quorvi.test&password=Demo1234&grant_type=password&type=0";

    const Answer ok = send(QStringLiteral("POST"), token, good, form);
    const QJsonObject data = ok.json().value(QStringLiteral("data")).toObject();
    ASSERT_EQ(ok.json().value(QStringLiteral("code")).toInt(), 0);
    EXPECT_EQ(data.value(QStringLiteral("token_type")).toString(), QStringLiteral("Bearer"));

    // The token opens the user's login info; without one the session has expired.
    const QString info = appPath(QStringLiteral("/app-api/v1/public/login-info"));
    const QByteArray bearer = "Bearer " + data.value(QStringLiteral("access_token")).toString().toUtf8();
    const Answer mine = send(QStringLiteral("POST"), info, {}, {{"Authorization", bearer}});
    EXPECT_EQ(mine.json()[QStringLiteral("data")][QStringLiteral("userInfo")][QStringLiteral("id")].toString(),
              QStringLiteral("100001"));
    const Answer none = send(QStringLiteral("POST"), info);
    EXPECT_EQ(none.status, 401);
    EXPECT_EQ(none.json().value(QStringLiteral("code")).toInt(), 10010);

    EXPECT_EQ(send(QStringLiteral("POST"), token, good, {{"Content-Type", "application/x-www-form-urlencoded"},
                                                         {"Authorization", "Basic bm9ib2R5Om5vdGhpbmc="}})
                  .status,
              401);
    const Answer wrong = send(QStringLiteral("POST"), token,
                              "username=demo%40quorvi.test&password=nope&grant_type=password&type=0", form);
    EXPECT_EQ(wrong.json().value(QStringLiteral("code")).toInt(), 1002);
    const Answer byMobile = send(QStringLiteral("POST"), token,
                                 "username=%2B819012345678&password=Demo1234&grant_type=password&type=1", form);
    EXPECT_EQ(byMobile.json().value(QStringLiteral("code")).toInt(), 0);
}

TEST_F(SandboxTest, TwoSandboxesKeepTheirOwnState)
{
    Sandbox other;
    ASSERT_TRUE(other.start());
    EXPECT_NE(other.port(), sb.port());
    const QString t = sb.state<AccountState>().issueToken(QStringLiteral("100001"));
    EXPECT_TRUE(sb.state<AccountState>().tokens.contains(t));
    EXPECT_FALSE(other.state<AccountState>().tokens.contains(t));
    EXPECT_FALSE(other.start(sb.port())); // taken
}

} // namespace
