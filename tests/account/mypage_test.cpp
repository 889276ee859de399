// The my page's controller: the verified predicates and the legacy banner's
// days as tables, the refresh hook on account refreshes, the account-status
// block's state and the figures of the selected coin from the sandbox, the
// bell's count, the pages its entries open by name ("StayTuned" for one
// that is not registered), and a second user after a sign-out seeing
// nothing of the first.
#include "mypagetesting.h"
#include "accountevents.h"
#include "accountgate.h"
#include "socketserver.h"
#include "homecontroller.h"
#include "homepages.h"
#include "mypagecontroller.h"
#include "mypages.h"
#include "profilesettingscontroller.h"
#include "sessionrecords.h"
#include "sessionservices.h"
#include "toastcenter.h"
#include "unreadcountservice.h"
#include "userstatuscontroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// A stage: absent, present without a status, or with one.
struct Stage {
    enum Kind { absent, noStatus, withStatus } kind = absent;
    // Read only when the kind is withStatus. Zero is a real status here (pending), so it cannot
    // stand for "no status"; that is what the kind is for.
    int status = 0;
};
constexpr Stage kAbsent{};
constexpr Stage kNoStatus{Stage::noStatus};
constexpr Stage st(int s) { return {Stage::withStatus, s}; }

// Gives three different results: no stage at all, a stage whose status is empty, and a stage with
// a number. st(0) becomes a stage with status 0, not an empty one.
std::optional<StageResult> stageOf(Stage s)
{
    if (s.kind == Stage::absent)
        return std::nullopt;
    StageResult r;
    if (s.kind == Stage::withStatus)
        r.status = s.status;
    return r;
}

// A status service holding exactly these values.
std::unique_ptr<UserStatusController> statusWith(bool opened, bool kycOpened, Stage kyc, Stage account)
{
    // Made by hand, outside the locator and without a sign-in, so the predicates see just the
    // values given here.
    auto status = std::make_unique<UserStatusController>();
    UserStatus record;
    record.openStatus = opened ? 1 : 0;
    record.kyc = stageOf(kyc);
    record.account = stageOf(account);
    status->applyUserStatus(record);
    // The KYC status is set apart from the record, and after it, so the value given here stands
    // whatever applying the record does.
    status->setKycStatus(kycOpened ? OpenStatusEnum::opened : OpenStatusEnum::unopened);
    return status;
}

} // namespace

