// PublicConfigController against the sandbox: what each load fetches, the
// derived kinds and flags, and the open state of a kind without a known status.
#include "publicconfigcontroller.h"
#include "publicconfigdata.h"
#include "sandboxfixture.h"
#include "storekeys.h"

using namespace quorvi;
using namespace quorvi::test;
using quorvi::sandbox::Reply;
using quorvi::sandbox::appPath;

namespace {

const QString kWebConfig = appPath(QStringLiteral("/app-api/v1/public/web-config"));
const QString kMaker = appPath(QStringLiteral("/app-api/v1/public/get-maker-info"));
const QString kStatus = appPath(QStringLiteral("/app-api/v1/public/market-status"));
const QString kCoins = appPath(QStringLiteral("/app-api/v1/public/get-support-coin"));
const QString kDevice = appPath(QStringLiteral("/app-api/v1/public/set-device-info"));

QJsonObject kinds(const std::function<QJsonValue(const QString &)> &value, const QString &leaveOut = {})
{
    QJsonObject o;
    for (const char *k : {"forex", "spot", "crypto", "stock", "etf", "fund", "indices"})
        if (QLatin1String(k) != leaveOut)
            o.insert(QLatin1String(k), value(QLatin1String(k)));
    return o;
}

class PublicConfigTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        config = locator().put(new PublicConfigController, Registration{{}, true, Scope::App});
    }
    // Signs the demo user in and lets the load that the sign-in starts finish.
    QString signIn()
    {
        const QString id = signInAs(QStringLiteral("demo@quorvi.test"));
        EXPECT_TRUE(waitUntil([&] { return config->coinFlags().has_value(); }));
        sandbox().clearRequests();
        toasts.clear();
        return id;
    }
    PublicConfigController *config = nullptr;
};

TEST_F(PublicConfigTest, SignedOutLoadFetchesOnlyTheWebConfig)
{
    runTask(config->loadPublicConfig());
    ASSERT_TRUE(config->webConfig());
    EXPECT_TRUE(config->webConfig()->openAccount->endsWith(QStringLiteral("/pages/open-account")));
    EXPECT_EQ(sandbox().countTo(kMaker) + sandbox().countTo(kStatus) + sandbox().countTo(kCoins), 0);
    EXPECT_EQ(config->coinTypeLabel(CoinTypeEnum::usdt), QStringLiteral("USDT"));
    EXPECT_FALSE(config->isUsdtCoinEnabled());
    EXPECT_FALSE(config->marketKindOpenState(u"crypto")); // unknown before any load
    EXPECT_FALSE(config->isMarketKindTextOpen(QStringLiteral("crypto"))); // and not open
}

TEST_F(PublicConfigTest, SignedInLoadFillsEverythingSilently)
{
    const QString userId = signIn();
    sandbox().setReply(kCoins, Reply::ok(QJsonObject{
                                   {QStringLiteral("usd"), QJsonObject{{QStringLiteral("status"), false}}},
                                   {QStringLiteral("usdt"), QJsonObject{{QStringLiteral("status"), true},
                                                                        {QStringLiteral("nickname"), QStringLiteral("Tether")}}}}));
    runTask(config->loadPublicConfig());

    // The demo maker offers every kind (crypto, stock, forex, spot, indices, etf, fund in its
    // list): shown in the fixed order.
    EXPECT_EQ(config->enabledMarketKindsOrEmpty(),
              (QStringList{QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("spot"),
                           QStringLiteral("crypto"), QStringLiteral("indices"), QStringLiteral("fund"),
                           QStringLiteral("etf")}));
    EXPECT_EQ(config->marketKindOpenState(u"stock"), false); // the demo's stock market is closed
    EXPECT_TRUE(config->isMarketKindTextOpen(QStringLiteral("forex")));
    EXPECT_FALSE(config->marketKindOpenState(u"futures"));
    ASSERT_TRUE(config->marketStatus());
    EXPECT_TRUE(config->marketStatus()->stock.gmtStart.has_value());
    // ETFs and funds trade in the stock market's session: closed, with its hours.
    for (const auto &[kind, status] : {std::pair{u"etf", config->marketStatus()->etf}, std::pair{u"fund", config->marketStatus()->fund}}) {
        EXPECT_EQ(config->marketKindOpenState(kind), false);
        EXPECT_EQ(status.gmtStart, config->marketStatus()->stock.gmtStart);
        EXPECT_EQ(status.gmtEnd, config->marketStatus()->stock.gmtEnd);
    }
    EXPECT_FALSE(config->isUsdCoinEnabled());
    EXPECT_TRUE(config->isUsdtCoinEnabled());
    EXPECT_EQ(config->coinTypeLabel(CoinTypeEnum::usdt), QStringLiteral("Tether"));
    EXPECT_EQ(config->coinTypeLabel(CoinTypeEnum::usd), QStringLiteral("USD"));

    // No push token here: the login-launch marker is written, nothing is sent.
    ASSERT_TRUE(waitUntil([&] { return users->store()->contains(loginLaunchMarkerKey(userId)); }));
    EXPECT_EQ(users->store()->readText(loginLaunchMarkerKey(userId)), todayMarkerText());
    EXPECT_EQ(sandbox().countTo(kDevice), 0);
    EXPECT_EQ(toasts.count(), 0);
}

