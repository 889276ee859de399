// The wallet against the sandbox: the legacy wallet operations, the desk's
// gate states and refreshes, the crypto deposit's chain switch, the wire
// deposit's proof and submit, and the bank card binding.
#include "accountevents.h"
#include "accountgate.h"
#include "banksearchcontroller.h"
#include "fundinghistorycontroller.h"
#include "fundsinprocesscontroller.h"
#include "incomingfundsbanner.h"
#include "ledgerdata.h"
#include "socketevents.h"
#include "walletrecordscontroller.h"
#include "eventbus.h"
#include "appnavigator.h"
#include "mediaassetpicker.h"
#include "publicconfigcontroller.h"
#include "routetable.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "timing.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "walletapi.h"
#include "walletdata.h"
#include "walletdepositcontroller.h"
#include "tradedepositcontroller.h"
#include "transferamountcontroller.h"
#include "withdrawalcontroller.h"
#include "permissions.h"
#include "walletdesk.h"
#include "walletroutes.h"
#include "submissionguard.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using GW = GetWayOpenAccountStatus;

namespace {

// Runs the wallet's controllers against a sandbox server and checks both ends: what a controller
// shows and what the sandbox received. A test signs a user in through start(), creates a
// controller and runs its tasks; the sandbox's state objects hold wallets, cards, transfers and
// ledgers, and can delay, hold, refuse or fail an answer. A recurring order is to wait until a
// request has been counted and only then switch, close or press again, so that the answer is
// really on its way. The navigator and the event bus are shared through global accessors, so
// fixtures empty the former and tests hold their subscriptions in local objects or members.
const QString kWalletPath = sandbox::appPath(QStringLiteral("/app-api/v1/fund/get-spot-wallet"));
const QString kStatusPath = sandbox::appPath(QStringLiteral("/app-api/v1/public/get-user-status"));
// Ends in a slash because the chain name is appended: tron and eth are counted and scripted under
// separate paths.
const QString kAddressPath = sandbox::appPath(QStringLiteral("/api/mob/trade/wallet-entity/refreshElectronicWallet/"));
const QString kTransferPath = sandbox::appPath(QStringLiteral("/api/mob/trade/wallet-entity/transfer"));
const QString kBankListPath = sandbox::appPath(QStringLiteral("/app-api/v1/bank/get-list"));
const QString kBindPath = sandbox::appPath(QStringLiteral("/app-api/v1/bank/bind"));
const QString kRecordsPath = sandbox::appPath(QStringLiteral("/app-api/v1/fund/get-wallet-record"));
const QString kStatPath = sandbox::appPath(QStringLiteral("/app-api/v1/fund/get-wallet-record-stat"));
const QString kOrdersPath = sandbox::appPath(QStringLiteral("/app-api/v1/fund/get-my-spot-order-list"));
const QString kUploadPath = sandbox::appPath(QStringLiteral("/api/mob/common/oss/upload"));
const QString kCardPath = sandbox::appPath(QStringLiteral("/api/mob/trade/bank-card-info-entity/getBankCard"));
const QString kHomePath = sandbox::appPath(QStringLiteral("/api/mob/trade/wallet-entity/getWalletHomePage"));

// Base of the fixtures here. It fixes the English locale, since many tests compare visible texts,
// and empties the navigator, whose stack would otherwise carry over from the test before. It does
// not sign in: the tests need different users, so each calls start(), directly or in its fixture's
// SetUp.
class WalletTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        AppNavigator::instance()->clear();
    }
    // Undoes SetUp in reverse, the base fixture last. The picker is reset here for the derived
    // fixtures that install one, so they need no teardown for it.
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
        // For an opened account the status alone is not enough: tests read balances straight away,
        // so the wait lasts until the spot wallet is there. A user whose account is not opened may
        // have no wallet to wait for, and the second half of the condition ends the wait at once.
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
    const auto card = runTask(fetchBankCard(legacyApiProvider()));
    ASSERT_TRUE(card.data);
    EXPECT_TRUE(isLegacySuccess(card));
    EXPECT_EQ(card.data->swiftCode, "MHCBJPJT");
    const auto home = runTask(fetchWalletHome(legacyApiProvider()));
    ASSERT_TRUE(home.data);
    EXPECT_EQ(home.data->commission, Decimal::parse("1.25"));
    EXPECT_EQ(sandbox().lastRequestTo(sandbox::appPath(QStringLiteral("/api/mob/trade/wallet-entity/getWalletHomePage")))->method,
              "GET");

    // A card record with a null status is no card: the call fails.
    wallet().bankCards[QStringLiteral("100001")].insert(QStringLiteral("status"), QJsonValue::Null);
    // The same call succeeded at the top of the test, so the null status is the one difference
    // that turns the answer into an ApiError.
    EXPECT_THROW(runTask(fetchBankCard(legacyApiProvider())), ApiError);
}

TEST_F(WalletTest, DeskFollowsTheGateAndTheWallet)
{
    // A row holds the user, the gate it must lead to and the texts of the two homes. A null number
    // means that the account number is not checked for that user; a dash is the text shown when
    // there is none.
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
        // Each row begins with a cleared session, so the user before it leaves no services behind
        // for the next sign-in.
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
        // Holds for every row, the demo user with a bound card and an opened gate included: the
        // USDT home does not report a bank card.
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
    // The failure is told in the page itself through errorText, so a toast on top would say it
    // twice.
    EXPECT_EQ(toasts.count(), 0); // silent requests

    // A quiet refresh that fails leaves the state; the retry recovers.
    EXPECT_THROW(runTask(desk->refreshWalletUserStatus()), ApiError);
    // The quiet refresh hands its failure to the caller as an ApiError and does not touch the page
    // state. setReply stays in force for both requests, where queueReply would have answered just
    // the first, so the script has to be cleared before the retry can succeed.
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
    // The spy is created after the retry, so its count covers this refresh alone: one changed
    // wallet, one signal.
    EXPECT_EQ(homes.count(), 1);
    EXPECT_EQ(desk->usdHome().toVariantMap().value("totalText").toString(), "$3100.5");
}

TEST_F(WalletTest, ChainSwitchDropsTheLateAnswer)
{
    start(QStringLiteral("demo@quorvi.test"));
    auto *deposit = locator().put(new WalletDepositController);
    // The expected addresses are asked from the sandbox for the same user and chain, so the test
    // does not depend on how they are made up.
    const QString tron = wallet().addressFor(QStringLiteral("100001"), QStringLiteral("tron"));
    const QString eth = wallet().addressFor(QStringLiteral("100001"), QStringLiteral("eth"));

    // TRC20 answers late; the user has switched to ERC20 meanwhile.
    wallet().addressDelayMs.insert(QStringLiteral("tron"), 400);
    deposit->startCryptoDeposit();
    // The switch must come after the TRC20 request has gone out. Before that there would be no
    // late answer, and the test would pass without checking anything.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kAddressPath + "tron") == 1; }));
    deposit->selectDepositChain(1);
    ASSERT_TRUE(waitUntil([&] { return deposit->pageState() == WalletPageState::success; }));
    EXPECT_EQ(deposit->depositAddress(), eth);
    // The wait is longer than the 400 ms delay, so the late answer has arrived by the time the
    // address is read again.
    spin(600); // the TRC20 answer arrives now and is dropped
    EXPECT_EQ(deposit->depositAddress(), eth);
    // The contract and the network name follow the chosen chain just as the address does; a mix of
    // two chains on one page would send a user's money the wrong way.
    EXPECT_EQ(deposit->contractAddress(), "0xdAC17F958D2ee523a2206206994597C13D831ec7");
    EXPECT_EQ(deposit->network(), "ERC20");

    // The chosen chain again sends nothing; back to TRC20 loads it.
    deposit->selectDepositChain(1);
    // Selecting the current chain returns without a request: the count is still the one from the
    // first switch to ERC20.
    EXPECT_EQ(sandbox().countTo(kAddressPath + "eth"), 1);
    wallet().addressDelayMs.clear();
    runTask(deposit->loadDepositAddress(DepositChain::tron));
    EXPECT_EQ(deposit->depositAddress(), tron);
    // The short form is four stars and the last six characters of the contract.
    EXPECT_EQ(deposit->shortContract(), "****gjLj6t");
}

TEST_F(WalletTest, AFailedOrMalformedAddressIsNeverShownOrCopied)
{
    start(QStringLiteral("demo@quorvi.test"));
    auto *deposit = locator().put(new WalletDepositController);
    // A good address is loaded and copied first, so every failing reply below has an earlier
    // address that must disappear.
    runTask(deposit->loadDepositAddress(DepositChain::tron));
    ASSERT_TRUE(deposit->addressReady());
    ASSERT_TRUE(deposit->copyDepositAddress());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), deposit->depositAddress());
    EXPECT_EQ(toasts.texts(), QStringList{"Copied"});

    // The replies fail at different depths: the HTTP status, the code inside the answer, an
    // address that arrives but does not fit TRC20 (a 0x form, or 33 characters where the full one
    // has 34), and a body that is no JSON. All must end alike: no address, an error text and
    // nothing to copy.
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
        // queueReply answers the next request to this path once, so each row's script is used up
        // by its own load.
        sandbox().queueReply(kAddressPath + "tron", c.reply);
        runTask(deposit->loadDepositAddress(DepositChain::tron));
        EXPECT_EQ(deposit->pageState(), WalletPageState::error);
        EXPECT_TRUE(deposit->depositAddress().isEmpty());
        EXPECT_FALSE(deposit->addressError().isEmpty());
        EXPECT_FALSE(deposit->addressReady());
        // Cleared so that the count below belongs to the copy attempt alone, which must refuse
        // without a word.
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