TEST(MyPagePredicates, TheVerifiedMarkNeedsTheKycStepAndThenTheAccount)
{
    struct Case {
        const char *what;
        bool opened, kycOpened;
        Stage kyc, account;
        bool accountPassed, kycPassed;
    };
    // The account passes when it is opened or its stage has status 1; the KYC step passes when its
    // status is opened and its stage has status 1. So a rejected stage does not undo an opened
    // account, while an approved KYC stage is not enough when the KYC status is unopened. An
    // unlisted number such as 7 counts as not approved.
    const Case cases[] = {
        // The account side: opened, or its review approved.
        {"opened, no account stage", true, true, st(1), kAbsent, true, true},
        {"opened, account stage rejected", true, true, st(1), st(2), true, true},
        {"unopened, account approved", false, true, st(1), st(1), true, true},
        {"unopened, account pending", false, true, st(1), st(0), false, true},
        {"unopened, account rejected", false, true, st(1), st(2), false, true},
        {"unopened, account returned", false, true, st(1), st(3), false, true},
        {"unopened, account unsubmitted", false, true, st(1), st(4), false, true},
        {"unopened, account status 7", false, true, st(1), st(7), false, true},
        {"unopened, account stage without status", false, true, st(1), kNoStatus, false, true},
        {"unopened, no account stage", false, true, st(1), kAbsent, false, true},
        // The KYC side: its status opened and its stage approved.
        {"kyc opened, stage pending", true, true, st(0), kAbsent, true, false},
        {"kyc opened, stage returned", true, true, st(3), st(1), true, false},
        {"kyc opened, stage without status", true, true, kNoStatus, kAbsent, true, false},
        {"kyc opened, no stage", true, true, kAbsent, kAbsent, true, false},
        {"kyc unopened, stage approved", true, false, st(1), st(1), true, false},
        {"before the first record", false, false, kAbsent, kAbsent, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto status = statusWith(c.opened, c.kycOpened, c.kyc, c.account);
        EXPECT_EQ(status->isAccountOpenedOrPassed(), c.accountPassed);
        EXPECT_EQ(status->isKycStepPassed(), c.kycPassed);
    }
}

TEST(MyPagePredicates, LegacyKycAlertDays)
{
    // No record was ever applied to this one, and the default of 30 days still has to come out.
    UserStatusController none;
    EXPECT_EQ(MyPageController::legacyKycAlertDays(none), 30);
    // Only a missing number becomes 30. Zero stays 0, so the default must not be chosen by testing
    // for a non-zero value, and 45 shows that 30 is not an upper limit either.
    const std::pair<std::optional<int>, int> cases[] = {{std::nullopt, 30}, {0, 0}, {12, 12}, {45, 45}};
    for (const auto &[expireAt, days] : cases) {
        UserStatusController status;
        UserStatus record;
        record.openStatus = 1;
        record.oldUser = true;
        record.oldExpireAt = expireAt;
        status.applyUserStatus(record);
        // The -1 in the failure text stands for the missing number, as 0 is a case of its own.
        EXPECT_EQ(MyPageController::legacyKycAlertDays(status), days) << expireAt.value_or(-1);
    }
}


TEST_F(MyPageFixture, EveryAccountRefreshRunsTheRefreshHookUntilTheControllerGoes)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    MyPageController *page = findOrCreateMyPage();
    EXPECT_EQ(findOrCreateMyPage(), page); // one per session
    EXPECT_EQ(page->refreshCount(), 1);    // its start
    // Others may listen to the same event, so the count is taken while the page is subscribed and
    // later compared with one less, not with zero.
    const int subscribers = appEventBus().subscriberCount<AccountRefreshEvent>();
    for (int i = 0; i < 3; ++i)
        fireEvent(AccountRefreshEvent{});
    // Delivers what is pending, so the count can be read at once. One from the start and three
    // events make 4: refreshes that follow closely are not merged into one.
    appEventBus().flush();
    EXPECT_EQ(page->refreshCount(), 4);

    // Removed (as sign-out does), its subscription ends with it.
    ASSERT_TRUE(locator().remove<MyPageController>());
    EXPECT_EQ(appEventBus().subscriberCount<AccountRefreshEvent>(), subscribers - 1);
    // The page pointer is no longer valid here. The event is fired to show that delivery does not
    // reach the removed controller, so nothing is read from it afterwards.
    fireEvent(AccountRefreshEvent{});
    appEventBus().flush();
}

TEST_F(MyPageFixture, TheStatusBlockFollowsTheGateStateOfEverySeededUser)
{
    struct Case {
        const char *email, *gate;
        bool legacy;
        int days;
        const char *remark;
    };
    // The days are 30 for accounts that are not legacy and for the legacy one without a number;
    // the other legacy user has 12. Both returned users share the gate state openFail, and a
    // missing remark reads as an empty text.
    const Case cases[] = {
        {"demo@quorvi.test", "opened", false, 30, ""},
        {"nobank@quorvi.test", "notBindBank", false, 30, ""},
        {"unopen@quorvi.test", "unopen", false, 30, ""},
        {"returned@quorvi.test", "openFail", false, 30, "Please upload a bank statement from the last three months"},
        {"noremark@quorvi.test", "openFail", false, 30, ""},
        {"pending@quorvi.test", "pending", false, 30, ""},
        {"legacy@quorvi.test", "opened", true, 12, ""},
        {"legacynodays@quorvi.test", "opened", true, 30, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email);
        signIn(QString::fromLatin1(c.email));
        MyPageController *page = findOrCreateMyPage();
        EXPECT_EQ(page->gateState(), QLatin1String(c.gate));
        EXPECT_EQ(page->legacyAccount(), c.legacy);
        EXPECT_EQ(page->legacyKycDays(), c.days);
        EXPECT_EQ(page->reviewRemark(), QString::fromUtf8(c.remark));
        // The controller is kept per session, so without signing out here the next user would be
        // checked against the previous user's page.
        signOut();
    }
}

