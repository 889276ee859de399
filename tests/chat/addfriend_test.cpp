// Add friend against the sandbox's directory: the two lookups (the id or
// address as one encoded path segment, the found-user record's strict
// keys, a user ID sent as a number or not at all), what each kind of
// failure leaves and shows, and the friend request with and without a
// verification message, accepted, refused or failed, one at a time.
#include "addfriendcontroller.h"
#include "chattesting.h"
#include "frienddata.h"
#include "translationtable.h"

#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using sandbox::FriendDirectory;
using sandbox::FriendFault;

namespace {

// Drives an AddFriendController with real HTTP traffic to the sandbox and checks the outcome in
// three places: the controller's state and signals, the toasts, and what reached the directory.
// The fixture listens to the sandbox and appends the encoded path of find-user requests to
// m_lookups, so a test can check a lookup's wire form or prove that none went out. FriendDirectory
// is shared sandbox state: the table tests assign a fresh one per case, run a lookup that must
// succeed, then put the fault in. Each test signs in before it creates a controller.
const QString kRequestPath = QStringLiteral("/quorvi-bff-app/api/mob/social/friend-request/sendFriendRequest");

class AddFriendTest : public ChatTest {
protected:
    // A reference into the sandbox's own state: assigning a fresh FriendDirectory through it
    // replaces users, faults and recorded requests for the requests that follow.
    FriendDirectory &directory() { return sandbox().state<FriendDirectory>(); }
    // A lookup as the page runs it.
    void lookUp(AddFriendController &c, const QString &mode, const QString &text)
    {
        c.setMode(mode);
        c.setSearchText(text);
        // Runs the search to its end, so callers can check the result on the next line without
        // waiting.
        runTask(c.search());
    }
    QString lastLookupPath() const
    {
        // Returns on its first pass, so this is the newest path. With no lookup recorded it falls
        // through to an empty string, and the caller's endsWith check fails instead of reading
        // past the list.
        for (auto it = m_lookups.crbegin(); it != m_lookups.crend(); ++it)
            return *it;
        return {};
    }
    void SetUp() override
    {
        ChatTest::SetUp();
        // Kept apart from the sandbox's own request log, so clearRequests() does not reset these
        // counts.
        QObject::connect(&sandbox(), &sandbox::Sandbox::requestReceived, [this](const sandbox::RecordedRequest &r) {
            if (r.path.contains(QLatin1String("/find-user-by-")))
                m_lookups << r.encodedPath;
        });
    }
    QStringList m_lookups;
};

} // namespace

TEST_F(AddFriendTest, LookupsByUserIdAndByEmail)
{
    signIn();
    AddFriendController c;
    const struct {
        const char *mode;
        const char *text;
        const char *friendId; // "" for none found
        const char *pathEnd;  // the last path segment as sent
        // A map lookup for a missing key also gives an invalid QVariant, so one comparison covers
        // both "has this ID" and "has no such key".
        QVariant shortId;     // invalid: no key
    } cases[] = {
        {"shotId", "880201", "300201", "find-user-by-shotId/880201", QStringLiteral("880201")},
        {"shotId", " 880106 ", "200106", "find-user-by-shotId/880106", QStringLiteral("880106")}, // sent as a number; blanks dropped
        {"email", "leo.brandt+fx@quorvi.test", "300202", "find-user-by-email/leo.brandt%2Bfx%40quorvi.test",
         QStringLiteral("880202")},
        {"email", "nadia/desk@quorvi.test", "300203", "find-user-by-email/nadia%2Fdesk%40quorvi.test", QVariant()},
        {"shotId", "999999", "", "find-user-by-shotId/999999", QVariant()}, // unknown: the card goes
        {"email", "880201", "", "find-user-by-email/880201", QVariant()},    // the mode decides the lookup
    };
    // One controller serves all rows, so their order matters: 999999 comes right after a hit and
    // shows that a miss drops the earlier user.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        lookUp(c, QString::fromLatin1(k.mode), QString::fromLatin1(k.text));
        // Compares the encoded form: "nadia/desk" must arrive as nadia%2Fdesk, since a bare slash
        // would split the address into two path segments.
        EXPECT_TRUE(lastLookupPath().endsWith(QString::fromLatin1(k.pathEnd))) << lastLookupPath().toStdString();
        const QString expected = QString::fromLatin1(k.friendId);
        EXPECT_EQ(c.hasFoundUser(), !expected.isEmpty());
        EXPECT_EQ(c.foundUserMap().value("friendId").toString(), expected);
        EXPECT_EQ(c.foundUserMap().value("shortId"), k.shortId);
    }
    // The two misses among the six lookups are ordinary answers, not errors, so they show no
    // toast.
    EXPECT_EQ(toasts.list, QStringList());

    // An empty field sends nothing and keeps the user found.
    lookUp(c, QStringLiteral("shotId"), QStringLiteral("880201"));
    // Taken after the extra lookup, so it is 7 here; three blanks must leave it at 7.
    const int sent = int(m_lookups.size());
    lookUp(c, QStringLiteral("shotId"), QStringLiteral("   "));
    EXPECT_EQ(m_lookups.size(), sent);
    EXPECT_EQ(c.foundUserMap().value("friendId"), QStringLiteral("300201"));
    // The mode's hint; a switch keeps the user found.
    EXPECT_EQ(c.searchHint(), QStringLiteral("Enter a user ID"));
    c.setMode(QStringLiteral("email"));
    EXPECT_EQ(c.searchHint(), QStringLiteral("Enter an email address"));
    EXPECT_TRUE(c.hasFoundUser());
}