// The demo user, with a picker that offers one small picture.
class ProofPictureTest : public WalletTest {
protected:
    // The picture is a real PNG on disk, since the controllers upload a file. The picker is
    // installed before start(), and the sign-in comes last, so a derived SetUp can use status and
    // picker as soon as this one returns.
    void SetUp() override
    {
        WalletTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        picture = dir.filePath(QStringLiteral("receipt.png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(picture));
        picker = std::make_shared<FakeMediaAssetPicker>();
        // What the fake picker answers. Tests reset it to play a user who leaves the picker
        // without choosing.
        picker->choice = QList<QUrl>{QUrl::fromLocalFile(picture)};
        setMediaAssetPicker(picker);
        start(QStringLiteral("demo@quorvi.test"));
    }

    // A member, so the picture exists as long as the test runs; the directory and its contents go
    // with the fixture.
    QTemporaryDir dir;
    QString picture;
    std::shared_ptr<FakeMediaAssetPicker> picker;
};

// Opens the wire deposit form for each test. What was sent is read from wallet().transfers, which
// lists the moves that reached the sandbox's own transfer route; a reply scripted with queueReply
// stands in for that route and adds no entry.
class WireDepositTest : public ProofPictureTest {
protected:
    void SetUp() override
    {
        ProofPictureTest::SetUp();
        deposit = locator().put(new WalletDepositController);
        deposit->beginWireDeposit();
    }
    // The body of the n-th transfer the sandbox received.
    QJsonObject transfer(int n) { return QJsonDocument::fromJson(wallet().transfers.at(n).body).object(); }

    WalletDepositController *deposit = nullptr;
};

TEST_F(WireDepositTest, AcceptedDepositWithItsProof)
{
    runTask(deposit->pickUploadImage());
    // The proof's address is the one the upload answered with, hence the sandbox's origin, and not
    // the local file that was picked.
    ASSERT_TRUE(deposit->proofUrl().startsWith(sandbox().origin().toString()));
    EXPECT_EQ(picker->requests.at(0).maxAssets, 1);
    EXPECT_EQ(sandbox().lastRequestTo(kUploadPath)->method, "POST");
    deposit->setAmountText(QStringLiteral("250.10"));
    // Copied before the submit, because an accepted deposit clears proofUrl and the body below is
    // compared with the address that was sent.
    const QString proof = deposit->proofUrl();
    EXPECT_TRUE(runTask(deposit->submitWireDeposit()));
    ASSERT_EQ(wallet().transfers.size(), 1);
    // Compared byte for byte, so key order and number form count too. The typed 250.10 goes out as
    // the bare number 250.1, and paymentChannel is sent as null instead of being left out.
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
    // A grouped number is not read as one thousand: the comma makes it no amount at all. The
    // message differs from the one for an empty field.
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
    // The earlier failed submits left no toast, since their messages belong to the fields; the
    // platform's refusal is the first one in the list.
    EXPECT_EQ(toasts.texts(), QStringList{"Deposits are paused for maintenance"});
    EXPECT_EQ(deposit->amountText(), "100");
    EXPECT_FALSE(deposit->proofUrl().isEmpty());
    EXPECT_FALSE(deposit->submitting());

    // An error status: the transport text.
    wallet().transferRefusal.clear();
    toasts.clear();
    // Cleared refusal first, then one scripted 502. The single transfer counted at the end is the
    // refused one from the step before.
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
    // The task starts running when it is created and not when it is awaited, so the form is
    // already locked when the second submit is made. The second is then run to its end before the
    // first, which shows that its false does not wait for the first one's answer.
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
    const QString firstPicture = deposit->proofFile();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(firstPicture)) << firstPicture.toStdString();
    sandbox().queueReply(kUploadPath, sandbox::Reply::legacy(QJsonObject{}, 500, QStringLiteral("upload failed"), false));
    runTask(deposit->pickUploadImage());
    // Address and preview are kept as a pair: the failed second pick replaces neither. The trade
    // deposit form behaves differently, there a failed upload leaves no proof at all.
    EXPECT_EQ(deposit->proofUrl(), first);
    EXPECT_EQ(deposit->proofFile(), firstPicture); // the picture shown is still the one that is sent
    EXPECT_FALSE(deposit->isUploading());
    EXPECT_EQ(toasts.texts(), QStringList{"Upload failed"});
    // An answer whose code refuses the upload is no upload, whatever its
    // success flag and data say.
    toasts.clear();
    // The code is 500 while the success flag is true and a url is present. If the flag or the data
    // were believed, the proof would change to an address that was never stored.
    sandbox().queueReply(kUploadPath, sandbox::Reply::legacy(QJsonObject{{"url", "https://cdn.quorvi.example/proof/9.png"}}, 500,
                                                             QStringLiteral("storage full"), true));
    runTask(deposit->pickUploadImage());
    EXPECT_EQ(deposit->proofUrl(), first);
    EXPECT_EQ(toasts.texts(), QStringList{"Upload failed"});
    // Leaving the picker changes nothing and says nothing.
    picker->choice.reset();
    toasts.clear();
    runTask(deposit->pickUploadImage());
    EXPECT_EQ(deposit->proofUrl(), first);
    EXPECT_EQ(toasts.count(), 0);
}

// Signs in the user without a bank card. One controller serves both the bank search and the form
// that binds the chosen bank, so these tests go from a typed keyword through a pick and its
// confirmation to the submit. The sped-up clock is a member and holds for the whole test.
class BankBindingTest : public WalletTest {
protected:
    void SetUp() override
    {
        WalletTest::SetUp();
        start(QStringLiteral("nobank@quorvi.test"));
        search = locator().put(new BankSearchController);
    }
    // Types the keyword and waits for the search that follows it.
    void typeAndWait(const QString &keyword)
    {
        // Counted before the keyword is set. The wait asks for one more request and for the end of
        // the search, because the list on its own could still be that of the keyword before.
        const int before = sandbox().countTo(kBankListPath);
        search->setKeyword(keyword);
        ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kBankListPath) == before + 1 && !search->searching(); }));
    }
    QJsonObject searchBody(int n) { return QJsonDocument::fromJson(sandbox().requestsTo(kBankListPath).at(n).body).object(); }
    // pickBank takes a row and not a code, so this finds the row of a code in the current results,
    // or -1 when it is not listed.
    int indexOf(const QString &code)
    {
        for (int i = 0; i < search->results().size(); ++i)
            if (search->results().at(i).code == code)
                return i;
        return -1;
    }
    void fillHolder()
    {
        // The blanks around the number are deliberate: the bound body must hold it trimmed.
        search->setBankAccount(QStringLiteral("  6200123456789 "));
        search->setHolderName(QStringLiteral("NO BANK CARD"));
        search->setHolderAddress(QStringLiteral("3-1 Kita, Sapporo"));
    }

    ClockSpeed clock{5}; // the 1 s wait lasts 200 ms
    BankSearchController *search = nullptr;
};

TEST_F(BankBindingTest, SearchWaitsForThePauseAndDropsOlderAnswers)
{
    // Typing within the wait sends one search, for the final text, under its type's key.
    search->setKeyword(QStringLiteral("M"));
    search->setKeyword(QStringLiteral("MH"));
    search->setKeyword(QStringLiteral("MHCB"));
    // 20 ms is well inside the 200 ms wait, so no request may have gone out yet.
    spin(20);
    EXPECT_EQ(sandbox().countTo(kBankListPath), 0);
    ASSERT_TRUE(waitUntil([&] { return search->results().size() == 1; }));
    EXPECT_EQ(sandbox().countTo(kBankListPath), 1);
    // The body has all three keys whatever the search type is: the type decides which one holds
    // the text and the other two are null. The initial type fills swiftCode, type 2 below fills
    // name.
    EXPECT_EQ(searchBody(0), (QJsonObject{{"swiftCode", "MHCB"}, {"ibanCode", QJsonValue::Null}, {"name", QJsonValue::Null}}));

    search->setBankSearchType(2);
    EXPECT_TRUE(search->results().isEmpty());
    EXPECT_TRUE(search->keyword().isEmpty());
    typeAndWait(QStringLiteral("bank"));
    EXPECT_EQ(searchBody(1).value("name"), "bank");
    EXPECT_EQ(searchBody(1).value("swiftCode"), QJsonValue::Null);
    const int banks = int(search->results().size());
    EXPECT_GE(banks, 4);

    // An older search answers after a newer one: its list is dropped.
    sandbox().queueReply(kBankListPath, sandbox::Reply::ok(QJsonArray{QJsonObject{{"code", "OLDXXX"}}}).after(stretchedMs(300)));
    search->setKeyword(QStringLiteral("deutsche"));
    // The third request after the one for the code and the one for the name. The newer keyword is
    // typed only now, so that the delayed answer is under way when it is overtaken.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kBankListPath) == 3; }));
    typeAndWait(QStringLiteral("barclays"));
    ASSERT_TRUE(waitUntil([&] { return search->results().size() == 1; }));
    spin(400);
    ASSERT_EQ(search->results().size(), 1);
    // The dropped list has one row as well, so the size could not tell the two apart; the code
    // does.
    EXPECT_EQ(search->results().at(0).code, QString("BARCGB22"));

    // A failed search keeps the list; an empty keyword sends nothing and empties it.
    sandbox().queueReply(kBankListPath, sandbox::Reply::html(500));
    typeAndWait(QStringLiteral("barclay"));
    // The row of the search before is still there after the 500, and the failure is told by one
    // toast.
    EXPECT_EQ(search->results().size(), 1);
    EXPECT_EQ(toasts.count(), 1) << toasts.texts().join(" | ").toStdString();
    search->setKeyword(QString());
    ASSERT_TRUE(waitUntil([&] { return search->results().isEmpty(); }));
    spin(300);
    // Five requests over the whole test: the three quick keywords gave one, then came the name
    // search, the overtaken one, its successor and the failed one. The emptied keyword added none,
    // even after waiting longer than the pause.
    EXPECT_EQ(sandbox().countTo(kBankListPath), 5);
}

TEST_F(BankBindingTest, TypingAfterAPickDropsThePick)
{
    search->setBankSearchType(2);
    typeAndWait(QStringLiteral("bank"));
    // A bank without a code cannot be picked.
    const QVariantList rows = search->property("results").toList();
    const auto codeless = std::find_if(rows.begin(), rows.end(), [](const QVariant &r) { return !r.toMap().value("pickable").toBool(); });
    ASSERT_NE(codeless, rows.end());
    EXPECT_FALSE(search->pickBank(int(codeless - rows.begin())));
    EXPECT_FALSE(search->hasSelectedBank());

    // Pick Mizuho: the keyword shows its code, the list empties, no search follows.
    const int searches = sandbox().countTo(kBankListPath);
    ASSERT_TRUE(search->pickBank(indexOf(QStringLiteral("MHCBJPJT"))));
    // The pick writes the code into the keyword without counting as typing. If it did count, the
    // pick would start a search and drop itself.
    EXPECT_EQ(search->keyword(), "MHCBJPJT");
    EXPECT_TRUE(search->results().isEmpty());
    search->setMyBankConfirmed(true);
    // Longer than the 200 ms pause, so a search started by the pick would have been counted by
    // now.
    spin(300);
    EXPECT_EQ(sandbox().countTo(kBankListPath), searches);

    // Typing again drops the pick and its confirmation.
    search->setKeyword(QStringLiteral("BARC"));
    EXPECT_FALSE(search->hasSelectedBank());
    // The confirmation belongs to the picked bank. Kept across new typing, it would count for a
    // bank the user has not confirmed.
    EXPECT_FALSE(search->isMyBankConfirmed());
    ASSERT_TRUE(waitUntil([&] { return search->results().size() == 1; }));
    // The holder's fields are filled in, so the refusal below can only come from the bank that is
    // neither picked nor confirmed.
    fillHolder();
    EXPECT_FALSE(runTask(search->submitBankBinding())); // nothing confirmed: nothing sent
    EXPECT_EQ(sandbox().countTo(kBindPath), 0);

    // Pick Barclays and bind: every bank field is Barclays', its code the SWIFT code.
    ASSERT_TRUE(search->pickBank(0));
    search->setMyBankConfirmed(true);
    toasts.clear();
    EXPECT_TRUE(runTask(search->submitBankBinding()));
    ASSERT_EQ(wallet().bindings.size(), 1);
    const QJsonObject body = wallet().bindings.at(0).body;
    EXPECT_EQ(body.value("swiftCode"), "BARCGB22");
    EXPECT_EQ(body.value("bankName"), "Barclays Bank PLC");
    EXPECT_EQ(body.value("countryText"), "United Kingdom");
    EXPECT_EQ(body.value("cityText"), "London");
    EXPECT_EQ(body.value("account"), "6200123456789");
    // The country and city travel as texts above, while these keys are sent as null. A key left
    // out would fail here, since QJsonObject gives an undefined value for it, and that does not
    // equal null.
    for (const char *key : {"country", "city", "user"})
        EXPECT_EQ(body.value(QLatin1String(key)), QJsonValue::Null) << key;
}