TEST_F(MyPageFixture, FiguresFollowTheCoinAndTheWalletPushes)
{
    UserStatusController *status = signIn(QStringLiteral("demo@quorvi.test"));
    // Chosen before the page is made, so its first figures are already those of the USDT side.
    status->selectCoinType(CoinType::usdt);
    MyPageController *page = findOrCreateMyPage();
    EXPECT_TRUE(page->verified());
    EXPECT_FALSE(page->usdSelected());
    // The demo wallet's USDT side: 10250.75, margin 6846.90, frozen 120.05,
    // floating -25.5 as the wallet reply has it.
    EXPECT_EQ(page->netWorth(), "10225.25");
    // The net worth is 10250.75 - 25.5 = 10225.25, and taking off the margin and the frozen amount
    // (6846.90 + 120.05) leaves 3258.30, shown without the trailing zero. The percentage is -25.5
    // / 10250.75 = -0.248.., cut toward zero to -0.24 and not rounded to -0.25.
    EXPECT_EQ(page->balance(), "3258.3");
    EXPECT_EQ(page->floatingPnl(), "-25.5");
    EXPECT_EQ(page->pnlPercent(), "-0.24");

    // A wallet float-profit push moves the floating figures.
    QSignalSpy figures(page, &MyPageController::figuresChanged);
    // One push carries both coins. The USDT value shows at once; the -5 for USD is checked after
    // the coin is switched.
    FloatProfitItem item;
    item.usdtFloat = Decimal::parse(std::string_view("100"));
    item.usdFloat = Decimal::parse(std::string_view("-5"));
    fireEvent(WalletFloatProfitEvent{item});
    appEventBus().flush();
    // At least one, since how many signals a single push causes is not part of the rule.
    EXPECT_GE(figures.count(), 1);
    // The balance alone moves again, not the margin: 10250.75 + 100 = 10350.75, less 6966.95 gives
    // 3383.80.
    EXPECT_EQ(page->netWorth(), "10350.75");
    EXPECT_EQ(page->balance(), "3383.8");
    EXPECT_EQ(page->floatingPnl(), "100");
    EXPECT_EQ(page->pnlPercent(), "0.97"); // 0.9755.. cut to two digits

    // The other coin; choosing it again changes nothing.
    page->selectCoin(true);
    EXPECT_TRUE(page->usdSelected());
    // The USD side stands at 3000, so the -5 pushed earlier gives 2995, and -5 / 3000 = -0.1666..
    // is cut to -0.16.
    EXPECT_EQ(page->netWorth(), "2995");
    EXPECT_EQ(page->balance(), "2807.18");
    EXPECT_EQ(page->pnlPercent(), "-0.16");
    // Drops the signals of the first switch, so the zero below speaks for the repeated choice
    // alone.
    figures.clear();
    page->selectCoin(true);
    EXPECT_EQ(figures.count(), 0);
    // The choice is also kept with the user's stored values, where USD reads as 0.
    EXPECT_EQ(users->readUserValue<qint64>(UserStoreKey::coinType), 0);

    // The reset: a second later the floating figures read zero again.
    page->resetFloatingProfit();
    // The zero arrives later, not within the call, so it is waited for. The net worth then falls
    // back to the plain 3000, which shows that the reset touches the floating part and not the
    // wallet.
    ASSERT_TRUE(waitUntil([&] { return page->floatingPnl() == "0"; }, 3000));
    EXPECT_EQ(page->netWorth(), "3000");
}

TEST_F(MyPageFixture, TheBellCountsTheUnreadSubtotalAndTheSystemNotices)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    auto *unread = locator().find<UnreadCountService>();
    ASSERT_TRUE(unread);
    MyPageController *page = findOrCreateMyPage();
    QSignalSpy changed(page, &MyPageController::noticeBadgeCountChanged);
    // Both counts have to be above zero first. With either still at zero, the sum below could be
    // right while one of its parts was missing.
    ASSERT_TRUE(waitUntil([&] { return unread->systemUnreadCount() > 0 && unread->friendUnreadCount() > 0; }));
    EXPECT_EQ(page->noticeBadgeCount(), unread->unreadSubtotal() + unread->systemUnreadCount());
    // Strictly greater, so a badge that left out the subtotal and showed the system notices alone
    // would fail.
    EXPECT_GT(page->noticeBadgeCount(), unread->systemUnreadCount());
}