TEST_F(AddFriendTest, AFailedLookupClearsTheUserAndOnlyATransportFailureSaysSo)
{
    signIn();
    const struct {
        const char *what;
        // The last two rows edit users.first(), which has to be the record for 880201, the ID
        // looked up once the fault is in.
        std::function<void(FriendDirectory &)> fault;
        bool toast;
    } cases[] = {
        {"HTTP 500", [](FriendDirectory &d) { d.lookupFault = FriendFault::httpError; }, true},
        {"cut-off body", [](FriendDirectory &d) { d.lookupFault = FriendFault::malformedJson; }, false},
        {"data that is no user", [](FriendDirectory &d) { d.lookupFault = FriendFault::notAUser; }, false},
        {"a user without a required key", [](FriendDirectory &d) { d.users.first().remove("background"); }, false},
        {"a flag sent as a text",
         [](FriendDirectory &d) { d.users.first().insert("verificationFriend", QStringLiteral("true")); }, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        // Undoes the previous row's fault and its edits to the user records.
        directory() = FriendDirectory();
        toasts.list.clear();
        AddFriendController c;
        lookUp(c, QStringLiteral("shotId"), QStringLiteral("880202"));
        // Without a user found first, the check below that the user is gone would pass without
        // proving anything.
        ASSERT_TRUE(c.hasFoundUser());
        k.fault(directory());
        lookUp(c, QStringLiteral("shotId"), QStringLiteral("880201"));
        EXPECT_FALSE(c.hasFoundUser());
        EXPECT_FALSE(c.busy());
        EXPECT_EQ(toasts.list.size(), k.toast ? 1 : 0) << toasts.list.join(" | ").toStdString();
    }
}

TEST_F(AddFriendTest, TheRequestWithAndWithoutVerification)
{
    signIn();
    const QString success = translate(QStringLiteral("community_applyFriendSuccess"));
    {
        // No verification: sent at once with the (empty) message; the page closes.
        AddFriendController c;
        // The spies are attached before the action because a signal emitted earlier would not be
        // counted.
        QSignalSpy dialog(&c, &AddFriendController::verificationRequested);
        QSignalSpy closePage(&c, &AddFriendController::closePageRequested);
        lookUp(c, QStringLiteral("email"), QStringLiteral("leo.brandt+fx@quorvi.test"));
        c.requestFriendship();
        // wait() sees signals that arrive while it runs; the HTTP round trip puts this one after
        // requestFriendship() has returned.
        ASSERT_TRUE(closePage.wait(5000));
        EXPECT_EQ(dialog.count(), 0);
        ASSERT_EQ(directory().sent.size(), 1);
        EXPECT_EQ(directory().sent.first().acceptId, QStringLiteral("300202"));
        EXPECT_EQ(directory().sent.first().message, QString());
        // Checks the body as sent: the message key is present even when its text is empty.
        EXPECT_EQ(sandbox().lastRequestTo(kRequestPath)->json(),
                  (QJsonObject{{"acceptId", "300202"}, {"message", ""}}));
        EXPECT_EQ(toasts.list, QStringList{success});
    }
    {
        // Verification: the dialog first, nothing sent; OK sends the typed
        // message and closes the dialog only. The message stays typed.
        toasts.list.clear();
        AddFriendController c;
        QSignalSpy dialog(&c, &AddFriendController::verificationRequested);
        QSignalSpy closeDialog(&c, &AddFriendController::closeDialogRequested);
        QSignalSpy closePage(&c, &AddFriendController::closePageRequested);
        lookUp(c, QStringLiteral("shotId"), QStringLiteral("880201"));
        c.requestFriendship();
        // Checked without waiting: the dialog is asked for inside the call itself.
        EXPECT_EQ(dialog.count(), 1);
        test::spin(50);
        // Still the one request from the block above, as the directory is not reset between the
        // blocks; a stray request would make it 2.
        EXPECT_EQ(directory().sent.size(), 1);
        c.setVerificationText(QStringLiteral("Hi Mia, I trade EUR/USD too"));
        // The argument selects what closes on success: true closes the dialog, false the page, as
        // the next test checks.
        EXPECT_TRUE(runTask(c.submitFriendRequest(true)));
        EXPECT_EQ(closeDialog.count(), 1);
        EXPECT_EQ(closePage.count(), 0);
        ASSERT_EQ(directory().sent.size(), 2);
        EXPECT_EQ(directory().sent.last().message, QStringLiteral("Hi Mia, I trade EUR/USD too"));
        EXPECT_EQ(c.verificationText(), QStringLiteral("Hi Mia, I trade EUR/USD too"));
        EXPECT_EQ(toasts.list, QStringList{success});
    }
}

TEST_F(AddFriendTest, ARefusedOrFailedRequestLeavesThePageOpenAndOnePressSendsOnce)
{
    signIn();
    const struct {
        const char *what;
        std::function<void(FriendDirectory &)> setUp;
        const char *who;
        // Also the value submitFriendRequest() must return and whether the success toast appears.
        bool sent;     // accepted, the page closes
        bool toasted;  // a toast other than the success
    } cases[] = {
        {"refused by the user's setting", [](FriendDirectory &) {}, "880204", false, true},
        {"refused by the service", [](FriendDirectory &d) { d.requestFault = FriendFault::refused; }, "880202", false, true},
        {"refused with data {}",
         [](FriendDirectory &d) {
             d.requestFault = FriendFault::refused;
             // The last row is accepted with the same empty data, so the pair shows that the data
             // does not decide between refusal and success.
             d.requestData = QJsonObject();
         },
         "880202", false, true},
        {"HTTP 500", [](FriendDirectory &d) { d.requestFault = FriendFault::httpError; }, "880202", false, true},
        {"cut-off body", [](FriendDirectory &d) { d.requestFault = FriendFault::malformedJson; }, "880202", false, false},
        {"accepted with data {}", [](FriendDirectory &d) { d.requestData = QJsonObject(); }, "880202", true, false},
    };
    const QString success = translate(QStringLiteral("community_applyFriendSuccess"));
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        directory() = FriendDirectory();
        toasts.list.clear();
        AddFriendController c;
        lookUp(c, QStringLiteral("shotId"), QString::fromLatin1(k.who));
        // Applied after the lookup, so the request starts from a user already found.
        k.setUp(directory());
        QSignalSpy closePage(&c, &AddFriendController::closePageRequested);
        EXPECT_EQ(runTask(c.submitFriendRequest(false)), k.sent);
        EXPECT_EQ(closePage.count(), k.sent ? 1 : 0);
        EXPECT_FALSE(c.busy());
        QStringList others = toasts.list;
        // What remains are failure toasts: none for the cut-off body, one for a refusal or HTTP
        // 500.
        others.removeAll(success);
        EXPECT_EQ(others.size(), k.toasted ? 1 : 0) << toasts.list.join(" | ").toStdString();
        EXPECT_EQ(toasts.list.contains(success), k.sent);
    }
    // The refusal says why.
    directory() = FriendDirectory();
    toasts.list.clear();
    AddFriendController c;
    lookUp(c, QStringLiteral("shotId"), QStringLiteral("880204"));
    EXPECT_FALSE(runTask(c.submitFriendRequest(false)));
    EXPECT_EQ(toasts.list, QStringList{"This user only accepts requests from people they follow"});

    // While one request runs, the buttons do nothing: one press, one request.
    sandbox().clearRequests();
    // Reuses the controller that was just refused, so this also shows that a refusal leaves it
    // usable.
    lookUp(c, QStringLiteral("shotId"), QStringLiteral("880202"));
    const qsizetype lookups = m_lookups.size();
    // Holds the answer back until releaseHeld(), so the busy period lasts as long as the test
    // needs and does not depend on timing.
    directory().holdAnswers = true;
    QSignalSpy closePage(&c, &AddFriendController::closePageRequested);
    c.startSubmit(false);
    EXPECT_TRUE(c.busy());
    // The request must have reached the sandbox before the further presses, or there would be
    // nothing to release.
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(kRequestPath) == 1; }));
    // Tries the three ways to start work while busy: a second submit, the add button's path and a
    // new search.
    c.startSubmit(false);
    c.requestFriendship();
    c.startSearch();
    ASSERT_TRUE(sandbox().releaseHeld(kRequestPath));
    ASSERT_TRUE(waitUntil([&] { return closePage.count() == 1; }));
    EXPECT_FALSE(c.busy());
    test::spin(100); // nothing else was sent
    // Counted since clearRequests() above, so the requests of the earlier cases are not in it.
    EXPECT_EQ(sandbox().countTo(kRequestPath), 1);
    EXPECT_EQ(m_lookups.size(), lookups); // no lookup from the press while busy
}