TEST_F(PublicConfigTest, MakerKindsSortUnknownKindsLast)
{
    EXPECT_EQ(PublicConfigController::sortedByMarketKindOrder({"etf", "stock", "forex"}),
              (QStringList{"stock", "forex", "etf"}));
    EXPECT_EQ(PublicConfigController::sortedByMarketKindOrder({"futures", "spot"}), (QStringList{"spot", "futures"}));

    signIn();
    // A maker that leaves kinds out: only its kinds, in the fixed order.
    sandbox().state<sandbox::PublicConfigSandbox>().makerKinds = {"indices", "etf", "crypto"};
    runTask(config->loadMakerInfo());
    EXPECT_EQ(config->enabledMarketKindsOrEmpty(), (QStringList{"crypto", "indices", "etf"}));

    sandbox().setReply(kMaker, Reply::ok(QJsonObject{}));
    runTask(config->loadMakerInfo());
    ASSERT_TRUE(config->enabledMarketKinds());
    EXPECT_TRUE(config->enabledMarketKinds()->isEmpty()); // a maker without kinds: an empty list
}

// A missing status or a failed load leaves the three-state answer unknown;
// the open flags read every such kind as closed, except crypto, the market
// that never closes (its positions keep their close buttons).
TEST_F(PublicConfigTest, MissingOrFailedMarketStateIsClosedButCrypto)
{
    signIn();
    const auto open = [](const QString &) { return QJsonObject{{QStringLiteral("status"), true}}; };
    const auto flagsAre = [&](bool cryptoOpen, bool othersOpen, const char *what) {
        EXPECT_EQ(config->isMarketKindTextOpen(QStringLiteral("crypto")), cryptoOpen) << what;
        for (const char *k : {"forex", "spot", "stock", "etf", "fund", "indices"})
            EXPECT_EQ(config->isMarketKindTextOpen(QLatin1String(k)), othersOpen) << what << " " << k;
    };

    // Crypto and spot without "status", fund closed, the others open.
    sandbox().setReply(kStatus, Reply::ok(kinds([&](const QString &k) {
        if (k == QStringLiteral("crypto") || k == QStringLiteral("spot"))
            return QJsonObject{};
        return QJsonObject{{QStringLiteral("status"), k != QStringLiteral("fund")}};
    })));
    runTask(config->loadMarketStatus());
    EXPECT_FALSE(config->marketKindOpenState(u"crypto").has_value());
    EXPECT_FALSE(config->marketKindOpenState(u"spot").has_value());
    EXPECT_TRUE(config->isMarketKindTextOpen(QStringLiteral("crypto")));
    EXPECT_FALSE(config->isMarketKindTextOpen(QStringLiteral("spot")));
    EXPECT_EQ(config->marketKindOpenState(u"fund"), false);
    EXPECT_FALSE(config->isMarketKindTextOpen(QStringLiteral("fund")));
    EXPECT_EQ(config->marketKindOpenState(u"forex"), true);
    EXPECT_TRUE(config->isMarketKindTextOpen(QStringLiteral("forex")));
    EXPECT_FALSE(config->isMarketKindTextOpen(QStringLiteral("futures")));

    // A reply lacking one kind is unreadable; so are an error and an HTML page.
    const Reply broken[] = {Reply::ok(kinds(open, QStringLiteral("etf"))), Reply::businessError(500, QStringLiteral("x")),
                            Reply::html(502)};
    for (const Reply &r : broken) {
        sandbox().setReply(kStatus, Reply::ok(kinds(open)));
        runTask(config->loadMarketStatus());
        flagsAre(true, true, "all open");
        sandbox().setReply(kStatus, r);
        runTask(config->loadMarketStatus());
        flagsAre(true, false, r.body.constData());
        for (const char16_t *k : {u"crypto", u"forex", u"stock"})
            EXPECT_FALSE(config->marketKindOpenState(k).has_value()) << r.body.constData();
        EXPECT_TRUE(config->marketStatus()); // the last loaded hours stay
    }
    EXPECT_EQ(toasts.count(), 0);
}

TEST_F(PublicConfigTest, FailedMakerInfoEndsTheLoadAndFailedCoinsDisableBoth)
{
    signIn();
    runTask(config->loadSupportedCoins());
    ASSERT_TRUE(config->isUsdCoinEnabled());

    sandbox().setReply(kCoins, Reply::malformedJson());
    runTask(config->loadSupportedCoins());
    EXPECT_FALSE(config->isUsdCoinEnabled());
    EXPECT_FALSE(config->isUsdtCoinEnabled());

    sandbox().clearRequests();
    sandbox().setReply(kMaker, Reply::html(500));
    runTask(config->loadPublicConfig()); // ends quietly
    EXPECT_EQ(sandbox().countTo(kWebConfig), 1);
    EXPECT_EQ(sandbox().countTo(kMaker), 1);
    EXPECT_EQ(sandbox().countTo(kStatus) + sandbox().countTo(kCoins), 0);
    EXPECT_EQ(toasts.count(), 0);
}

// A late answer of an earlier load never overwrites a newer one.
TEST_F(PublicConfigTest, ALateAnswerIsDropped)
{
    sandbox().queueReply(kWebConfig, Reply::ok(QJsonObject{{QStringLiteral("kycPage"), QStringLiteral("old")}}).after(150));
    sandbox().queueReply(kWebConfig, Reply::ok(QJsonObject{{QStringLiteral("kycPage"), QStringLiteral("new")}}));
    auto first = config->loadWebConfig();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kWebConfig) == 1; }));
    auto second = config->loadWebConfig();
    runTask(std::move(second));
    runTask(std::move(first));
    ASSERT_TRUE(config->webConfig());
    EXPECT_EQ(config->webConfig()->kycPage, QStringLiteral("new"));
}

} // namespace