TEST_F(BankBindingTest, BindMarksTheUserBoundOnlyWhenAccepted)
{
    int refreshes = 0;
    QObject context;
    // The returned subscription is kept in a variable for the length of the test. It is declared
    // after the counter and the context, so it is destroyed before them.
    auto counting = appEventBus().subscribe<AccountRefreshEvent>(&context, [&](const AccountRefreshEvent &) { ++refreshes; });
    typeAndWait(QStringLiteral("SMBC"));
    ASSERT_TRUE(search->pickBank(0));
    search->setMyBankConfirmed(true);

    // Blanks are no values: three messages, nothing sent.
    search->setBankAccount(QStringLiteral("   "));
    search->setHolderName(QStringLiteral("\t"));
    EXPECT_FALSE(runTask(search->submitBankBinding()));
    EXPECT_EQ(search->bankAccountError(), "This field is required");
    EXPECT_EQ(search->holderNameError(), "This field is required");
    EXPECT_EQ(search->holderAddressError(), "This field is required");
    // The blank account, the tab as a name and the untouched address are all stopped in the form,
    // so the bind route has not been reached.
    EXPECT_EQ(sandbox().countTo(kBindPath), 0);

    // Refused: the platform's message, nothing marked, the form kept.
    fillHolder();
    wallet().bindRefusal = QStringLiteral("This account is already bound to another user");
    EXPECT_FALSE(runTask(search->submitBankBinding()));
    EXPECT_EQ(toasts.texts(), QStringList{"This account is already bound to another user"});
    EXPECT_FALSE(status->hasBindBank());
    // The mark is kept in two places, the status controller and the stored user values. A refusal
    // must leave both alone; value_or covers a value that was never written.
    EXPECT_FALSE(users->readUserValue<bool>(UserStoreKey::hasBindBank).value_or(false));
    EXPECT_EQ(search->holderName(), "NO BANK CARD");
    EXPECT_TRUE(search->bankAccountError().isEmpty());
    EXPECT_FALSE(search->binding());

    // The platform checks the account number ("abc-12" is none): its
    // message, nothing marked.
    wallet().bindRefusal.clear();
    toasts.clear();
    // The form lets this number through, since it is not blank; the request is sent and refused,
    // which counts as the second one to the bind path.
    search->setBankAccount(QStringLiteral("abc-12"));
    EXPECT_FALSE(runTask(search->submitBankBinding()));
    EXPECT_EQ(toasts.texts(), QStringList{"The bank account number is not valid"});
    EXPECT_FALSE(status->hasBindBank());
    fillHolder();

    // A double press while the binding is on its way sends one request.
    wallet().bindDelayMs = 200;
    toasts.clear();
    auto first = search->submitBankBinding();
    // True before anything is awaited: the first part of the task has already run and locked the
    // form for the second press.
    EXPECT_TRUE(search->binding());
    auto second = search->submitBankBinding();
    EXPECT_FALSE(runTask(std::move(second)));
    EXPECT_TRUE(runTask(std::move(first)));
    // Three requests: the refused one, the one with the invalid number and the accepted one. The
    // second press added none.
    EXPECT_EQ(sandbox().countTo(kBindPath), 3);
    EXPECT_EQ(toasts.texts(), QStringList{"Saved successfully"});
    EXPECT_TRUE(status->hasBindBank());
    EXPECT_EQ(users->readUserValue<bool>(UserStoreKey::hasBindBank), true);
    EXPECT_EQ(accountGateState(*status), GW::opened);
    // Events wait in the bus until they are delivered; without the flush the count could still be
    // 0.
    appEventBus().flush();
    EXPECT_EQ(refreshes, 1);
    // The bound card is what the wire deposit now shows.
    const auto card = runTask(fetchBankCard(legacyApiProvider()));
    ASSERT_TRUE(card.data);
    EXPECT_EQ(card.data->swiftCode, "SMBCJPJT");
}

TEST_F(BankBindingTest, ABindingTheServerTookIsMarkedWhateverBecameOfTheFlow)
{
    int refreshes = 0;
    QObject context;
    auto counting = appEventBus().subscribe<AccountRefreshEvent>(&context, [&](const AccountRefreshEvent &) { ++refreshes; });
    // Takes a controller to the point where submit can succeed. It uses the fixture's search
    // pointer at the time of the call, so it also works for the controller created halfway through
    // the test.
    const auto ready = [&] {
        typeAndWait(QStringLiteral("SMBC"));
        ASSERT_TRUE(search->pickBank(0));
        search->setMyBankConfirmed(true);
        fillHolder();
    };
    // Brings back the unbound state in the sandbox, the status controller and the stored values.
    // The bus is flushed before the counter is zeroed, or an event left from the first half would
    // be counted in the second.
    const auto reset = [&] {
        sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("nobank@quorvi.test"))->hasBindBank = false;
        status->setHasBindBank(false);
        users->writeUserValue(UserStoreKey::hasBindBank, false);
        appEventBus().flush();
        refreshes = 0;
    };

    // The user closed the flow while the binding was on its way; the server took it.
    ready();
    wallet().bindDelayMs = stretchedMs(200);
    auto sending = search->submitBankBinding();
    // Closes the form while its request is on its way. The search pointer must not be used again
    // until it is set to a new controller further down.
    ASSERT_TRUE(locator().remove<BankSearchController>());
    // Carries out a deferred deletion now, so the controller is gone when the answer comes and the
    // rest of the task has to manage without it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // False although the server accepted: with the form gone there is nobody to report to. The
    // binding is marked and announced all the same, as the next lines check.
    EXPECT_FALSE(runTask(std::move(sending)));
    EXPECT_TRUE(status->hasBindBank());
    EXPECT_EQ(users->readUserValue<bool>(UserStoreKey::hasBindBank), true);
    appEventBus().flush();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(sandbox().countTo(kBindPath), 1);

    // Its answer never came: no toast, the form locked until the binding
    // has been read again, which finds it and marks it.
    reset();
    wallet().bindHeld = true;
    search = locator().put(new BankSearchController);
    ready();
    toasts.clear();
    auto binding = search->submitBankBinding();
    // The server must have the request before the clock is sped up. Otherwise the timeout could
    // end a request that was never received, and there would be no binding to find.
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(kBindPath) == 1; }));
    {
        ClockSpeed fast(100); // the receive timeout runs out while the answer is held
        // The faster clock lives in this block alone, so what follows runs at the fixture's speed
        // again.
        EXPECT_FALSE(runTask(std::move(binding)));
    }
    wallet().bindHeld = false;
    EXPECT_TRUE(sandbox().releaseHeld(kBindPath));
    EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join(" | ").toStdString();
    // A timeout says nothing about whether the binding was made. The guard keeps that apart from a
    // plain failure, because a second try could bind twice.
    EXPECT_TRUE(search->guard()->outcomeUnknown());
    EXPECT_FALSE(runTask(search->submitBankBinding())); // a second press sends nothing
    ASSERT_TRUE(waitUntil([&] { return search->guard()->canStartAnew(); }));
    // One request from the first half and one from this one. The press on the locked form sent
    // nothing, and neither did finding out the outcome: that is done by reading.
    EXPECT_EQ(sandbox().countTo(kBindPath), 2);
    EXPECT_TRUE(status->hasBindBank());
    EXPECT_EQ(users->readUserValue<bool>(UserStoreKey::hasBindBank), true);
    appEventBus().flush();
    // Found by reading again, the binding is announced once, just as an answered one is.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(BankBindingTest, AFieldsMessageGoesWhenTheFieldIsEdited)
{
    typeAndWait(QStringLiteral("SMBC"));
    ASSERT_TRUE(search->pickBank(0));
    search->setMyBankConfirmed(true);
    // The bank is picked and confirmed, so what fails here are the three holder fields, each with
    // its own message.
    EXPECT_FALSE(runTask(search->submitBankBinding()));
    ASSERT_FALSE(search->bankAccountError().isEmpty());
    search->setBankAccount(QStringLiteral("620"));
    EXPECT_TRUE(search->bankAccountError().isEmpty());
    EXPECT_EQ(search->holderNameError(), "This field is required"); // the others stay until they are edited
    EXPECT_EQ(search->holderAddressError(), "This field is required");
    // A blank is still no valid name, yet the message goes: editing clears it and the next submit
    // judges the new text.
    search->setHolderName(QStringLiteral(" "));
    EXPECT_TRUE(search->holderNameError().isEmpty()); // checked again on Next only
    EXPECT_FALSE(runTask(search->submitBankBinding()));
    EXPECT_EQ(search->holderNameError(), "This field is required");
    EXPECT_EQ(sandbox().countTo(kBindPath), 0);
}

TEST_F(BankBindingTest, TheAccountNumberNeverReachesTheLog)
{
    // Static because a Qt message handler is a plain function pointer: the lambda cannot capture,
    // but it can reach a static. It is cleared first, since it keeps its lines if the test runs
    // again in the same process.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { lines << m; });
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    typeAndWait(QStringLiteral("DBS"));
    ASSERT_TRUE(search->pickBank(0));
    search->setMyBankConfirmed(true);
    fillHolder();
    // The platform's own message repeats the account number, so this also covers the texts of
    // errors and not just request bodies. The second submit is answered by the sandbox's route and
    // succeeds, which covers both outcomes.
    sandbox().queueReply(kBindPath, sandbox::Reply::businessError(30022, QStringLiteral("Account 6200123456789 is closed")));
    EXPECT_FALSE(runTask(search->submitBankBinding()));
    EXPECT_TRUE(runTask(search->submitBankBinding()));
    // Filter and handler are put back before the first check on the lines, so that messages no
    // longer land in the list while it is examined.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    // Without a captured line the loop below would pass with nothing checked.
    EXPECT_FALSE(lines.isEmpty());
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("6200123456789"))) << line.toStdString();
}

