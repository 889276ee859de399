// The wallet against the sandbox: the legacy wallet operations, the desk's
// gate states and refreshes, the crypto deposit's chain switch, and the
// wire deposit's proof and submit.
#include "accountgate.h"
#include "appnavigator.h"
#include "mediaassetpicker.h"
#include "publicconfigcontroller.h"
#include "routetable.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "walletapi.h"
#include "walletdata.h"
#include "walletdepositcontroller.h"
#include "walletdesk.h"
#include "walletroutes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using GW = GetWayOpenAccountStatus;

namespace {

const QString kWalletPath = sandbox::appPath(QStringLiteral("/app-api/v1/fund/get-spot-wallet"));
const QString kStatusPath = sandbox::appPath(QStringLiteral("/app-api/v1/public/get-user-status"));
const QString kAddressPath = sandbox::appPath(QStringLiteral("/api/mob/trade/wallet-entity/refreshElectronicWallet/"));
const QString kTransferPath = sandbox::appPath(QStringLiteral("/api/mob/trade/wallet-entity/transfer"));
const QString kUploadPath = sandbox::appPath(QStringLiteral("/api/mob/common/oss/upload"));

class WalletTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        AppNavigator::instance()->clear();
    }
    void TearDown() override
    {
        AppNavigator::instance()->clear();
        setMediaAssetPicker({});
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    // The user signed in, with the status service loaded as sign-in leaves it.
    UserStatusController *start(const QString &email)
    {
        signInAs(email, false);
        status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
        EXPECT_TRUE(waitUntil([&] { return status->spotWallet() || status->openStatus() != OpenStatusEnum::opened; }));
        return status;
    }
    sandbox::WalletSandbox &wallet() { return sandbox().state<sandbox::WalletSandbox>(); }

    UserStatusController *status = nullptr;
};

} // namespace

TEST_F(WalletTest, LegacyRecordsOfTheDemoUser)
{
    start(QStringLiteral("demo@quorvi.test"));
    const auto card = runTask(fetchBankCard(walletLegacyApi()));
    ASSERT_TRUE(card.data);
    EXPECT_TRUE(isLegacySuccess(card));
    EXPECT_EQ(card.data->swiftCode, "MHCBJPJT");
    const auto home = runTask(fetchWalletHome(walletLegacyApi()));
    ASSERT_TRUE(home.data);
    EXPECT_EQ(home.data->commission, Decimal::parse("1.25"));
    EXPECT_EQ(sandbox().lastRequestTo(sandbox::appPath(QStringLiteral("/api/mob/trade/wallet-entity/getWalletHomePage")))->method,
              "GET");

    // A card record with a null status is no card: the call fails.
    wallet().bankCards[QStringLiteral("100001")].insert(QStringLiteral("status"), QJsonValue::Null);
    EXPECT_THROW(runTask(fetchBankCard(walletLegacyApi())), ApiError);
}

TEST_F(WalletTest, DeskFollowsTheGateAndTheWallet)
{
    struct Case {
        const char *email;
        GW gate;
        const char *usdTotal;
        const char *usdtTotal;
        const char *number;
    } cases[] = {
        {"demo@quorvi.test", GW::opened, "$3000", "10250.75 USDT", "QV8001234567"},
        {"nobank@quorvi.test", GW::notBindBank, "$0", "0 USDT", nullptr},
        {"sparse@quorvi.test", GW::notBindBank, "$1234.5", "0 USDT", "-"},
        {"unopen@quorvi.test", GW::unopen, "$0", "0 USDT", "-"},
        {"pending@quorvi.test", GW::pending, "$0", "0 USDT", "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email);
        locator().clearSession();
        start(QString::fromLatin1(c.email));
        auto *desk = locator().put(new WalletDeskController);
        ASSERT_TRUE(waitUntil([&] { return desk->pageState() == WalletPageState::success; }));
        EXPECT_EQ(accountGateState(*status), c.gate);
        EXPECT_EQ(desk->usdHome().toVariantMap().value("totalText").toString(), QString::fromLatin1(c.usdTotal));
        EXPECT_EQ(desk->usdtHome().toVariantMap().value("totalText").toString(), QString::fromLatin1(c.usdtTotal));
        if (c.number) {
            EXPECT_EQ(desk->usdHome().accountNumber, QString::fromLatin1(c.number));
        }
        EXPECT_FALSE(desk->usdtHome().bankBound);
        locator().remove<WalletDeskController>();
    }
}

TEST_F(WalletTest, DeskRefreshFailsIntoARetry)
{
    start(QStringLiteral("demo@quorvi.test"));
    // The first refresh fails: the body shows the failure, not a spinner for ever.
    sandbox().setReply(kWalletPath, sandbox::Reply::html(500));
    auto *desk = locator().put(new WalletDeskController);
    ASSERT_TRUE(waitUntil([&] { return desk->pageState() == WalletPageState::error; }));
    EXPECT_FALSE(desk->errorText().isEmpty());
    EXPECT_EQ(toasts.count(), 0); // silent requests

    // A quiet refresh that fails leaves the state; the retry recovers.
    EXPECT_THROW(runTask(desk->refreshWalletUserStatus()), ApiError);
    EXPECT_EQ(desk->pageState(), WalletPageState::error);
    sandbox().clearScripts(kWalletPath);
    runTask(desk->refreshWalletPage());
    EXPECT_EQ(desk->pageState(), WalletPageState::success);
    EXPECT_EQ(desk->usdHome().totalBalance, Decimal(3000));

    // A newer wallet reaches the homes at once.
    QSignalSpy homes(desk, &WalletDeskController::homesChanged);
    sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("demo@quorvi.test"))
        ->spotWallet.insert(QStringLiteral("usdAmount"), QStringLiteral("3100.5"));
    runTask(desk->refreshWalletUserStatus());
    EXPECT_EQ(homes.count(), 1);
    EXPECT_EQ(desk->usdHome().toVariantMap().value("totalText").toString(), "$3100.5");
}

