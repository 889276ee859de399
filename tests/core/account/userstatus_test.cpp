// UserStatusController against the sandbox: the loads, the rules of applying
// a status record, the stage pushes and every account figure in exact decimals.
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "userstatuscontroller.h"

#include <QJsonDocument>

using namespace quorvi;
using namespace quorvi::test;
using quorvi::sandbox::Reply;
using quorvi::sandbox::appPath;

namespace {

// Drives a UserStatusController with sandbox replies, direct status records and bus events, then
// checks the state and figures it derives. The controller loads by itself once start has
// registered it, so tests wait for the first data before checking. Events take effect when the bus
// is flushed, and requests they set off finish later still. Expected amounts are parsed from text,
// so the comparisons are exact.
const QString kStatus = appPath(QStringLiteral("/app-api/v1/public/get-user-status"));
const QString kWallet = appPath(QStringLiteral("/app-api/v1/fund/get-spot-wallet"));

// Takes text and not a double, because 10250.75 survives a double but 6846.9 does not.
Decimal dec(const char *text)
{
    return Decimal::parse(std::string_view(text));
}

class UserStatusTest : public SandboxTest {
protected:
    // The user is signed in before the controller is created, since its loads and stored values
    // belong to that user. The locator holds the controller; status is only a pointer to it and is
    // replaced by each call.
    UserStatusController *start(const QString &email)
    {
        signInAs(email, false);
        status = locator().put(new UserStatusController, sessionPermanent());
        return status;
    }
    // A null wallet stands for a successful reply without data, which is different from a failed
    // request. The refresh has ended on return, so figures can be checked at once.
    void reloadWallet(const QJsonValue &wallet)
    {
        sandbox().setReply(kWallet, wallet.isNull() ? Reply::ok() : Reply::ok(wallet));
        runTask(status->refreshOpenedAccountData());
    }
    UserStatusController *status = nullptr;
};

TEST_F(UserStatusTest, OpenedAccountLoadsStatusWalletAndFigures)
{
    start(QStringLiteral("demo@quorvi.test"));
    // Status and wallet come from two requests, so both must have arrived.
    ASSERT_TRUE(waitUntil([&] { return status->spotWallet() && status->openStatus() == OpenStatusEnum::opened; }));
    EXPECT_EQ(status->kycStatus(), OpenStatusEnum::opened);
    EXPECT_TRUE(status->hasBindBank());
    EXPECT_EQ(users->readUserValue<qint64>(UserStoreKey::openStatus), 1);
    EXPECT_EQ(users->readUserValue<qint64>(UserStoreKey::kycStatus), 1);
    EXPECT_TRUE(status->isKycStepPassed());
    EXPECT_EQ(status->accountReviewStage(), 2); // second review, approved

    // USDT side of the demo wallet: 10250.75, P/L -25.5, margin 6846.90 (the
    // open positions'), frozen 120.05 (120 and the waiting order's 0.05).
    EXPECT_EQ(status->spotAmountForCoin(), dec("10250.75"));
    EXPECT_EQ(status->floatingPnlForCoin(), dec("-25.5"));
    // Net worth is the amount plus the floating P/L: 10250.75 - 25.5 = 10225.25.
    EXPECT_EQ(status->netWorthForCoin(), dec("10225.25"));
    EXPECT_EQ(status->pnlPercentForCoin(), dec("-0.24")); // -0.2487.. cut toward zero
    // Net worth less margin and frozen funds: 10225.25 - 6846.9 - 120.05 = 3258.3.
    EXPECT_EQ(status->availableForCoin(), dec("3258.3"));
    EXPECT_EQ(status->usedMarginAmount(), dec("6846.9"));
    EXPECT_EQ(status->frozenFundsAmount(), dec("120.05"));
    // Net worth is about 149% of the margin, well above the 70 at which level 1 begins.
    EXPECT_EQ(status->marginLevel(), 0);

    int coinEvents = 0;
    QObject context;
    appEventBus().subscribe<CoinTypeChangedEvent>(&context, [&](const CoinTypeChangedEvent &e) {
        EXPECT_EQ(e.coin, CoinType::usd);
        ++coinEvents;
    });
    status->selectCoinType(CoinType::usd);
    status->selectCoinType(CoinType::usd); // the current coin: nothing
    // Delivers the queued events; the second selection must not have added one.
    appEventBus().flush();
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(users->readUserValue<qint64>(UserStoreKey::coinType), 0);
    // USD side: 3000, margin 187.82 (the open position's), P/L 10.
    EXPECT_EQ(status->netWorthForCoin(), dec("3010"));
    EXPECT_EQ(status->pnlPercentForCoin(), dec("0.33"));
    EXPECT_EQ(status->availableForCoin(), dec("2822.18"));
    // 3010 / 187.82 is 1602.598.. percent; it is cut to two places, as rounding would give
    // 1602.60.
    EXPECT_EQ(status->marginRatioPercent()->truncated(2), dec("1602.59"));

    // Opened: a plain refresh reloads the wallet, a forced one the status.
    sandbox().clearRequests();
    runTask(status->refreshUserStatus());
    EXPECT_EQ(sandbox().countTo(kStatus), 0); // bound already: no bank-binding check either
    EXPECT_EQ(sandbox().countTo(kWallet), 1);
    runTask(status->refreshUserStatus(true));
    // Counted since clearRequests, so this one request belongs to the forced refresh.
    EXPECT_EQ(sandbox().countTo(kStatus), 1);
    EXPECT_EQ(toasts.count(), 0);
}

TEST_F(UserStatusTest, MarginFiguresAndTheirUnknownState)
{
    start(QStringLiteral("demo@quorvi.test"));
    ASSERT_TRUE(waitUntil([&] { return status->spotWallet().has_value(); }));
    const auto wallet = [](const char *amount, const char *pnl, const char *margin) {
        return QJsonObject{{QStringLiteral("amount"), amount},
                           {QStringLiteral("floatingPnl"), pnl},
                           {QStringLiteral("marginAmount"), margin}};
    };
    struct Case {
        QJsonObject wallet;
        // Net worth as a percentage of the margin: 50 against 100 gives 50, and 0 - 30 against 60
        // gives -50. Without margin the answer is 100, which avoids a division by zero.
        const char *ratio;
        // 0 is safe, 1 a warning, 2 danger. The limits belong to the worse side: exactly 50 is
        // still 2, exactly 70 is still 1, and 70.01 is 0.
        int level;
        // P/L as a percentage of the amount, cut to two places: -25 of 1000 is -2.5. An amount of
        // 0 gives 0, and a missing floatingPnl counts as 0.
        const char *percent;
    };
    const Case cases[] = {
        {wallet("1000", "-25", "0"), "100", 0, "-2.5"},      // no margin in use: nothing at risk
        {wallet("3000", "10", "0"), "100", 0, "0.33"},
        {wallet("100", "-100", "50"), "0", 2, "-100"},       // net worth 0 against margin: danger, not safe
        {wallet("50", "0", "100"), "50", 2, "0"},            // exactly 50
        {wallet("70", "0", "100"), "70", 1, "0"},            // exactly 70
        {wallet("70.01", "0", "100"), "70.01", 0, "0"},
        {wallet("0", "-30", "60"), "-50", 2, "0"},           // below zero
        {QJsonObject{{QStringLiteral("marginAmount"), "3"}, {QStringLiteral("amount"), "1"}}, "33.33333333333333333333", 2, "0"},
    };
    for (const Case &c : cases) {
        reloadWallet(c.wallet);
        const QByteArray what = QJsonDocument(c.wallet).toJson(QJsonDocument::Compact);
        // Must hold before the value is dereferenced below.
        ASSERT_TRUE(status->marginRatioPercent()) << what.constData();
        EXPECT_EQ(*status->marginRatioPercent(), dec(c.ratio)) << what.constData();
        EXPECT_EQ(status->marginLevel(), c.level) << what.constData();
        EXPECT_EQ(status->pnlPercentForCoin(), dec(c.percent)) << what.constData();
    }

    // No wallet: nothing is known, so the margin is not shown as safe.
    reloadWallet(QJsonValue::Null);
    // Ratio and level are empty when unknown, so a caller must handle that case; the available
    // amount has no such state and falls to zero.
    EXPECT_FALSE(status->marginRatioPercent());
    EXPECT_FALSE(status->marginLevel());
    EXPECT_EQ(status->availableForCoin(), Decimal());

    // A failed reload keeps the last wallet.
    reloadWallet(wallet("5", "0", "0"));
    sandbox().setReply(kWallet, Reply::html(502));
    // The error reaches the caller, but the wallet of 5 loaded just before stays in place.
    EXPECT_THROW(runTask(status->refreshOpenedAccountData()), ApiError);
    EXPECT_EQ(status->spotAmountForCoin(), dec("5"));
    EXPECT_EQ(toasts.count(), 0);
}

TEST_F(UserStatusTest, ApplyingStatusRecords)
{
    start(QStringLiteral("new@quorvi.test"));
    ASSERT_TRUE(waitUntil([&] { return status->userStatus().has_value(); }));
    EXPECT_EQ(status->openStatus(), OpenStatusEnum::unopened);

    UserStatus noOpen;
    noOpen.hasBindBank = true;
    noOpen.kyc = StageResult{1, QStringLiteral("KYC"), {}, {}};
    // A copy, because the record held by the controller may change in the call that follows.
    const UserStatus before = *status->userStatus();
    status->applyUserStatus(noOpen); // without openStatus: nothing at all
    EXPECT_EQ(*status->userStatus(), before);
    EXPECT_FALSE(status->hasBindBank());

    UserStatus bound;
    bound.openStatus = 0;
    bound.hasBindBank = true;
    bound.account = StageResult{0, QStringLiteral("FIRST_REVIEW"), {}, {}};
    bound.kyc = StageResult{1, QStringLiteral("KYC"), {}, {}};
    EXPECT_TRUE(status->applyUserStatus(bound));
    EXPECT_TRUE(status->hasBindBank());
    EXPECT_EQ(status->kycStatus(), OpenStatusEnum::opened);
    EXPECT_EQ(status->accountReviewStage(), 1);

    UserStatus unbound = bound;
    unbound.hasBindBank = false;
    status->applyUserStatus(unbound);
    // The new record itself was applied, as the last line of this test shows; only the flag keeps
    // its earlier true. Code that needs the bank state must ask hasBindBank() and not the record.
    EXPECT_TRUE(status->hasBindBank()); // never goes back to false

    UserStatus unknown = bound;
    // 7 is no known open status. The whole record is refused, so the controller still holds
    // unbound afterwards.
    unknown.openStatus = 7;
    EXPECT_FALSE(status->applyUserStatus(unknown)); // dropped whole
    EXPECT_EQ(status->openStatus(), OpenStatusEnum::unopened);
    EXPECT_EQ(*status->userStatus(), unbound);
}

TEST_F(UserStatusTest, StagePushesMoveTheAccountOn)
{
    start(QStringLiteral("new@quorvi.test"));
    ASSERT_TRUE(waitUntil([&] { return status->userStatus().has_value(); }));
    // Builds a push from the status of the whole application, the stage it is in and the result of
    // that stage.
    const auto push = [](int application, const char *stage, int stageStatus) {
        StageStatusPush p;
        p.status = application;
        p.currentStage = QLatin1String(stage);
        p.currentStageStatus = stageStatus;
        p.remark = QStringLiteral("r");
        return p;
    };

    fireEvent(StageStatusEvent{push(99, "KYC", 1)}); // no such application status: dropped
    appEventBus().flush();
    EXPECT_EQ(status->kycStatus(), OpenStatusEnum::unopened);

    // Both pushes go out in one flush and each moves its own part: the first sets the KYC status,
    // the second the account review stage.
    fireEvent(StageStatusEvent{push(2, "KYC", 1)});
    fireEvent(StageStatusEvent{push(2, "FIRST_REVIEW", 0)});
    appEventBus().flush();
    EXPECT_EQ(status->kycStatus(), OpenStatusEnum::opened);
    EXPECT_EQ(status->accountReviewStage(), 1);
    EXPECT_EQ(status->accountStageResult()->remark, QStringLiteral("r"));

    sandbox().clearRequests();
    fireEvent(StageStatusEvent{push(6, "SECOND_REVIEW", 1)}); // completed: opened, wallet reloaded
    appEventBus().flush();
    EXPECT_EQ(status->openStatus(), OpenStatusEnum::opened);
    EXPECT_EQ(status->accountReviewStage(), 2);
    // The flush only starts the reload, so the request has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kWallet) == 1; }));

    // The event type decides what moves: the same kind of push, sent as StageProgressEvent,
    // changes the pilot status and pilot stage result.
    fireEvent(StageProgressEvent{push(6, "FIRST_REVIEW", 1)});
    appEventBus().flush();
    EXPECT_EQ(status->openPilotStatus(), OpenPilotStatusEnum::opened);
    EXPECT_EQ(status->pilotStageResult()->code, QStringLiteral("FIRST_REVIEW"));

    FloatProfitItem item;
    // Only the USDT side is set; it shows up because USDT is the currency when no coin code is
    // stored.
    item.usdtFloat = dec("12.5");
    fireEvent(WalletFloatProfitEvent{item});
    appEventBus().flush();
    EXPECT_EQ(status->floatingPnlForCoin(), dec("12.5"));
}

TEST_F(UserStatusTest, StoredCoinCodeSelectsTheCurrency)
{
    // Only code 0 selects USD here; no stored code and the unknown 100 both fall back to USDT.
    const std::pair<std::optional<int>, CoinType> cases[] = {
        {std::nullopt, CoinType::usdt}, {0, CoinType::usd}, {100, CoinType::usdt}};
    for (const auto &[stored, expected] : cases) {
        if (stored)
            users->writeUserValue(UserStoreKey::coinType, *stored);
        else
            users->removeUserValue(userStoreKeyText(UserStoreKey::coinType));
        // The coin is read by a new controller, so the old one has to go first. It was registered
        // as permanent, hence the forced removal.
        locator().remove<UserStatusController>({}, true);
        // Carries out pending deleteLater calls now, so the old controller is gone before the next
        // is created.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        start(QStringLiteral("new@quorvi.test"));
        EXPECT_EQ(status->selectedCoin(), expected) << stored.value_or(-1);
    }
}

} // namespace