TEST_F(BankBindingTest, TheGatesBindPromptOpensTheFlow)
{
    ASSERT_EQ(accountGateState(*status), GW::notBindBank);
    // The page the user comes from. It has to be on the stack first, because leaving the flow
    // returns to it.
    ASSERT_TRUE(AppNavigator::instance()->push(QString::fromLatin1(walletroute::WalletDesk)));
    const auto prompt = accountPromptFor(GW::notBindBank, *status);
    ASSERT_TRUE(prompt && prompt->action);
    prompt->action();
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QString::fromLatin1(walletroute::BankBinding));
    ASSERT_TRUE(AppNavigator::instance()->push(QString::fromLatin1(walletroute::BankSearch)));
    ASSERT_TRUE(AppNavigator::instance()->push(QString::fromLatin1(walletroute::BankBindingForm)));
    // Three pages of the flow are open at this point; they are left in one step, back to the desk
    // and not to the page before.
    leaveBankBindingFlow();
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QString::fromLatin1(walletroute::WalletDesk));
}

// Signs in the demo user, whose ledger fills several pages. The helpers read what was asked for
// and not what was shown: body() takes the n-th request to a path, counted from 0, and lastQuery()
// the filter inside the newest one, so at least one request must have been made before it is
// called.
class LedgerTest : public WalletTest {
protected:
    void SetUp() override
    {
        WalletTest::SetUp();
        start(QStringLiteral("demo@quorvi.test"));
    }
    sandbox::LedgerSandbox &ledger() { return sandbox().state<sandbox::LedgerSandbox>(); }
    QJsonObject body(const QString &path, int n) { return QJsonDocument::fromJson(sandbox().requestsTo(path).at(n).body).object(); }
    QJsonObject lastQuery(const QString &path) { return body(path, sandbox().countTo(path) - 1).value("query").toObject(); }
};

TEST_F(LedgerTest, RecordsPageAndDropAnOlderFiltersAnswers)
{
    WalletRecordsController records;
    records.start();
    // The list and the total load separately, so both must have finished before the requests are
    // looked at.
    ASSERT_TRUE(waitUntil([&] { return !records.isLoading() && !records.isStatLoading() && records.records()->count() > 0; }));
    EXPECT_EQ(records.records()->count(), 30);
    EXPECT_EQ(records.nextPage(), 2);
    EXPECT_EQ(body(kRecordsPath, 0).value("pageSize"), 30);
    // Unset filters are sent as null. This list codes USDT as 100 and USD as 0, while the fund
    // orders further down send USDT as 1, so the two codes must not be swapped.
    EXPECT_EQ(lastQuery(kRecordsPath), (QJsonObject{{"type", QJsonValue::Null}, {"coinType", 100}, {"walletType", 0},
                                                    {"startTime", QJsonValue::Null}, {"endTime", QJsonValue::Null}}));
    runTask(records.loadWalletRecordPage());
    EXPECT_EQ(records.records()->count(), 60);
    EXPECT_EQ(body(kRecordsPath, 1).value("page"), 2);

    // The first page of the old filter answers late, after the new type's:
    // only the new type's records are listed, page 1 once.
    ledger().recordsDelayMs = 400;
    records.selectWalletRecordType(4);
    // The delay is lifted only after the request for type 4 has been counted; that one stays slow
    // while the request for type 5 is answered at once.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kRecordsPath) == 3; }));
    ledger().recordsDelayMs = 0;
    records.selectWalletRecordType(5);
    ASSERT_TRUE(waitUntil([&] { return !records.isLoading() && records.records()->count() > 0; }));
    // Longer than the 400 ms delay, so the old filter's answer has come in before the list is
    // examined.
    spin(500);
    ASSERT_GT(records.recordList().size(), 0);
    for (const WalletRecord &r : records.recordList())
        EXPECT_EQ(r.type, 5);
    EXPECT_LE(records.records()->count(), 30);
    // The late answer must not move the paging either: counted as a page it would leave 3 here,
    // and the next load would skip page 2 of the new type.
    EXPECT_EQ(records.nextPage(), 2);

    // A currency switch reloads with the other code; a type chosen again sends nothing.
    const int before = sandbox().countTo(kRecordsPath);
    records.selectWalletRecordType(5);
    EXPECT_EQ(sandbox().countTo(kRecordsPath), before);
    // The controller is not told directly: it follows the currency of the status controller and
    // reloads with the type it already had.
    status->selectCoinType(CoinType::usd);
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kRecordsPath) == before + 1 && !records.isLoading(); }));
    EXPECT_EQ(lastQuery(kRecordsPath).value("coinType"), 0);
    EXPECT_EQ(lastQuery(kRecordsPath).value("type"), 5);
    for (const WalletRecord &r : records.recordList())
        EXPECT_EQ(r.coinType, 0);
}

TEST_F(LedgerTest, AnIncomingNoticeIsInTheWalletBeforeItIsPushed)
{
    // The demo's incoming funds are booked like any credit: the record in
    // the ledger and the amount in the USD balances.
    runTask(status->refreshUserStatus());
    // Copied out as values, because the refresh below brings newer figures and the old ones are
    // needed for the sum.
    const Decimal total = *status->spotWallet()->usdAmount;
    const Decimal available = *status->spotWallet()->usdAvailableBalance;
    const QJsonObject notice = sandbox::bookIncomingFunds(sandbox(), QStringLiteral("100001"), 3);
    // The notice is the reference: the balances must grow by this amount, and the ledger's newest
    // record must show it.
    const Decimal amount = Decimal::parse(notice.value("amount").toString());
    ASSERT_GT(amount, Decimal(0));
    runTask(status->refreshUserStatus());
    EXPECT_EQ(*status->spotWallet()->usdAmount, total + amount);
    EXPECT_EQ(*status->spotWallet()->usdAvailableBalance, available + amount);

    // The funds are booked in USD, so the currency is chosen before the records are first loaded.
    status->selectCoinType(CoinType::usd);
    WalletRecordsController records;
    records.start();
    ASSERT_TRUE(waitUntil([&] { return !records.isLoading() && records.records()->count() > 0; }));
    const WalletRecord &newest = records.recordList().first();
    // The record's fields are optional. Comparing with a filled optional makes a field that is
    // absent fail instead of being read.
    EXPECT_EQ(newest.type, std::optional<int>(notice.value("type").toInt()));
    EXPECT_EQ(newest.amount, std::optional<Decimal>(amount));
    EXPECT_EQ(newest.sourceUserName, std::optional<QString>(notice.value("name").toString()));
}

TEST_F(LedgerTest, TheFundsSummaryFollowsTheLiveFloatingProfit)
{
    // The net value is the account's: its balance and the floating profit
    // the pushes bring, not the spot wallet's last figure.
    runTask(status->refreshUserStatus());
    // Not started, so no order lists are requested: the summary works from the wallet and the
    // pushed profit alone.
    FundsInProcessController funds;
    QSignalSpy changed(&funds, &FundsInProcessController::summaryChanged);
    FloatProfitItem item;
    item.usdtFloat = Decimal::parse("1011.12");
    item.usdFloat = Decimal::parse("-7.5");
    fireEvent(WalletFloatProfitEvent{item});
    // The fired event is delivered by the flush; read before it, the summary would still show the
    // old profit.
    appEventBus().flush();
    EXPECT_GE(changed.count(), 1);
    status->selectCoinType(CoinType::usdt);
    EXPECT_EQ(funds.summary().value("net").toString(), "11,261.87"); // 10,250.75 + 1,011.12
    // The pushed profit goes into the net value alone. Balance and available funds stay as the
    // wallet gave them.
    EXPECT_EQ(funds.summary().value("balance").toString(), "10,250.75");
    EXPECT_EQ(funds.summary().value("available").toString(), "3,283.80");
    status->selectCoinType(CoinType::usd);
    EXPECT_EQ(funds.summary().value("net").toString(), "2,992.50"); // 3,000 - 7.50
}

TEST_F(LedgerTest, RecordsEndAndTotals)
{
    WalletRecordsController records;
    // Set before start(), so that the first list and the first total are already asked for with
    // this type and not loaded twice.
    records.setInitialType(8);
    records.start();
    ASSERT_TRUE(waitUntil([&] { return !records.isLoading() && !records.isStatLoading() && sandbox().countTo(kStatPath) == 1; }));
    // The stat body is the query itself; the total is the sandbox's sum.
    EXPECT_EQ(body(kStatPath, 0).value("type"), 8);
    EXPECT_FALSE(body(kStatPath, 0).contains("query"));
    EXPECT_FALSE(records.recordTotal().isZero());

    // A short range: fewer than 30 records, no more pages asked for.
    const QDate day = QDateTime::fromMSecsSinceEpoch(1796115600000).toLocalTime().date();
    records.applyWalletRecordDateFilter(day.addDays(-3), day);
    ASSERT_TRUE(waitUntil([&] { return !records.isLoading() && records.noMore(); }));
    EXPECT_LT(records.records()->count(), 30);
    EXPECT_EQ(lastQuery(kRecordsPath).value("type"), 8); // the type stays with the range
    EXPECT_EQ(lastQuery(kRecordsPath).value("startTime").toInteger(), day.addDays(-3).startOfDay().toMSecsSinceEpoch());
    const int sent = sandbox().countTo(kRecordsPath);
    // With the end reached, loading a further page returns without a request.
    runTask(records.loadWalletRecordPage());
    EXPECT_EQ(sandbox().countTo(kRecordsPath), sent);

    // A failed total reads 0; a failed page keeps the rows.
    const int rows = records.records()->count();
    // The total and the list are separate requests, so each gets its own failing answer for the
    // refresh that follows.
    sandbox().queueReply(kStatPath, sandbox::Reply::html(500));
    sandbox().queueReply(kRecordsPath, sandbox::Reply::businessError(500, QStringLiteral("Ledger unavailable")));
    runTask(records.refreshWalletRecords());
    EXPECT_TRUE(records.recordTotal().isZero());
    EXPECT_EQ(records.totalText(), "$0.00");
    // A refresh starts over from the first page, so when that page fails the list is empty. The
    // next refresh meets no script and brings the same number of rows back.
    EXPECT_EQ(records.records()->count(), 0);
    EXPECT_FALSE(records.isLoading());
    runTask(records.refreshWalletRecords());
    EXPECT_EQ(records.records()->count(), rows);
}