TEST_F(MyPageFixture, ASecondUserAfterSignOutSeesNothingOfTheFirst)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    // QPointer turns null when its object is destroyed, so the test can watch both controllers go
    // without holding a dangling pointer.
    QPointer<MyPageController> first = findOrCreateMyPage();
    QPointer<ProfileSettingsController> firstProfile = findOrCreateProfileSettings();
    // The first user must have an opened account, money and fans; otherwise the empty values after
    // the sign-out would prove nothing.
    ASSERT_EQ(first->gateState(), "opened");
    ASSERT_NE(first->netWorth(), "0");
    EXPECT_EQ(MyPages::instance()->storedAccount().value("fansCount").toString(), "12");

    // The page signs out; the session takes its controllers with it.
    first->logout();
    EXPECT_FALSE(app->isSignedIn());
    // The signed-out flag is checked at once, but the controllers may be destroyed a little later,
    // so that is waited for.
    EXPECT_TRUE(waitUntil([&] { return first.isNull() && firstProfile.isNull(); }, 3000));
    EXPECT_EQ(MyPages::instance()->storedAccount().value("userId").toString(), QString());
    EXPECT_EQ(MyPages::instance()->storedAccount().value("fansCount").toString(), "0");

    signIn(QStringLiteral("new@quorvi.test"));
    MyPageController *second = findOrCreateMyPage();
    EXPECT_NE(second->gateState(), "opened");
    EXPECT_FALSE(second->verified());
    EXPECT_EQ(second->netWorth(), "0");
    EXPECT_EQ(second->balance(), "0");
    EXPECT_EQ(findOrCreateProfileSettings()->nickName(), "New Visitor");
    // Refreshes reach the new controller, and only it.
    fireEvent(AccountRefreshEvent{});
    appEventBus().flush();
    // One from its own start and one from the event. A higher number would mean a subscription
    // counted twice.
    EXPECT_EQ(second->refreshCount(), 2);
}

TEST_F(MyPageFixture, EntriesOpenTheirPagesByNameAndStayTunedWhileOneIsMissing)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    // These locals keep the two routes registered until the test ends, so the entries have
    // something to open without the real pages.
    StandInRoute kyc{QStringLiteral("/kyc")};
    StandInRoute pilots{QStringLiteral("/pilot/home")};
    AppNavigator *nav = AppNavigator::instance();
    ASSERT_TRUE(nav->replaceAll(QStringLiteral("/home")));
    MyPages *my = MyPages::instance();
    const QUrl standIn(QStringLiteral("qrc:/stand-in.qml"));

    // A route opens once: again while it is on top changes nothing.
    my->openKyc();
    my->openKyc();
    // Two calls and one entry: the second finds the route on top and adds nothing.
    EXPECT_EQ(nav->routes(), QStringList({"/home", "/kyc"}));
    ASSERT_TRUE(nav->pop());
    my->openPilotRankings();
    EXPECT_EQ(nav->currentRoute(), "/pilot/home");
    EXPECT_EQ(nav->currentArguments().value("embedded"), false);
    ASSERT_TRUE(nav->pop());
    my->openSettings();
    EXPECT_EQ(nav->currentRoute(), "/settings");
    ASSERT_TRUE(nav->pop());

    my->openRewards();
    EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(mypageroute::Rewards));
    ASSERT_TRUE(nav->pop());

    // Pages of modules this one does not link, by name: "StayTuned" until
    // their module registers them.
    struct Missing {
        const char *what;
        std::function<void()> open;
    };
    const Missing missing[] = {
        {"trade history", [&] { my->openTradeHistory(); }},
        {"fans", [&] { my->openConnections(true); }},
        {"bank card binding", [&] { my->openBankCardBinding(); }},
        {"wallet desk", [&] { my->openWallet(); }},
    };
    for (const Missing &m : missing) {
        SCOPED_TRACE(m.what);
        // Emptied for each entry, so the single pending toast belongs to the entry opened next and
        // not to the one before.
        ToastCenter::instance()->reset();
        m.open();
        // No toast host here: the toast waits for one.
        EXPECT_EQ(ToastCenter::instance()->pendingCount(), 1);
        EXPECT_EQ(nav->routes(), QStringList{"/home"});
    }

    // Registered, they open: the roster every time, the others once.
    ScopedHomePage trade(QString::fromLatin1(homepage::TradeHistoryPage), standIn);
    ScopedHomePage roster(QString::fromLatin1(homepage::UserConnectionsPage), standIn);
    ScopedHomePage notices(QString::fromLatin1(homepage::NoticeCenterPage), standIn);
    ScopedHomePage desk(QString::fromLatin1(homepage::TradingAccountDesk), standIn);
    my->openTradeHistory();
    my->openTradeHistory();
    EXPECT_EQ(nav->routes(), QStringList({"/home", "TradeHistoryPage"}));
    ASSERT_TRUE(nav->pop());
    my->openNoticeCenter();
    EXPECT_EQ(nav->currentRoute(), "NoticeCenterPage");
    ASSERT_TRUE(nav->pop());
    my->openWallet(); // an opened account passes the gate: the desk's wallet form
    EXPECT_EQ(nav->currentRoute(), "TradingAccountDesk");
    EXPECT_EQ(nav->currentArguments().value("tradingForm"), false);
    ASSERT_TRUE(nav->pop());
    my->openConnections(false);
    my->openConnections(true);
    // The roster is pushed on top of itself, so two calls leave two entries above "/home". The top
    // one is the fans list asked for last, and it carries the signed-in user's id although the
    // call does not pass one.
    EXPECT_EQ(nav->routes(), QStringList({"/home", "UserConnectionsPage", "UserConnectionsPage"}));
    EXPECT_EQ(nav->currentArguments().value("fans"), true);
    EXPECT_EQ(nav->currentArguments().value("userId"), "100001");
}