TEST_F(WalletTest, ChainSwitchDropsTheLateAnswer)
{
    start(QStringLiteral("demo@quorvi.test"));
    auto *deposit = locator().put(new WalletDepositController);
    const QString tron = wallet().addressFor(QStringLiteral("100001"), QStringLiteral("tron"));
    const QString eth = wallet().addressFor(QStringLiteral("100001"), QStringLiteral("eth"));

    // TRC20 answers late; the user has switched to ERC20 meanwhile.
    wallet().addressDelayMs.insert(QStringLiteral("tron"), 400);
    deposit->startCryptoDeposit();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kAddressPath + "tron") == 1; }));
    deposit->selectDepositChain(1);
    ASSERT_TRUE(waitUntil([&] { return deposit->pageState() == WalletPageState::success; }));
    EXPECT_EQ(deposit->depositAddress(), eth);
    spin(600); // the TRC20 answer arrives now and is dropped
    EXPECT_EQ(deposit->depositAddress(), eth);
    EXPECT_EQ(deposit->contractAddress(), "0xdAC17F958D2ee523a2206206994597C13D831ec7");
    EXPECT_EQ(deposit->network(), "ERC20");

    // The chosen chain again sends nothing; back to TRC20 loads it.
    deposit->selectDepositChain(1);
    EXPECT_EQ(sandbox().countTo(kAddressPath + "eth"), 1);
    wallet().addressDelayMs.clear();
    runTask(deposit->loadDepositAddress(DepositChain::tron));
    EXPECT_EQ(deposit->depositAddress(), tron);
    EXPECT_EQ(deposit->shortContract(), "****gjLj6t");
}

TEST_F(WalletTest, AFailedOrMalformedAddressIsNeverShownOrCopied)
{
    start(QStringLiteral("demo@quorvi.test"));
    auto *deposit = locator().put(new WalletDepositController);
    runTask(deposit->loadDepositAddress(DepositChain::tron));
    ASSERT_TRUE(deposit->addressReady());
    ASSERT_TRUE(deposit->copyDepositAddress());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), deposit->depositAddress());
    EXPECT_EQ(toasts.texts(), QStringList{"Copied"});

    struct Case {
        const char *name;
        sandbox::Reply reply;
    } cases[] = {
        {"http 500", sandbox::Reply::html(500)},
        {"refused", sandbox::Reply::legacy(QJsonObject{}, 500, QStringLiteral("Address service unavailable"), false)},
        {"other chain's form", sandbox::Reply::legacy(QJsonObject{{"address", "0xdAC17F958D2ee523a2206206994597C13D831ec7"}})},
        {"cut short", sandbox::Reply::legacy(QJsonObject{{"address", "TR7NHqjeKQxGTCi8q8ZY4pL8otSzgjLj6"}})},
        {"bad json", sandbox::Reply::malformedJson()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sandbox().queueReply(kAddressPath + "tron", c.reply);
        runTask(deposit->loadDepositAddress(DepositChain::tron));
        EXPECT_EQ(deposit->pageState(), WalletPageState::error);
        EXPECT_TRUE(deposit->depositAddress().isEmpty());
        EXPECT_FALSE(deposit->addressError().isEmpty());
        EXPECT_FALSE(deposit->addressReady());
        toasts.clear();
        EXPECT_FALSE(deposit->copyDepositAddress());
        EXPECT_EQ(toasts.count(), 0);
    }
    // The refusal's own text is what the user reads.
    sandbox().queueReply(kAddressPath + "tron",
                         sandbox::Reply::legacy(QJsonObject{}, 500, QStringLiteral("Address service unavailable"), false));
    runTask(deposit->loadDepositAddress(DepositChain::tron));
    EXPECT_EQ(deposit->addressError(), "Address service unavailable");
}