TEST_F(LedgerTest, NumberAmountsReadDigitForDigit)
{
    // The server writes the amounts as bare numbers; one of 20 significant
    // digits, which a double would round to ...567.9.
    QList<QJsonObject> &demo = ledger().records[QStringLiteral("100001")];
    demo.prepend(QJsonObject{{"id", "WR-BIG"}, {"type", 1}, {"walletType", 0}, {"coinType", 100},
                             {"amount", "-12345678901234567.891"}, {"gmtCreate", QString::number(1796119200000)}});
    // Switches the sandbox from quoted amounts to bare numbers, the form in which a parser that
    // goes through double would lose digits.
    ledger().amountsAsNumbers = true;
    WalletRecordsController records;
    records.start();
    ASSERT_TRUE(waitUntil([&] { return !records.isLoading() && records.records()->count() > 0; }));
    ASSERT_EQ(records.recordList().size(), 30);
    // The amounts as the sandbox holds them, by record id, so every row of the page is compared
    // and not just the big one.
    QHash<QString, std::optional<Decimal>> sent;
    for (const QJsonObject &r : demo)
        sent.insert(r.value("id").toString(), Decimal::tryParse(r.value("amount").toString()));
    for (const WalletRecord &r : records.recordList()) {
        // Checks that the id is known before the comparison: an unknown one would give an empty
        // optional, which would equal an amount that could not be read.
        ASSERT_TRUE(r.id && sent.contains(*r.id));
        EXPECT_EQ(r.amount, sent.value(*r.id)) << r.id->toStdString();
    }
    EXPECT_EQ(records.recordList().front().amount->toString(), QStringLiteral("-12345678901234567.891"));
}

TEST_F(LedgerTest, FundOrdersFollowTheNewestCurrency)
{
    // Other services may listen to these events too, so the counts from before the controller are
    // the measure, not zero.
    const int coinListeners = appEventBus().subscriberCount<CoinTypeChangedEvent>();
    const int orderListeners = appEventBus().subscriberCount<FundOrderSubmittedEvent>();
    {
        FundsInProcessController funds;
        funds.start();
        ASSERT_TRUE(waitUntil([&] { return !funds.isLoading() && sandbox().countTo(kOrdersPath) == 3; }));
        // Deposits, withdrawals, under review; page 1 of 20, USDT as 1.
        const QJsonObject deposit = body(kOrdersPath, 0);
        // The requests go out in a fixed order, which is why the bodies are read by position:
        // deposits with type 1, withdrawals with type 0, then the orders under review with no type
        // and inPending set.
        EXPECT_EQ(deposit.value("pageSize"), 20);
        EXPECT_EQ(deposit.value("query").toObject(),
                  (QJsonObject{{"coinType", 1}, {"status", QJsonValue::Null}, {"inPending", false}, {"type", 1},
                               {"startTime", QJsonValue::Null}, {"endTime", QJsonValue::Null}}));
        EXPECT_EQ(body(kOrdersPath, 1).value("query").toObject().value("type"), 0);
        EXPECT_EQ(body(kOrdersPath, 2).value("query").toObject().value("inPending"), true);
        EXPECT_EQ(body(kOrdersPath, 2).value("query").toObject().value("type"), QJsonValue::Null);

        // The USDT lists answer late; the switch to USD meanwhile wins.
        ledger().ordersDelayMs = 300;
        funds.refresh();
        // Four is the first request of the new refresh. The delay is lifted right after it, so the
        // lists for USD are not held up as well.
        ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kOrdersPath) == 4; }));
        ledger().ordersDelayMs = 0;
        status->selectCoinType(CoinType::usd);
        // At least seven: three from the first load, one from the overtaken refresh and three for
        // USD.
        ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kOrdersPath) >= 7 && !funds.isLoading(); }));
        // Past the 300 ms delay: the USDT answer has arrived and must have changed nothing.
        spin(400);
        EXPECT_EQ(funds.queryCoinType(), 0);
        EXPECT_EQ(lastQuery(kOrdersPath).value("coinType"), 0);
        ASSERT_GT(funds.depositOrders()->count(), 0);
        EXPECT_LE(funds.depositOrders()->count(), 20);
        for (int i = 0; i < funds.depositOrders()->count(); ++i)
            EXPECT_TRUE(funds.depositOrders()->at(i).value("deposit").toBool());
        EXPECT_GT(funds.auditingOrders()->count(), 0);
        // Proves that the controller does subscribe; without this the equal counts after the block
        // would also hold for one that never listened.
        EXPECT_GT(appEventBus().subscriberCount<CoinTypeChangedEvent>(), coinListeners);
    }
    // The page has gone: so have its subscriptions.
    EXPECT_EQ(appEventBus().subscriberCount<CoinTypeChangedEvent>(), coinListeners);
    EXPECT_EQ(appEventBus().subscriberCount<FundOrderSubmittedEvent>(), orderListeners);
}

