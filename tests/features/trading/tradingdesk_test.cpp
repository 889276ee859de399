// The trading-account desk's account view: the gate state that chooses the
// page's content, the figures of the selected currency from the sandbox's
// wallet (zero equity against margin in use is the danger level, no wallet
// shows "--"), the masked wallet number and the currency menu.
#include "accountdata.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "tradingdesk.h"
#include "userstatus.h"
#include "userstatuscontroller.h"

#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

// Checks the trading desk controller through its getters while the state beneath it changes. The
// label helpers are tested alone; the other tests sign in through the sandbox fixture and register
// a UserStatusController before they build a desk. Gate state comes from a record and setters, the
// figures from refreshOpenedAccountData, the menu from the public configuration, and each is read
// back from the desk as a text or number.
TEST(TradingDeskTexts, MaskAndMarginRatio)
{
    EXPECT_EQ(maskedWalletNumber("12345678"), "********678");
    EXPECT_EQ(maskedWalletNumber(""), "-");
    // The stars stand for no digit count: 12345678 hides five digits behind eight stars, and 42,
    // shorter than the three-digit tail, is shown whole behind the same eight.
    EXPECT_EQ(maskedWalletNumber("42"), "********42");
    EXPECT_EQ(marginRatioLabel(std::nullopt), "--");
    EXPECT_EQ(marginRatioLabel(Decimal(100)), "100%");
    EXPECT_EQ(marginRatioLabel(Decimal::parse("683.256")), "683%");
    // Rounded to a whole percent, a half going up: 49.5 gives 50%, while 683.256 drops to 683%.
    EXPECT_EQ(marginRatioLabel(Decimal::parse("49.5")), "50%");
    EXPECT_EQ(marginRatioLabel(Decimal()), "0%");
}

class TradingDesk : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        status = locator().put(new UserStatusController, sessionPermanent());
    }
    sandbox::DemoUser *demo() { return sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("demo@quorvi.test")); }
    UserStatusController *status = nullptr;
};

TEST_F(TradingDesk, GateStates)
{
    struct Case {
        const char *name;
        int openStatus;
        bool kycOpened;
        bool bank;
        std::optional<int> kycStage, accountStage;
        const char *expected;
    };
    const Case cases[] = {
        {"opened", 1, true, true, 1, 1, "opened"},
        {"opened, no bank card: still the desk", 1, true, false, 1, 1, "notBindBank"},
        {"not started", 0, false, false, 4, 4, "unopen"},
        {"in review", 0, true, false, 1, 0, "pending"},
        {"returned", 0, true, false, 1, 3, "openFail"},
    };
    // One desk lives through all the cases, so each row after the first tests a change from the
    // state before it.
    TradingAccountDeskController desk;
    QSignalSpy changed(&desk, &TradingAccountDeskController::accountChanged);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserStatus record;
        record.openStatus = c.openStatus;
        if (c.kycStage)
            record.kyc = StageResult{c.kycStage, QStringLiteral("KYC"), {}, {}};
        if (c.accountStage)
            record.account = StageResult{c.accountStage, QStringLiteral("FIRST_REVIEW"), {}, {}};
        // The record goes in before the two setters, so the KYC and bank card values are those of
        // the case whatever applying the record did to them.
        ASSERT_TRUE(status->applyUserStatus(record));
        status->setKycStatus(c.kycOpened ? OpenStatusEnum::opened : OpenStatusEnum::unopened);
        status->setHasBindBank(c.bank);
        EXPECT_EQ(desk.gateState(), QLatin1String(c.expected));
        EXPECT_EQ(desk.hasBindBank(), c.bank);
    }
    // Neighbouring rows expect different gate states, so five rows need at least four signals; the
    // first may match what the desk held before.
    EXPECT_GE(changed.count(), int(std::size(cases)) - 1);
}

TEST_F(TradingDesk, FiguresOfTheSelectedCurrency)
{
    TradingAccountDeskController desk;
    // No wallet loaded: zeros, and no margin figures at all.
    EXPECT_EQ(desk.balance(), "0");
    EXPECT_EQ(desk.marginRatio(), "--");
    // No level is -1, which keeps it apart from the real levels: 2 is the danger level below.
    EXPECT_EQ(desk.marginLevel(), -1);
    EXPECT_EQ(desk.walletNumber(), "-");

    QSignalSpy figures(&desk, &TradingAccountDeskController::figuresChanged);
    runTask(status->refreshOpenedAccountData());
    ASSERT_TRUE(status->spotWallet());
    EXPECT_GT(figures.count(), 0);
    EXPECT_EQ(desk.walletNumber(), "********567");
    EXPECT_EQ(desk.balance(), status->spotAmountForCoin().toString());
    EXPECT_EQ(desk.netWorth(), status->netWorthForCoin().toString());
    EXPECT_EQ(desk.usedMargin(), status->usedMarginAmount().toString());
    EXPECT_EQ(desk.marginRatio(), marginRatioLabel(status->marginRatioPercent()));
    EXPECT_EQ(desk.marginLevel(), *status->marginLevel());
    EXPECT_EQ(desk.walletTypeKey(), "walletType_spot");

    // Switching the currency changes every figure and the settlement label.
    const QString usdtBalance = desk.balance();
    EXPECT_EQ(desk.currencyLabel(), "USDT");
    desk.selectCurrency(true);
    EXPECT_TRUE(desk.usdSelected());
    EXPECT_EQ(desk.currencyLabel(), "USD");
    EXPECT_NE(desk.balance(), usdtBalance);
    const int before = figures.count();
    desk.selectCurrency(true); // already selected
    EXPECT_EQ(figures.count(), before);

    // Nothing left against margin in use: a ratio of 0, the danger level.
    desk.selectCurrency(false);
    // These edits reach the server's record, not the status controller, so the desk shows them
    // only after the refresh below. With amount and floating profit at 0 the net worth is 0, and 0
    // against 1500 reads 0%.
    demo()->spotWallet.insert("amount", "0");
    demo()->spotWallet.insert("floatingPnl", "0");
    demo()->spotWallet.insert("marginAmount", "1500");
    runTask(status->refreshOpenedAccountData());
    EXPECT_EQ(desk.netWorth(), "0");
    EXPECT_EQ(desk.marginRatio(), "0%");
    EXPECT_EQ(desk.marginLevel(), 2);
}

TEST_F(TradingDesk, CurrencyMenuAndMarkets)
{
    // Built before the configuration is registered; the second desk below is created after both
    // loads.
    TradingAccountDeskController bare;
    EXPECT_TRUE(bare.currencyOptions().isEmpty()); // no configuration: an empty menu
    EXPECT_EQ(bare.marketsEnabled(), 0);

    auto *config = locator().put(new PublicConfigController);
    runTask(config->loadMakerInfo());
    runTask(config->loadSupportedCoins());
    TradingAccountDeskController desk;
    ASSERT_TRUE(config->enabledMarketKinds());
    EXPECT_EQ(desk.marketsEnabled(), config->enabledMarketKinds()->size());
    const QVariantList options = desk.currencyOptions();
    QStringList order;
    for (const QVariant &o : options)
        order << (o.toMap().value("usd").toBool() ? "USD" : "USDT");
    QStringList expected;
    if (config->isUsdtCoinEnabled())
        expected << "USDT";
    if (config->isUsdCoinEnabled())
        expected << "USD";
    EXPECT_EQ(order, expected);
    // Two empty lists would also compare equal above, so the expectation itself must hold an
    // entry.
    EXPECT_FALSE(expected.isEmpty());
}