TEST_F(MyPageFixture, TheWalletEntryIsGuardedByTheAccountGate)
{
    signIn(QStringLiteral("nobank@quorvi.test"));
    QList<AccountPrompt> prompts;
    // The presenter keeps a reference to the local list, so it is taken out again right after the
    // call, before an assertion can end the test and leave it behind.
    setAccountPromptPresenter([&](const AccountPrompt &p) { prompts << p; });
    // The desk is registered here so that staying on "/home" can only be the gate's doing and not
    // a missing page. This user's state is notBindBank, hence the bank card prompt.
    ScopedHomePage desk(QString::fromLatin1(homepage::TradingAccountDesk), QUrl(QStringLiteral("qrc:/stand-in.qml")));
    ASSERT_TRUE(AppNavigator::instance()->replaceAll(QStringLiteral("/home")));
    MyPages::instance()->openWallet();
    setAccountPromptPresenter({});
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts.first().actionLabel, "Bind Bank Card");
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList{"/home"});
}

TEST_F(MyPageFixture, CopyPutsTheInviteLinkOnTheClipboard)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    // Written directly, so the end of the link is known and can be checked apart from the
    // comparison with inviteLink().
    users->writeUserValue(UserStoreKey::shortId, QStringLiteral("Q100001"));
    findOrCreateMyPage()->copyInviteLink();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), MyPages::instance()->inviteLink());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("Q100001"));
}

namespace {

// A scripted account push through the sandbox, for the user named in it.
int pushForUser(sandbox::Sandbox &sb, const QJsonObject &push)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(sb.url(QStringLiteral("/sandbox/account/push")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Posted over HTTP to the sandbox's own endpoint, so the push takes the way through the server
    // and is not fired on the event bus of the test.
    QNetworkReply *reply = nam.post(request, QJsonDocument(push).toJson());
    // EXPECT and not ASSERT, because the function returns a value and gtest's ASSERT macros need a
    // void one.
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    // Reads as 0 when no HTTP answer came, so a failed connection is not mistaken for a 200.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

} // namespace

TEST_F(MyPageFixture, TheSandboxsAccountPushesReachThePageOverTheSocket)
{
    UserStatusController *status = signIn(QStringLiteral("demo@quorvi.test"));
    // The client has to be connected before anything is pushed, as the pushes travel over that
    // socket.
    ASSERT_TRUE(waitUntil([&] { return sandbox().sockets().clientCount() == 1; }));
    status->selectCoinType(CoinType::usdt);
    MyPageController *page = findOrCreateMyPage();
    // The start has already counted as a refresh, so the pushed one is measured against this
    // number.
    const int refreshes = page->refreshCount();

    EXPECT_EQ(pushForUser(sandbox(), {{"kind", "floatProfit"}, {"email", "demo@quorvi.test"}, {"usdt", "12.5"}, {"usd", "-3"}}),
              200);
    // The 200 says only that the sandbox took the push; the figures follow over the socket, so
    // they are waited for. The net worth is then 10250.75 + 12.5 = 10263.25.
    ASSERT_TRUE(waitUntil([&] { return page->floatingPnl() == "12.5"; }));
    EXPECT_EQ(page->netWorth(), "10263.25");
    page->selectCoin(true);
    // No wait is needed here: the same push brought both coins, and switching only shows the other
    // value.
    EXPECT_EQ(page->floatingPnl(), "-3");

    EXPECT_EQ(pushForUser(sandbox(), {{"kind", "refresh"}, {"email", "demo@quorvi.test"}}), 200);
    ASSERT_TRUE(waitUntil([&] { return page->refreshCount() == refreshes + 1; }));

    // Neither a user nor a known kind: refused.
    EXPECT_NE(pushForUser(sandbox(), {{"kind", "refresh"}}), 200);
    EXPECT_NE(pushForUser(sandbox(), {{"kind", "other"}, {"email", "demo@quorvi.test"}}), 200);
}