TEST_F(LedgerTest, FundingHistoryLeavesLoading)
{
    FundingHistoryController history;
    history.setWayText(QStringLiteral("wire"));
    // A history that has not been started already counts as loading, so the page does not flash
    // its empty view before the first answer.
    EXPECT_EQ(history.pageStatus(), "loading");
    history.start();
    ASSERT_TRUE(waitUntil([&] { return history.pageStatus() != "loading"; }));
    EXPECT_EQ(history.pageStatus(), "ready");
    EXPECT_EQ(history.rows()->count(), 20);
    // The history asks with coinType 0 although no currency was chosen here, where the funds in
    // process start with 1 for the same user.
    EXPECT_EQ(lastQuery(kOrdersPath).value("coinType"), 0);
    EXPECT_EQ(lastQuery(kOrdersPath).value("type"), QJsonValue::Null);
    // The second page is added to the first and is the last one, so the row count grows and noMore
    // is set.
    runTask(history.loadFundingHistory());
    EXPECT_GT(history.rows()->count(), 20);
    EXPECT_TRUE(history.noMore());

    // A row pairs the menu's number with what is sent for it. The numbers are not the server's
    // types: choice 1 asks for type 1, choice 2 for type 0, and choice 3 drops the type and asks
    // for pending orders.
    struct Case {
        int filter;
        QJsonValue type;
        bool pending;
    } cases[] = {{1, 1, false}, {2, 0, false}, {3, QJsonValue::Null, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        history.selectFundingFilter(c.filter);
        ASSERT_TRUE(waitUntil([&] { return !history.loading() && history.pageStatus() != "loading"; }));
        EXPECT_EQ(lastQuery(kOrdersPath).value("type"), c.type);
        EXPECT_EQ(lastQuery(kOrdersPath).value("inPending"), c.pending);
    }
    EXPECT_EQ(history.filterLabel(), "Processing");

    // A failed first page is an error with a retry; no orders at all is empty.
    sandbox().queueReply(kOrdersPath, sandbox::Reply::html(503));
    runTask(history.refreshFundingHistory());
    EXPECT_EQ(history.pageStatus(), "error");
    // Takes away the demo user's whole order list: the request now succeeds with nothing in it,
    // which must read as empty and not as an error.
    ledger().orders.remove(QStringLiteral("100001"));
    runTask(history.refreshFundingHistory());
    EXPECT_EQ(history.pageStatus(), "empty");
}

namespace {

// Builds a pushed notice. User, type and time are the same for every call, so two notices without
// an id have equal content exactly when amount and name are equal; that is what the duplicate
// check has to go by then.
CommissionEvent notice(const char *amount, const char *msgId = "", const char *name = "Aiko Tanaka")
{
    CommissionEvent e;
    e.push.userId = QStringLiteral("200100");
    e.push.name = QString::fromUtf8(name);
    e.push.amount = Decimal::tryParse(QString::fromLatin1(amount));
    e.push.type = 5;
    e.msgId = QString::fromLatin1(msgId);
    e.timestamp = QStringLiteral("1796115600");
    return e;
}

} // namespace

TEST_F(LedgerTest, TheBannerDropsDuplicatesAndCapsItsQueue)
{
    ClockSpeed clock(50); // 2 s last 40 ms, a card's 3.2 s 64 ms
    IncomingFundsBanner banner;
    // No positive amount, no card.
    banner.receive(notice("0"));
    banner.receive(notice("-3"));
    EXPECT_FALSE(banner.currentNotice());

    banner.receive(notice("25.5", "M-1"));
    ASSERT_TRUE(banner.currentNotice());
    // A sound goes with a card that is shown and not with a notice that waits, so this also counts
    // the cards displayed so far.
    EXPECT_EQ(banner.soundsPlayed(), 1);
    EXPECT_EQ(banner.currentCard().value("amountText"), "+$25.50");
    EXPECT_EQ(banner.currentCard().value("typeLabel"), "Opening Commission");

    // The same id again is the same notice; two notices without an id in one
    // second are two notices unless their content is the same.
    banner.receive(notice("25.5", "M-1"));
    banner.receive(notice("10"));
    banner.receive(notice("10", "", "Marco Bellini"));
    banner.receive(notice("10"));
    // Of the four notices two wait. The repeated id is dropped; the two of 10 with different names
    // both count; the last equals the first of them and is dropped.
    EXPECT_EQ(banner.pendingCount(), 2);
    // After 2 s the same notice counts again.
    spin(80);
    banner.receive(notice("25.5", "M-1"));
    // The first card may have made room during the 80 ms, so neither number is certain alone.
    // Shown and waiting together are: the first notice, the two of 10, and the first one again
    // after its 2 s make 4.
    EXPECT_EQ(banner.soundsPlayed() + banner.pendingCount(), 4);

    // A flood keeps at most the queue's limit; the oldest waiting go.
    IncomingFundsBanner flooded;
    for (int i = 0; i < 25; ++i)
        flooded.receive(notice("1", qPrintable(QStringLiteral("F-%1").arg(i))));
    // One of the 25 is on display and 24 would wait, which the limit cuts down. The ids differ, so
    // none of them is dropped as a duplicate.
    EXPECT_EQ(flooded.pendingCount(), IncomingFundsBanner::kQueueLimit);
    EXPECT_EQ(flooded.currentNotice()->amount, Decimal(1));

    // Each card stands its time, then the next takes its place; the last leaves.
    ASSERT_TRUE(waitUntil([&] { return !banner.currentNotice(); }, 3000));
    EXPECT_EQ(banner.soundsPlayed(), 4);
    EXPECT_EQ(banner.pendingCount(), 0);
    // Tells the banner that the slide has ended; after that it must no longer hold the card that
    // left.
    banner.slideFinished();
    EXPECT_FALSE(banner.previousNotice());
}

// Puts the withdrawal page on top of the transfer menu, so that an accepted withdrawal has a page
// to return to and route() can tell whether it did. The controller is created directly and its
// data loaded to the end, so tests can submit at once.
class WithdrawalTest : public WalletTest {
protected:
    void SetUp() override
    {
        WalletTest::SetUp();
        start(QStringLiteral("demo@quorvi.test"));
        ASSERT_TRUE(AppNavigator::instance()->push(QString::fromLatin1(walletroute::TransferMenu)));
        ASSERT_TRUE(AppNavigator::instance()->push(QString::fromLatin1(walletroute::Withdrawal)));
        withdrawal = std::make_unique<WithdrawalController>();
        runTask(withdrawal->loadWithdrawalData());
    }
    QString route() const { return AppNavigator::instance()->currentRoute(); }

    std::unique_ptr<WithdrawalController> withdrawal;
};

TEST_F(WithdrawalTest, LoadsTheCardAndTheAccountTogether)
{
    ASSERT_EQ(withdrawal->pageState(), WalletPageState::success);
    // Six stars and the last four digits, here 0123 of a 13-digit number.
    EXPECT_EQ(withdrawal->cardTail(), "******0123");
    EXPECT_EQ(withdrawal->bankCard()->bankAccount, "1234567890123"); // in full for the details dialog
    ASSERT_TRUE(withdrawal->accountBinding());
    EXPECT_EQ(withdrawal->accountBinding()->accountNumber, "TA100001");
    EXPECT_EQ(withdrawal->availableText(), "$2,812.18");

    // Either record missing fails the page, with the reason; a late answer
    // of an earlier load does not overwrite a newer one.
    struct Case {
        const char *name;
        QString path;
        sandbox::Reply reply;
        const char *error;
    } cases[] = {
        {"card refused", kCardPath, sandbox::Reply::legacy(QJsonObject{}, 500, QStringLiteral("No bank card is bound"), false),
         "No bank card is bound"},
        {"home http 500", kHomePath, sandbox::Reply::html(500), nullptr},
        {"card bad json", kCardPath, sandbox::Reply::malformedJson(), nullptr},
        {"card without account",
         kCardPath, sandbox::Reply::legacy(QJsonObject{{"id", "1"}, {"userId", "100001"}, {"bankCountry", ""}, {"bankCity", ""},
                                                       {"bankName", "X"}, {"bankAddress", ""}, {"swiftCode", "MHCBJPJT"},
                                                       {"bankAccount", " "}, {"holderName", ""}, {"holderAddress", ""},
                                                       {"status", "1"}}),
         "Bind a bank card in your own name to withdraw funds."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A controller of its own for each row, so the good data loaded in SetUp cannot cover up a
        // failed load.
        WithdrawalController fresh;
        sandbox().queueReply(c.path, c.reply);
        runTask(fresh.loadWithdrawalData());
        EXPECT_EQ(fresh.pageState(), WalletPageState::error);
        EXPECT_FALSE(fresh.errorText().isEmpty());
        if (c.error)
            EXPECT_EQ(fresh.errorText(), QString::fromLatin1(c.error));
        // An amount the form would accept, so the refusal comes from the failed page and from
        // nothing else.
        fresh.setAmountText(QStringLiteral("10"));
        EXPECT_FALSE(runTask(fresh.submitWireWithdrawal()));
    }
    EXPECT_TRUE(wallet().transfers.isEmpty());

    sandbox().queueReply(kCardPath, sandbox::Reply::html(500).after(300));
    auto first = withdrawal->loadWithdrawalData();
    // Six card requests: one in SetUp, one for each of the four rows, whichever record was made to
    // fail, and this one. Only then is the second load started.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kCardPath) == 6; }));
    runTask(withdrawal->loadWithdrawalData());
    EXPECT_EQ(withdrawal->pageState(), WalletPageState::success);
    // The first load ends last, with its 500. It must see that a newer one has replaced it and
    // leave the page as it is.
    runTask(std::move(first));
    EXPECT_EQ(withdrawal->pageState(), WalletPageState::success);
}

TEST_F(WithdrawalTest, AnAcceptedWithdrawalLeavesThePage)
{
    withdrawal->setAmountText(QStringLiteral("100.50"));
    EXPECT_TRUE(runTask(withdrawal->submitWireWithdrawal()));
    ASSERT_EQ(wallet().transfers.size(), 1);
    // The same body as a deposit's with another type and an empty proof. The typed 100.50 is sent
    // as the number 100.5.
    EXPECT_EQ(wallet().transfers.at(0).body,
              QByteArray(R"({"amount":100.5,"proveImage":"","remark":"","transferWay":"WIRE","type":"WITHDRAW","address":"","paymentChannel":null})"));
    // Lower case here, where the wire deposit says Success; the refusal test below compares with
    // this spelling.
    EXPECT_EQ(toasts.texts(), QStringList{"success"});
    EXPECT_EQ(route(), QString::fromLatin1(walletroute::TransferMenu));
    EXPECT_FALSE(withdrawal->submitting());
}

TEST_F(WithdrawalTest, EveryRefusalIsShownAndTheFormStays)
{
    // Amounts the form refuses send nothing.
    for (const char *amount : {"", "-5", "0", "2812.19", "1.005"}) {
        // The last two sit just outside the limits: 2812.19 is one cent above the available
        // 2812.18, and 1.005 has a third decimal.
        SCOPED_TRACE(amount);
        withdrawal->setAmountText(QString::fromLatin1(amount));
        EXPECT_FALSE(runTask(withdrawal->submitWireWithdrawal()));
        EXPECT_FALSE(withdrawal->amountError().isEmpty());
    }
    EXPECT_TRUE(wallet().transfers.isEmpty());

    // What the platform answers: its refusal, a failure, a balance that went
    // down meanwhile. Never "success", never closed. (An unreadable answer
    // is an unknown outcome: MoneyMoveTest.)
    struct Case {
        const char *name;
        std::function<void()> script;
        const char *toast; // nullptr: any text but "success"
    } cases[] = {
        {"refused", [&] { wallet().transferRefusal = QStringLiteral("Withdrawals are paused"); }, "Withdrawals are paused"},
        {"http 502", [&] { wallet().transferFailStatus = 502; }, nullptr},
        {"balance gone",
         [&] {
             // The balance drops to 50 on the server alone. The form still knows 2812.18 and lets
             // 100 through, so it is the platform that refuses here and not the form's own check.
             sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("demo@quorvi.test"))
                 ->spotWallet.insert(QStringLiteral("usdAvailableBalance"), QStringLiteral("50"));
         },
         "Insufficient balance"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        // Both faults are switched off before the row's script runs, so a row fails for its own
        // reason.
        wallet().transferRefusal.clear();
        wallet().transferFailStatus = 0;
        c.script();
        withdrawal->setAmountText(QStringLiteral("100"));
        EXPECT_FALSE(runTask(withdrawal->submitWireWithdrawal()));
        ASSERT_EQ(toasts.count(), 1);
        if (c.toast)
            EXPECT_EQ(toasts.texts().at(0), QString::fromLatin1(c.toast));
        EXPECT_NE(toasts.texts().at(0), "success");
        EXPECT_EQ(route(), QString::fromLatin1(walletroute::Withdrawal));
        EXPECT_EQ(withdrawal->amountText(), "100");
        EXPECT_FALSE(withdrawal->submitting());
    }
}

TEST_F(WithdrawalTest, ADoublePressSendsOneRequest)
{
    withdrawal->setAmountText(QStringLiteral("75"));
    // Keeps the answer away long enough for the second press to fall into the open request.
    wallet().transferDelayMs = 200;
    auto first = withdrawal->submitWireWithdrawal();
    EXPECT_TRUE(withdrawal->submitting());
    auto second = withdrawal->submitWireWithdrawal();
    EXPECT_FALSE(runTask(std::move(second)));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(wallet().transfers.size(), 1);
    EXPECT_EQ(toasts.texts(), QStringList{"success"});
}

// The deposit into the trading account, with the same picture as the wire deposit but behind a
// photo permission. The permission service is replaced before the base SetUp runs, and USD is
// selected before the controller is created. announced counts the submitted events, which other
// pages use to reload.
class TradeDepositTest : public ProofPictureTest {
protected:
    void SetUp() override
    {
        permissions = std::make_shared<FakePermissionService>();
        setPermissionService(permissions);
        ProofPictureTest::SetUp();
        status->selectCoinType(CoinType::usd);
        deposit = locator().put(new TradeDepositController);
        subscription = appEventBus().subscribe<FundOrderSubmittedEvent>(&context, [this](const FundOrderSubmittedEvent &) { ++announced; });
    }
    // The middle fixture has no teardown of its own, so calling WalletTest's directly skips
    // nothing.
    void TearDown() override
    {
        setPermissionService({});
        WalletTest::TearDown();
    }
    std::shared_ptr<FakePermissionService> permissions;
    TradeDepositController *deposit = nullptr;
    QObject context;
    Subscription subscription;
    int announced = 0;
};

TEST_F(TradeDepositTest, AnAcceptedDepositIsAnnounced)
{
    QSignalSpy submitted(deposit, &TradeDepositController::depositSubmitted);
    // Nothing typed, nothing uploaded: both messages, nothing sent.
    EXPECT_FALSE(runTask(deposit->submitTradeDeposit()));
    EXPECT_EQ(deposit->amountError(), "Please enter an amount");
    EXPECT_EQ(deposit->proofError(), "Tap to upload the proof of payment");
    deposit->setAmountText(QStringLiteral("0.001"));
    EXPECT_FALSE(runTask(deposit->submitTradeDeposit()));
    // 0.001 breaks two rules, the minimum and the two decimals; the minimum is the one reported.
    EXPECT_EQ(deposit->amountError(), "The minimum amount is 0.01 USD");

    runTask(deposit->pickUploadImageWithPermission());
    ASSERT_TRUE(deposit->proofUrl().startsWith(sandbox().origin().toString()));
    EXPECT_FALSE(deposit->proofFile().isEmpty());
    EXPECT_EQ(permissions->requests, QList<PermissionKind>{PermissionKind::photos});
    deposit->setAmountText(QStringLiteral("250.10"));
    EXPECT_TRUE(runTask(deposit->submitTradeDeposit()));
    ASSERT_EQ(wallet().transfers.size(), 1);
    // The proof's address can be read after the submit here: this form keeps its values until
    // resetTradeDeposit, where the wire deposit clears itself.
    EXPECT_EQ(wallet().transfers.at(0).body,
              QByteArray(R"({"amount":250.1,"proveImage":")") + deposit->proofUrl().toUtf8()
                  + QByteArray(R"(","remark":"","transferWay":"WIRE","type":"DEPOSIT","address":"","paymentChannel":null})"));
    EXPECT_EQ(submitted.count(), 1);
    // The event is delivered later than the submit returns, so it is waited for and not read at
    // once.
    ASSERT_TRUE(waitUntil([&] { return announced == 1; }));

    // The next deposit starts without the proof or the amount.
    deposit->resetTradeDeposit();
    EXPECT_TRUE(deposit->proofUrl().isEmpty());
    EXPECT_TRUE(deposit->proofFile().isEmpty());
    EXPECT_TRUE(deposit->amountText().isEmpty());
}

TEST_F(TradeDepositTest, RefusalsAndFailuresKeepTheForm)
{
    QSignalSpy submitted(deposit, &TradeDepositController::depositSubmitted);
    runTask(deposit->pickUploadImageWithPermission());
    deposit->setAmountText(QStringLiteral("100"));
    wallet().transferRefusal = QStringLiteral("Deposits are paused for maintenance");
    EXPECT_FALSE(runTask(deposit->submitTradeDeposit()));
    EXPECT_EQ(toasts.texts(), QStringList{"Deposits are paused for maintenance"});
    wallet().transferRefusal.clear();
    wallet().transferFailStatus = 503;
    toasts.clear();
    EXPECT_FALSE(runTask(deposit->submitTradeDeposit()));
    EXPECT_EQ(toasts.count(), 1);
    EXPECT_EQ(submitted.count(), 0);
    EXPECT_EQ(deposit->amountText(), "100");
    EXPECT_FALSE(deposit->proofUrl().isEmpty());
    // Gives a wrongly sent event time to arrive; checked at once, the count would be 0 in any
    // case.
    spin(50);
    EXPECT_EQ(announced, 0);

    // One request per press.
    wallet().transferFailStatus = 0;
    wallet().transferDelayMs = 200;
    auto first = deposit->submitTradeDeposit();
    EXPECT_FALSE(runTask(deposit->submitTradeDeposit()));
    EXPECT_TRUE(runTask(std::move(first)));
    // The refused move, the one answered with 503 and the accepted one. The press during the open
    // request is not among them.
    EXPECT_EQ(wallet().transfers.size(), 3);
}

TEST_F(TradeDepositTest, OnlyTheUploadedProofIsEverSent)
{
    runTask(deposit->pickUploadImageWithPermission());
    const QString first = deposit->proofUrl();
    ASSERT_FALSE(first.isEmpty());
    deposit->setAmountText(QStringLiteral("40"));

    // A new picture whose upload fails: no proof left (not the earlier
    // address under the new preview), so submit refuses and sends nothing.
    sandbox().queueReply(kUploadPath, sandbox::Reply::legacy(QJsonObject{}, 500, QStringLiteral("upload failed"), false));
    runTask(deposit->pickUploadImageWithPermission());
    EXPECT_TRUE(deposit->proofUrl().isEmpty());
    // The preview goes together with the address, so the page does not show a picture that would
    // not be sent.
    EXPECT_TRUE(deposit->proofFile().isEmpty());
    EXPECT_FALSE(deposit->isUploading());
    EXPECT_EQ(toasts.texts(), QStringList{"Upload failed"});
    EXPECT_FALSE(runTask(deposit->submitTradeDeposit()));
    EXPECT_EQ(deposit->proofError(), "Tap to upload the proof of payment");

    // While an upload runs, submit sends nothing.
    runTask(deposit->pickUploadImageWithPermission());
    const QString second = deposit->proofUrl();
    sandbox().queueReply(kUploadPath, sandbox::Reply::legacy(QJsonObject{{"url", "https://cdn.example/late.png"}}).after(300));
    auto uploading = deposit->pickUploadImageWithPermission();
    // The moment in between: the new picture is shown while its address is still to come. The old
    // address is already gone, so it cannot be sent under the new preview.
    ASSERT_TRUE(waitUntil([&] { return !deposit->proofFile().isEmpty() && deposit->proofUrl().isEmpty(); }));
    EXPECT_TRUE(deposit->isUploading());
    EXPECT_FALSE(runTask(deposit->submitTradeDeposit()));
    runTask(std::move(uploading));
    EXPECT_EQ(deposit->proofUrl(), "https://cdn.example/late.png");
    EXPECT_NE(deposit->proofUrl(), second);

    // An abandoned pick and a refused permission keep the proof there is.
    picker->choice.reset();
    runTask(deposit->pickUploadImageWithPermission());
    EXPECT_EQ(deposit->proofUrl(), "https://cdn.example/late.png");
    // A refused permission ends the pick before any upload, so it changes as little as leaving the
    // picker does.
    permissions->answers.insert(PermissionKind::photos, PermissionStatus::denied);
    runTask(deposit->pickUploadImageWithPermission());
    EXPECT_EQ(deposit->proofUrl(), "https://cdn.example/late.png");
    EXPECT_FALSE(deposit->proofFile().isEmpty());
    EXPECT_TRUE(wallet().transfers.isEmpty());

    // An upload of a deposit that was started anew meanwhile is dropped.
    permissions->answers.clear();
    picker->choice = QList<QUrl>{QUrl::fromLocalFile(picture)};
    sandbox().queueReply(kUploadPath, sandbox::Reply::legacy(QJsonObject{{"url", "https://cdn.example/old.png"}}).after(200));
    auto stale = deposit->pickUploadImageWithPermission();
    // The fifth upload: the first, the failed one, the second, the slow one and this. The
    // abandoned pick and the refused permission sent none.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kUploadPath) == 5; }));
    // Starts the form anew while the upload is on its way. Its answer belongs to the deposit
    // before and would otherwise become the proof of the next one.
    deposit->resetTradeDeposit();
    runTask(std::move(stale));
    EXPECT_TRUE(deposit->proofUrl().isEmpty());
    EXPECT_FALSE(deposit->isUploading());
}

// The three money forms (the wire withdrawal, the wire deposit notice, the
// trade-account deposit) through one adapter: what each sends and how it
// locks, refreshes and starts anew is the same rule.
class MoneyMoveTest : public ProofPictureTest {
protected:
    enum class Kind { withdrawal, wireDeposit, tradeDeposit };
    // owner holds the controller; guard and the three functions point into it without keeping it
    // alive. After owner is reset none of them may be called, though a task already submitted can
    // still be run to its end.
    struct Form {
        std::unique_ptr<QObject> owner;
        SubmissionGuard *guard = nullptr;
        std::function<QCoro::Task<bool>()> submit;
        std::function<QString()> amount;
        std::function<void(const QString &)> setAmount;
    };
    static constexpr Kind kKinds[] = {Kind::withdrawal, Kind::wireDeposit, Kind::tradeDeposit};
    static const char *nameOf(Kind k)
    {
        return k == Kind::withdrawal ? "withdrawal" : k == Kind::wireDeposit ? "wire deposit" : "trade deposit";
    }

    // The same preparation as for the trade deposit tests, because one of the three forms asks for
    // the photo permission and announces its moves.
    void SetUp() override
    {
        permissions = std::make_shared<FakePermissionService>();
        setPermissionService(permissions);
        ProofPictureTest::SetUp();
        status->selectCoinType(CoinType::usd);
        subscription = appEventBus().subscribe<FundOrderSubmittedEvent>(&context, [this](const FundOrderSubmittedEvent &) { ++announced; });
    }
    void TearDown() override
    {
        setPermissionService({});
        WalletTest::TearDown();
    }

    // The form of that kind as its page opens it, filled with a valid amount
    // (and its proof uploaded).
    Form open(Kind kind, const QString &amount = QStringLiteral("100"))
    {
        Form f;
        if (kind == Kind::withdrawal) {
            // Created directly and not through the locator, so several forms of one kind can be
            // open at once and be closed one by one.
            auto *c = new WithdrawalController;
            runTask(c->loadWithdrawalData());
            f = {std::unique_ptr<QObject>(c), c->guard(), [c] { return c->submitWireWithdrawal(); },
                 [c] { return c->amountText(); }, [c](const QString &t) { c->setAmountText(t); }};
        } else if (kind == Kind::wireDeposit) {
            auto *c = new WalletDepositController;
            c->beginWireDeposit();
            runTask(c->pickUploadImage());
            f = {std::unique_ptr<QObject>(c), c->guard(), [c] { return c->submitWireDeposit(); },
                 [c] { return c->amountText(); }, [c](const QString &t) { c->setAmountText(t); }};
        } else {
            auto *c = new TradeDepositController;
            runTask(c->pickUploadImageWithPermission());
            f = {std::unique_ptr<QObject>(c), c->guard(), [c] { return c->submitTradeDeposit(); },
                 [c] { return c->amountText(); }, [c](const QString &t) { c->setAmountText(t); }};
        }
        // The amount goes in last, after the form has been begun or loaded.
        f.setAmount(amount);
        return f;
    }
    // The type code of the fund orders: 0 for a withdrawal, 1 for both kinds of deposit.
    static int orderTypeOf(Kind kind) { return kind == Kind::withdrawal ? 0 : 1; }
    // The fund orders under review of that type the sandbox holds for the demo user.
    int openOrders(Kind kind)
    {
        int n = 0;
        // Adds 1 for each order that matches. The default of -1 matters: a field that is absent
        // would otherwise read as 0, which is both the status for under review and the type of a
        // withdrawal.
        for (const QJsonObject &o : sandbox().state<sandbox::LedgerSandbox>().orders.value(QStringLiteral("100001")))
            n += o.value("status").toInt(-1) == 0 && o.value("type").toInt(-1) == orderTypeOf(kind);
        return n;
    }
    // What the client believes, as against bookedAvailable, which is what the server holds. The
    // spot wallet must have been loaded.
    Decimal available() const { return *status->spotWallet()->usdAvailableBalance; }
    // The available balance the sandbox has booked.
    Decimal bookedAvailable()
    {
        return Decimal::parse(sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("demo@quorvi.test"))
                                  ->spotWallet.value(QStringLiteral("usdAvailableBalance")).toString());
    }

    std::shared_ptr<FakePermissionService> permissions;
    QObject context;
    Subscription subscription;
    int announced = 0;
};

TEST_F(MoneyMoveTest, AcceptedMovesRefreshTheBalancesAndTheLedgers)
{
    // Each move once with its page open and once with the page closed
    // while the answer is on its way: the balances and the funds-in-process
    // lists are brought up to date either way.
    Decimal expected = available();
    for (const Kind kind : kKinds) {
        for (const bool closeFirst : {false, true}) {
            SCOPED_TRACE(std::string(nameOf(kind)) + (closeFirst ? ", page closed first" : ""));
            announced = 0;
            const int orders = openOrders(kind);
            Form form = open(kind);
            // A closed page needs an answer that is still on its way, hence the delay for that
            // half of the runs.
            wallet().transferDelayMs = closeFirst ? stretchedMs(200) : 0;
            auto sending = form.submit();
            if (closeFirst)
                form.owner.reset();
            EXPECT_EQ(runTask(std::move(sending)), !closeFirst); // a closed page answers nothing
            // A withdrawal takes the money off the available balance at once, while a deposit adds
            // an order under review and leaves the balance. Two withdrawals of 100 bring 2812.18
            // down to 2612.18.
            if (kind == Kind::withdrawal)
                expected = expected - Decimal(100);
            EXPECT_TRUE(waitUntil([&] { return available() == expected && announced == 1; }))
                << available().toString().toStdString() << " announced " << announced;
            EXPECT_EQ(bookedAvailable(), expected);
            EXPECT_EQ(openOrders(kind), orders + 1);
        }
    }
    // Time for a second event from the last move to show up, which would mean that the lists
    // reload twice.
    spin(50);
    EXPECT_EQ(announced, 1); // once per move
    // The reopened withdrawal reads the new balance and stops an amount above it.
    EXPECT_EQ(expected.toString(), "2612.18");
    auto withdrawal = std::make_unique<WithdrawalController>();
    runTask(withdrawal->loadWithdrawalData());
    EXPECT_EQ(withdrawal->availableText(), "$2,612.18");
    // One cent above the new balance. With the old one of 2812.18 still in use this amount would
    // go out.
    withdrawal->setAmountText(QStringLiteral("2612.19"));
    const qsizetype sent = wallet().transfers.size();
    EXPECT_FALSE(runTask(withdrawal->submitWireWithdrawal()));
    EXPECT_EQ(withdrawal->amountError(), "Insufficient balance");
    EXPECT_EQ(wallet().transfers.size(), sent);
}

TEST_F(MoneyMoveTest, AMoveOfUnknownOutcomeIsMadeOnce)
{
    // The sandbox books the move, then its answer never reaches the client:
    // it comes after the receive timeout, or the connection drops.
    struct Fault {
        const char *name;
        std::function<void(bool)> set;
    } faults[] = {
        {"answer after the receive timeout", [&](bool on) { wallet().transferHeld = on; }},
        {"connection dropped after the booking", [&](bool on) { wallet().transferDropsConnection = on; }},
    };
    for (const Kind kind : kKinds) {
        for (const Fault &fault : faults) {
            SCOPED_TRACE(std::string(nameOf(kind)) + ", " + fault.name);
            toasts.clear();
            const qsizetype moves = wallet().transfers.size();
            const int orders = openOrders(kind);
            const Decimal before = available();
            Form form = open(kind);
            // Switched on only after the form is open, so loading and uploading run undisturbed
            // and the fault meets the transfer alone.
            fault.set(true);
            auto sending = form.submit();
            // Booked by the server; then the client's receive timeout runs out
            // on a sped-up clock while the answer is held.
            ASSERT_TRUE(waitUntil([&] { return wallet().transfers.size() == moves + 1; }));
            {
                ClockSpeed fast(100);
                EXPECT_FALSE(runTask(std::move(sending)));
            }
            // Switched off before the held answers are let go, so the next row starts with a
            // transfer route that answers. In the dropped connection row nothing is held and the
            // loop ends at once.
            fault.set(false);
            while (sandbox().releaseHeld(kTransferPath)) {
            }
            // No "Response Timeout", no "success": the form says the move
            // may have been made, and stays locked while the balances and
            // the records are fetched again.
            EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join(" | ").toStdString();
            EXPECT_TRUE(form.guard->outcomeUnknown());
            EXPECT_TRUE(form.guard->locked());
            // The amount stays, so the user can see which move is in doubt.
            EXPECT_EQ(form.amount(), "100");

            // The user presses again: nothing goes out.
            EXPECT_FALSE(runTask(form.submit()));
            ASSERT_TRUE(waitUntil([&] { return form.guard->canStartAnew(); }));
            // One move despite two presses: the second was stopped by the lock and not by the
            // server.
            EXPECT_EQ(wallet().transfers.size(), moves + 1);
            EXPECT_EQ(openOrders(kind), orders + 1);
            // The refreshed balance is how the user learns the outcome: a withdrawal has taken its
            // 100, a deposit waits under review and changes nothing here.
            EXPECT_EQ(available(), kind == Kind::withdrawal ? before - Decimal(100) : before);
            EXPECT_EQ(bookedAvailable(), available());
            // Knowing the outcome does not open the form. It stays locked until startAnew is
            // called, so the old amount cannot go out again by another press.
            EXPECT_TRUE(form.guard->locked());

            // Starting anew clears the form; the next move goes out.
            EXPECT_TRUE(form.guard->startAnew());
            EXPECT_FALSE(form.guard->locked());
            EXPECT_TRUE(form.amount().isEmpty());
            EXPECT_TRUE(toasts.texts().isEmpty());
        }
    }
    Form next = open(Kind::withdrawal, QStringLiteral("10"));
    EXPECT_TRUE(runTask(next.submit()));
    // Three forms with two faults each make six moves, and the withdrawal of 10 is the seventh.
    EXPECT_EQ(wallet().transfers.size(), 7);
}

TEST_F(MoneyMoveTest, AFormOpenedBeforeTheRefreshEndedStartsLocked)
{
    ClockSpeed fast(10);
    wallet().transferDropsConnection = true;
    // Serves one request, so the first refresh fails and a retry gets the real wallet.
    sandbox().queueReply(kWalletPath, sandbox::Reply::html(500)); // the first refresh of the balances fails
    Form first = open(Kind::withdrawal);
    EXPECT_FALSE(runTask(first.submit()));
    wallet().transferDropsConnection = false;
    ASSERT_TRUE(waitUntil([&] { return first.guard->refreshFailed(); }));
    // While the balances are unknown, starting anew is refused: the user could not tell yet
    // whether the first withdrawal was made.
    EXPECT_FALSE(first.guard->canStartAnew());
    EXPECT_FALSE(first.guard->startAnew());

    // The page closed and opened again: still locked, with the retry there.
    first.owner.reset();
    Form again = open(Kind::withdrawal, QStringLiteral("5"));
    EXPECT_TRUE(again.guard->locked());
    // The new controller has sent nothing itself and is locked all the same: the open question
    // outlives the page and is shared by the forms of its kind.
    EXPECT_TRUE(again.guard->refreshFailed());
    EXPECT_FALSE(runTask(again.submit()));
    EXPECT_EQ(wallet().transfers.size(), 1);
    // A form of another kind is not held by it.
    Form deposit = open(Kind::wireDeposit);
    EXPECT_FALSE(deposit.guard->locked());

    // A second form open meanwhile follows the retry of the first.
    Form third = open(Kind::withdrawal);
    again.guard->retryRefresh();
    EXPECT_TRUE(again.guard->refreshing());
    // The retry was pressed on the other form. Both follow one refresh, so neither asks the server
    // a second time for the same thing.
    EXPECT_TRUE(third.guard->refreshing());
    ASSERT_TRUE(waitUntil([&] { return again.guard->canStartAnew() && third.guard->canStartAnew(); }));
    // The dropped withdrawal had been booked: 2812.18 less 100.
    EXPECT_EQ(available().toString(), "2712.18");
    EXPECT_TRUE(third.guard->startAnew());
    // The refresh is shared but the release is not: starting one form anew must not wipe an amount
    // that stands in another.
    EXPECT_TRUE(again.guard->locked()); // each form is started anew by its own user action
    EXPECT_TRUE(again.guard->startAnew());
    EXPECT_TRUE(again.amount().isEmpty());
}

TEST_F(MoneyMoveTest, EveryFormHoldsTheOneAmountRule)
{
    // The same texts give the same messages in every money form, and none
    // of them goes out; the withdrawal adds its balance check.
    struct Case {
        // The rows also fix which rule speaks first: 0.009 has three decimals and falls below the
        // minimum, and the minimum wins. The large values lie just above the limit, by one cent,
        // and far beyond it with 1001 digits, which has to be refused without overflowing.
        QString text;
        const char *error;
    } cases[] = {
        {"", "Please enter an amount"},
        {"0", "Please enter an amount"},
        {"1,000", "Please enter an amount"},
        {"0.009", "The minimum amount is 0.01 USD"},
        {"10.123", "Enter at most 2 decimal places"},
        {"1" + QString(1000, QLatin1Char('0')), "The maximum amount is 999,999,999,999.99 USD"},
        {"1000000000000", "The maximum amount is 999,999,999,999.99 USD"},
    };
    for (const Kind kind : kKinds) {
        Form form = open(kind);
        // The three controllers are known here only as QObject, so the message is read as a
        // property by its name.
        auto *controller = form.owner.get();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(nameOf(kind)) + ": " + c.text.left(20).toStdString());
            form.setAmount(c.text);
            EXPECT_FALSE(runTask(form.submit()));
            QString error = controller->property("amountError").toString();
            if (kind != Kind::tradeDeposit && c.text.isEmpty())
                EXPECT_EQ(error, "This field is required"); // the wire forms' blank rule comes first
            else
                EXPECT_EQ(error, QString::fromLatin1(c.error));
        }
    }
    // Neither the sandbox nor a balance stopped these amounts: not one of them left a form.
    EXPECT_TRUE(wallet().transfers.isEmpty());
}

TEST_F(WalletTest, TransferAmountLoadsTheCardAndSendsNothing)
{
    start(QStringLiteral("demo@quorvi.test"));
    TransferAmountController amount;
    runTask(amount.loadBankCard());
    EXPECT_EQ(amount.pageState(), WalletPageState::success);
    EXPECT_EQ(amount.cardTail(), "******0123");
    amount.setAmountText(QStringLiteral("20"));
    // With the card loaded and an amount typed nothing is lacking, and still the confirmation
    // gives just the notice and sends no transfer.
    amount.confirmTransfer();
    EXPECT_EQ(toasts.texts(), QStringList{"Coming soon, stay tuned"});
    EXPECT_EQ(sandbox().countTo(kTransferPath), 0);

    // A second controller, so the failure is seen on a page that has no card from an earlier load.
    TransferAmountController failing;
    sandbox().queueReply(kCardPath, sandbox::Reply::html(500));
    runTask(failing.loadBankCard());
    EXPECT_EQ(failing.pageState(), WalletPageState::error);
    EXPECT_FALSE(failing.errorText().isEmpty());
}