class WireDepositTest : public WalletTest {
protected:
    void SetUp() override
    {
        WalletTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        picture = dir.filePath(QStringLiteral("receipt.png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(picture));
        picker = std::make_shared<FakeMediaAssetPicker>();
        picker->choice = QList<QUrl>{QUrl::fromLocalFile(picture)};
        setMediaAssetPicker(picker);
        start(QStringLiteral("demo@quorvi.test"));
        deposit = locator().put(new WalletDepositController);
        deposit->beginWireDeposit();
    }
    // The body of the n-th transfer the sandbox received.
    QJsonObject transfer(int n) { return QJsonDocument::fromJson(wallet().transfers.at(n).body).object(); }

    QTemporaryDir dir;
    QString picture;
    std::shared_ptr<FakeMediaAssetPicker> picker;
    WalletDepositController *deposit = nullptr;
};

TEST_F(WireDepositTest, AcceptedDepositWithItsProof)
{
    runTask(deposit->pickUploadImage());
    ASSERT_TRUE(deposit->proofUrl().startsWith(sandbox().origin().toString()));
    EXPECT_EQ(picker->requests.at(0).maxAssets, 1);
    EXPECT_EQ(sandbox().lastRequestTo(kUploadPath)->method, "POST");
    deposit->setAmountText(QStringLiteral("250.10"));
    const QString proof = deposit->proofUrl();
    EXPECT_TRUE(runTask(deposit->submitWireDeposit()));
    ASSERT_EQ(wallet().transfers.size(), 1);
    EXPECT_EQ(wallet().transfers.at(0).body,
              QByteArray(R"({"amount":250.1,"proveImage":")") + proof.toUtf8()
                  + QByteArray(R"(","remark":"","transferWay":"WIRE","type":"DEPOSIT","address":"","paymentChannel":null})"));
    EXPECT_TRUE(transfer(0).value("amount").isDouble());
    EXPECT_EQ(toasts.texts(), QStringList{"Success"});
    // The next deposit starts without the proof.
    EXPECT_TRUE(deposit->proofUrl().isEmpty());
    EXPECT_TRUE(deposit->amountText().isEmpty());
}

TEST_F(WireDepositTest, RefusalsAndBadInputSendNothingOrShowTheRefusal)
{
    // No amount and no proof: both messages, nothing sent.
    EXPECT_FALSE(runTask(deposit->submitWireDeposit()));
    EXPECT_EQ(deposit->amountError(), "This field is required");
    EXPECT_EQ(deposit->proofError(), "This field is required");
    deposit->setAmountText(QStringLiteral("1,000"));
    EXPECT_FALSE(runTask(deposit->submitWireDeposit()));
    EXPECT_EQ(deposit->amountError(), "Please enter an amount");
    EXPECT_TRUE(wallet().transfers.isEmpty());

    runTask(deposit->pickUploadImage());
    EXPECT_TRUE(deposit->proofError().isEmpty());
    deposit->setAmountText(QStringLiteral("100"));

    // The platform refuses: its message, the form stays.
    wallet().transferRefusal = QStringLiteral("Deposits are paused for maintenance");
    EXPECT_FALSE(runTask(deposit->submitWireDeposit()));
    EXPECT_EQ(toasts.texts(), QStringList{"Deposits are paused for maintenance"});
    EXPECT_EQ(deposit->amountText(), "100");
    EXPECT_FALSE(deposit->proofUrl().isEmpty());
    EXPECT_FALSE(deposit->submitting());

    // An error status: the transport text.
    wallet().transferRefusal.clear();
    toasts.clear();
    sandbox().queueReply(kTransferPath, sandbox::Reply::html(502));
    EXPECT_FALSE(runTask(deposit->submitWireDeposit()));
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_NE(toasts.texts().at(0), "Success");
    EXPECT_EQ(wallet().transfers.size(), 1); // the scripted reply is not the route's
}

TEST_F(WireDepositTest, ADoublePressSendsOneRequest)
{
    runTask(deposit->pickUploadImage());
    deposit->setAmountText(QStringLiteral("75"));
    wallet().transferDelayMs = 200;
    auto first = deposit->submitWireDeposit();
    auto second = deposit->submitWireDeposit(); // while the first is on its way
    EXPECT_FALSE(runTask(std::move(second)));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(wallet().transfers.size(), 1);
    EXPECT_EQ(toasts.texts(), QStringList{"Success"});
}

TEST_F(WireDepositTest, AFailedUploadKeepsTheProofAndSaysSo)
{
    runTask(deposit->pickUploadImage());
    const QString first = deposit->proofUrl();
    ASSERT_FALSE(first.isEmpty());
    sandbox().queueReply(kUploadPath, sandbox::Reply::legacy(QJsonObject{}, 500, QStringLiteral("upload failed"), false));
    runTask(deposit->pickUploadImage());
    EXPECT_EQ(deposit->proofUrl(), first);
    EXPECT_FALSE(deposit->isUploading());
    EXPECT_EQ(toasts.texts(), QStringList{"Upload failed"});
    // Leaving the picker changes nothing and says nothing.
    picker->choice.reset();
    toasts.clear();
    runTask(deposit->pickUploadImage());
    EXPECT_EQ(deposit->proofUrl(), first);
    EXPECT_EQ(toasts.count(), 0);
}
