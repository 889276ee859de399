// The copy-trade settings against the sandbox: the body and its rules, the
// amount checked as a Decimal against the selected currency's funds, the
// fields' patterns, periods across a year end and a change of daylight
// saving time, the options from the configuration, every refusal of the
// submission, the pilot agreement, and the follow toggle.
#include "copytradeapi.h"
#include "copytradedata.h"
#include "copytrademodels.h"
#include "copytradesettingscontroller.h"
#include "localzone.h"
#include "pilotapi.h"
#include "pilotdata.h"
#include "publicconfigdata.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <cstdlib>
#include <ctime>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Runs the copy-trade settings controller against the sandbox server and compares its state, the
// request bodies and the toasts. A test calls start() to sign in and load the configuration,
// open() to register a controller for a pilot, usually fill() to complete the form, and then
// awaits the submission. The sandbox keeps the requests and the stored settings, so a refusal is
// proved by a request count that does not rise. Today's date and the translation locale are
// process-wide overrides, which the fixture takes back after each test.
const QString kSubmit = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/submit-follow-settings"));
const QString kMakerInfo = sandbox::appPath(QStringLiteral("/app-api/v1/public/get-maker-info"));
const QString kFollow = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/follow-pilot"));

class CopyTradeTest : public SandboxTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the locale follows because the tests compare finished
        // texts such as $2,822.18 and English messages, which must not depend on the machine.
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // An empty function removes the fixed date. It is static, so without this a date set by
        // one test would still count as today in the next.
        CopyTradeSettingsController::setTodayForTests({});
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    // Signs in with the user's status and the configuration loaded.
    void start(const QString &email = QStringLiteral("demo@quorvi.test"), bool agreed = true)
    {
        // Signing in comes first: the controllers are then put into that session, and the
        // agreement below is written as a value of the signed-in user.
        signInAs(email, false);
        config = locator().put(new PublicConfigController, sessionPermanent());
        runTask(config->loadWebConfig());
        runTask(config->loadMakerInfo());
        runTask(config->loadSupportedCoins());
        auto *status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
        // The acceptance is stored before a controller is opened. With agreed false nothing is
        // written, so the user is one who has never accepted.
        if (agreed)
            users->writeUserValue(UserStoreKey::agreePilot, true);
    }
    CopyTradeSettingsController *open(const QString &pilot = QStringLiteral("200001"))
    {
        CopyTradeSettingsController *c = registerCopyTradeSettings(
            {{QStringLiteral("userId"), pilot}, {QStringLiteral("userName"), QStringLiteral("Lena")}, {QStringLiteral("rank"), 2}});
        // The sharing rate reads 0% until the pilot's data arrives, so a change of that text marks
        // the end of loading. One's own page is let through without it. A timeout is recorded as a
        // failure, but the controller is still returned.
        EXPECT_TRUE(waitUntil([&] { return c->sharingRateText() != QStringLiteral("0%") || c->isSelf(); }, 3000));
        spin(30);
        return c;
    }
    // A filled form in the fixed mode that the server takes.
    void fill(CopyTradeSettingsController *c, const QString &amount = QStringLiteral("100"))
    {
        // The last two calls are toggles, not setters, so the form must have both boxes unticked.
        // It does when new, after resetFollowForm() and after a successful submission; on a form
        // that is already filled, a second call would untick them.
        c->setFixedAmountInput(amount);
        c->selectMarginRate(10);
        c->toggleProfitShareConfirmed();
        c->toggleAgreementsAccepted();
    }
    // The request is dereferenced unchecked, so a submission must have reached the server before
    // this is called.
    QJsonObject lastBody() { return sandbox().lastRequestTo(kSubmit)->json(); }
    sandbox::CopyTradeSandbox &copy() { return sandbox().state<sandbox::CopyTradeSandbox>(); }

    // Set by start() and null before it; the session's locator holds the same object.
    PublicConfigController *config = nullptr;
};

} // namespace

TEST_F(CopyTradeTest, FieldPatternsAndPercentages)
{
    // The pattern judges text that is still being typed, so an empty field, a lone point and a
    // trailing point pass. At most six decimals are taken: 1.123456 passes and 1.1234567 does not.
    // Signs, spaces and digits outside ASCII are refused.
    const std::pair<const char *, bool> amounts[] = {
        {"", true},      {"12", true},     {"1.", true},      {".5", true},       {".", true},
        {"1.123456", true}, {"1.1234567", false}, {"1..2", false}, {"1.2.3", false}, {"a", false},
        {"-1", false},   {" 1", false},    {"\xEF\xBC\x91", false}, // a full-width digit
    };
    for (const auto &[text, ok] : amounts)
        EXPECT_EQ(isFixedAmountText(QString::fromUtf8(text)), ok) << text;
    // This pattern limits the length to three digits and not the value: 101 can be typed, and
    // validatePercentage() is what turns it down later.
    const std::pair<const char *, bool> percents[] = {{"", true}, {"100", true}, {"101", true}, {"1000", false}, {"5.", false}, {"x", false}};
    for (const auto &[text, ok] : percents)
        EXPECT_EQ(isPercentageText(QString::fromUtf8(text)), ok) << text;

    // Parsing looks at the value, not the spelling: spaces around it are dropped and 50.0 counts
    // as 50, while 50.5 gives no result instead of being rounded.
    const std::pair<const char *, std::optional<int>> whole[] = {
        {"50", 50}, {"50.0", 50}, {" 7 ", 7}, {"0", 0}, {"50.5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto &[text, n] : whole)
        EXPECT_EQ(parseWholePercentage(QString::fromUtf8(text)), n) << text;

    // The names match by exact case, and an unknown name gives no value rather than a default
    // market.
    const std::pair<const char *, std::optional<MarketTypeEnum>> markets[] = {
        {"forex", MarketTypeEnum::forex}, {"indices", MarketTypeEnum::indices}, {"Forex", std::nullopt}, {"", std::nullopt}};
    for (const auto &[text, kind] : markets)
        EXPECT_EQ(marketTypeFromText(QString::fromLatin1(text)), kind) << text;
}

TEST_F(CopyTradeTest, EditsThatBreakThePatternAreRefused)
{
    start();
    CopyTradeSettingsController *c = open();
    c->setFixedAmountInput(QStringLiteral("12.5"));
    // One decimal too many, a second point and a letter: each would break the pattern if it were
    // accepted into the text.
    for (const char *bad : {"12.5000001", "12.5.", "12a"}) {
        c->setFixedAmountInput(QString::fromLatin1(bad));
        EXPECT_EQ(c->fixedAmountInput(), QStringLiteral("12.5")) << bad; // kept, not emptied
    }
    c->setPercentageInput(QStringLiteral("42"));
    c->setPercentageInput(QStringLiteral("4200"));
    EXPECT_EQ(c->percentageInput(), QStringLiteral("42"));
    // Each field keeps its own text across a switch of the mode.
    c->selectFollowType(1);
    c->selectFollowType(0);
    EXPECT_EQ(c->fixedAmountInput(), QStringLiteral("12.5"));
}

TEST_F(CopyTradeTest, AmountAgainstTheSelectedCurrencysFunds)
{
    start();
    CopyTradeSettingsController *c = open();
    // USDT available: 10250.75 - 6846.90 margin - 120.05 frozen - 25.50 floating = 3258.30;
    // USD: 3000 - 187.82 + 10 = 2822.18.
    struct Case {
        int coin; // CoinTypeEnum code
        const char *amount;
        bool valid;
    } cases[] = {
        {100, "0", true},         {100, "3258.3", true},    {100, "3258.300001", false},
        {100, "3258.31", false},  {100, "", true},          {100, ".", false},
        {100, "1.", true},        {0, "2822.18", true},     {0, "2822.180001", false},
        {0, "3000", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.amount) + " in " + std::to_string(k.coin));
        // The currency is chosen before the amount is entered, as the same number can be valid in
        // one and too much in the other: 3000 fits the USDT funds of 3258.30 but not the 2822.18
        // in USD.
        c->selectFollowCoinType(k.coin);
        ASSERT_EQ(c->coinTypeCode(), k.coin);
        // Emptied first, so that if the field refused the new text, the amount of the previous
        // case could not be judged in its place. The longest amounts here have six decimals, so
        // they pass the pattern and fail on the funds alone, by one millionth.
        c->setFixedAmountInput(QString());
        c->setFixedAmountInput(QString::fromLatin1(k.amount));
        EXPECT_EQ(c->validateFixedAmount(), k.valid);
        // The flag that the page shows must agree with the returned result for each amount.
        EXPECT_EQ(c->fixedAmountInvalid(), !k.valid);
    }
    // Whatever wallet is chosen, and the cards show the currency's funds.
    c->selectFollowCoinType(0);
    EXPECT_EQ(c->netValueText(), QStringLiteral("$2,822.18"));

    // Zero and an empty field are valid at this stage; a missing percentage is reported at
    // submission instead.
    const std::pair<const char *, bool> percents[] = {{"0", true}, {"100", true}, {"101", false}, {"", true}};
    for (const auto &[text, ok] : percents) {
        c->setPercentageInput(QString::fromLatin1(text));
        EXPECT_EQ(c->validatePercentage(), ok) << text;
    }
}

TEST_F(CopyTradeTest, BodiesOfBothModes)
{
    start();
    // Set before open() so that the default period starts on a known day. 30 days from 17 December
    // are 14 to the month's end and 16 more, which gives 16 January of the next year.
    CopyTradeSettingsController::setTodayForTests([] { return QDate(2026, 12, 17); });
    CopyTradeSettingsController *c = open();
    EXPECT_EQ(c->sharingRateText(), QStringLiteral("5%"));
    EXPECT_EQ(c->periodText(), QStringLiteral("12/17 - 01/16"));
    fill(c);
    runTask(c->submitFollowSettingsTask());
    ASSERT_EQ(copy().submissions.size(), 1) << toasts.texts().join(u'|').toStdString();
    const QJsonObject fixed = lastBody();
    // The number of keys is fixed. Fields that the mode does not use are sent as null and not left
    // out, and isNull() below is true only for a key that is present, since a missing one reads as
    // undefined.
    EXPECT_EQ(fixed.keys().size(), 13);
    EXPECT_TRUE(fixed.value("userType").isNull());
    EXPECT_EQ(fixed.value("targetId").toString(), QStringLiteral("200001"));
    EXPECT_EQ(fixed.value("type").toInt(), 0);
    EXPECT_EQ(fixed.value("amount").toString(), QStringLiteral("100"));
    EXPECT_EQ(fixed.value("marginRate").toInt(), 10);
    EXPECT_TRUE(fixed.value("qtyRate").isNull());
    EXPECT_EQ(fixed.value("coinType").toInt(), 100); // USDT first
    EXPECT_EQ(fixed.value("marketType").toInt(), 0); // forex, the default, is offered
    EXPECT_EQ(fixed.value("sharingRate").toString(), QStringLiteral("5"));
    // Read with toInteger() because milliseconds since 1970 do not fit an int; toInt() would give
    // its default of 0.
    EXPECT_EQ(fixed.value("gmtStart").toInteger(), QDate(2026, 12, 17).startOfDay().toMSecsSinceEpoch());
    EXPECT_EQ(fixed.value("gmtEnd").toInteger(), QDate(2027, 1, 16).startOfDay().toMSecsSinceEpoch());

    // After success: the form is reset and the completion dialog shows.
    EXPECT_TRUE(c->completeDialogVisible());
    EXPECT_EQ(c->fixedAmountInput(), QString());
    EXPECT_FALSE(c->profitShareConfirmed());
    EXPECT_EQ(c->marginRate(), std::nullopt);
    c->closeFollowCompleteDialog();
    EXPECT_FALSE(c->completeDialogVisible());

    // The success above has reset the form, so the boxes are ticked again here. No margin ratio is
    // chosen: this mode does without one and sends null for it.
    c->selectFollowType(1);
    c->setPercentageInput(QStringLiteral("50"));
    c->selectOrderSide(1);
    c->toggleProfitShareConfirmed();
    c->toggleAgreementsAccepted();
    runTask(c->submitFollowSettingsTask());
    const QJsonObject per = lastBody();
    EXPECT_EQ(per.value("type").toInt(), 1);
    EXPECT_EQ(per.value("qtyRate").toInt(), 50);
    EXPECT_TRUE(per.value("amount").isNull());
    EXPECT_TRUE(per.value("marginRate").isNull());
    EXPECT_EQ(per.value("orderSide").toInt(), 1);
}

TEST_F(CopyTradeTest, PeriodsAcrossAYearEndAndADaylightSavingChange)
{
    // The zone is switched before anything works out a date, so that local midnights are Berlin's.
    // The object must live to the end of the test, as later checks still compute local times.
    LocalZone zone("Europe/Berlin");
    start();
    // The default period is 30 calendar days: across the end of summer
    // time (25 October) it still ends on the 9th (720 hours would end on
    // the 8th at 23:00).
    CopyTradeSettingsController::setTodayForTests([] { return QDate(2026, 10, 10); });
    CopyTradeSettingsController *c = open();
    EXPECT_EQ(c->periodText(), QStringLiteral("10/10 - 11/09"));

    struct Case {
        QDate start, end;
        const char *text;
    } cases[] = {
        {QDate(2026, 12, 20), QDate(2027, 1, 10), "12/20 - 01/10"}, // across the year end
        {QDate(2027, 1, 5), QDate(2027, 1, 10), "01/05 - 01/10"},   // wholly in the next year: sent in it
        {QDate(2026, 10, 10), QDate(2026, 10, 10), "10/10 - 10/10"}, // one day, today
        {QDate(2026, 10, 10), QDate(2026, 11, 9), "10/10 - 11/09"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.text);
        c->setPeriod(k.start, k.end);
        // The text leaves out the year, so 01/05 looks alike in 2026 and 2027. The milliseconds
        // compared below are what prove that the right year is sent.
        EXPECT_EQ(c->periodText(), QString::fromLatin1(k.text));
        // Filling again works in each round because the preceding submission succeeded and left
        // both boxes unticked.
        fill(c);
        runTask(c->submitFollowSettingsTask());
        const QJsonObject body = lastBody();
        EXPECT_EQ(body.value("gmtStart").toInteger(), QDateTime(k.start, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch());
        EXPECT_EQ(body.value("gmtEnd").toInteger(), QDateTime(k.end, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch());
        c->closeFollowCompleteDialog();
    }
    // Berlin's midnight of 9 November is 23:00 UTC the day before.
    EXPECT_EQ(lastBody().value("gmtEnd").toInteger(), QDateTime(QDate(2026, 11, 8), QTime(23, 0), Qt::UTC).toMSecsSinceEpoch());
    // An end before the start is refused, and so is a start before today.
    for (const auto &[from, to] : {std::pair{QDate(2026, 11, 2), QDate(2026, 11, 1)},
                                   std::pair{QDate(2026, 3, 1), QDate(2026, 3, 1)},
                                   std::pair{QDate(2026, 10, 9), QDate(2026, 10, 20)}}) {
        // A refused period changes nothing, so the text stays that of the last accepted case.
        // Today is still 10 October here, which makes a start on 9 October one day too early even
        // though its end lies ahead.
        c->setPeriod(from, to);
        EXPECT_EQ(c->periodText(), QStringLiteral("10/10 - 11/09")) << from.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(CopyTradeTest, RefusedSubmissions)
{
    start();
    CopyTradeSettingsController *c = open();
    // Each case starts from a reset form and prepares just enough to reach its own refusal. The
    // cases also fix the order of the checks: 9000 with no box ticked complains about the amount,
    // so the amount comes before the terms, and the margin ratio is reported only once the terms
    // are ticked.
    struct Case {
        const char *name;
        std::function<void(CopyTradeSettingsController *)> prepare;
        const char *message;
    } cases[] = {
        {"no amount", [](auto *k) { k->toggleProfitShareConfirmed(); k->toggleAgreementsAccepted(); }, "Please enter an amount per order"},
        {"above the funds", [](auto *k) { k->setFixedAmountInput("9000"); }, "The amount cannot exceed your available funds"},
        {"no percentage", [](auto *k) { k->selectFollowType(1); }, "Please enter a copy percentage"},
        {"percentage above 100", [](auto *k) { k->selectFollowType(1); k->setPercentageInput("101"); }, "Please enter a valid percentage"},
        {"terms unticked", [](auto *k) { k->setFixedAmountInput("10"); k->selectMarginRate(5); }, "Please confirm the profit share and accept the agreement"},
        {"no margin ratio", [](auto *k) { k->setFixedAmountInput("10"); k->toggleProfitShareConfirmed(); k->toggleAgreementsAccepted(); },
         "Please select a leverage"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // One controller serves all the cases, so both the form and the toasts are emptied;
        // otherwise a message or a tick of the case before could decide the result.
        c->resetFollowForm();
        toasts.clear();
        k.prepare(c);
        runTask(c->submitFollowSettingsTask());
        EXPECT_EQ(sandbox().countTo(kSubmit), 0);
        // Only the first 20 characters are compared. That still separates the two percentage
        // messages, which begin "Please enter a copy " and "Please enter a valid".
        EXPECT_TRUE(toasts.texts().join(u'|').startsWith(QString::fromLatin1(k.message).left(20))) << toasts.texts().join(u'|').toStdString();
        EXPECT_FALSE(c->isSubmitting());
    }
    // The missing margin ratio is found after the silent configuration refresh.
    EXPECT_GE(sandbox().countTo(kMakerInfo), 1);

    // The server's refusal (data false) keeps the form and shows its message.
    c->resetFollowForm();
    toasts.clear();
    copy().submitRefusal = QStringLiteral("Copy trading is paused");
    fill(c);
    runTask(c->submitFollowSettingsTask());
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("Copy trading is paused")});
    EXPECT_FALSE(c->completeDialogVisible());
    EXPECT_EQ(c->fixedAmountInput(), QStringLiteral("100"));
    copy().submitRefusal.clear();

    // A failure of the configuration refresh: the generic message, the form kept.
    toasts.clear();
    // This failure is queued for one request. The form is still filled from the refused
    // submission, so fill() is not called again; its toggles would untick the boxes and the
    // refresh would not be reached.
    sandbox().queueReply(kMakerInfo, sandbox::Reply::empty(500));
    runTask(c->submitFollowSettingsTask());
    EXPECT_TRUE(toasts.texts().contains(QStringLiteral("Operation failed")));
    EXPECT_FALSE(c->isSubmitting());
    // The one request counted is the refused submission from before. A failed refresh therefore
    // stops the process before anything is sent.
    EXPECT_EQ(sandbox().countTo(kSubmit), 1);

    // Two presses: one request.
    sandbox().clearRequests();
    // The answer is held back for 300 ms so that the second press falls while the first submission
    // is still running. An immediate answer would leave the guard against double presses untested.
    sandbox().queueReply(kSubmit, sandbox::Reply::ok(true).after(300));
    c->submitFollowSettings();
    c->submitFollowSettings();
    ASSERT_TRUE(waitUntil([&] { return !c->isSubmitting(); }));
    EXPECT_EQ(sandbox().countTo(kSubmit), 1);
}

TEST_F(CopyTradeTest, ThePilotAgreementIsCheckedAtSubmit)
{
    start(QStringLiteral("demo@quorvi.test"), false);
    CopyTradeSettingsController *c = open();
    EXPECT_FALSE(c->hasAgreedPilotAgreement());
    // The controller asks for the agreement through a signal and ends the submission there;
    // showing the text is left to whoever listens.
    QSignalSpy asked(c, &CopyTradeSettingsController::agreementRequired);
    fill(c);
    runTask(c->submitFollowSettingsTask());
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(sandbox().countTo(kSubmit), 0);

    c->acceptPilotAgreement();
    EXPECT_EQ(users->readUserValue<bool>(UserStoreKey::agreePilot), true);
    // Submitted again without filling: the form survived the request for agreement, and one more
    // toggle of the boxes would make it incomplete.
    runTask(c->submitFollowSettingsTask());
    EXPECT_EQ(sandbox().countTo(kSubmit), 1);
}

TEST_F(CopyTradeTest, OptionsFollowTheConfiguration)
{
    // A maker that offers five kinds, in an order of its own: etf and fund left out.
    sandbox().state<sandbox::PublicConfigSandbox>().makerKinds = {"crypto", "stock", "forex", "spot", "indices"};
    start();
    CopyTradeSettingsController *c = open();
    QList<int> markets;
    // Codes are collected in the order shown, because the list must keep the maker's order and not
    // sort by code.
    for (const QVariant &m : c->marketOptionsView())
        markets << m.toMap().value("value").toInt();
    EXPECT_EQ(markets, (QList<int>{2, 3, 0, 1, 6})); // crypto, stock, forex, spot, indices
    EXPECT_EQ(c->marginRatioOptions(), (QList<int>{1, 5, 10, 20}));
    c->selectMarginRate(10);
    c->selectMarginRate(7); // not offered: ignored
    EXPECT_EQ(c->marginRate(), 10);
    EXPECT_EQ(c->marketTypeCode(), 0); // the default, forex, is offered
    // A margin ratio of 10 is still selected at this point, which is what makes the clearing below
    // visible.
    c->selectMarketType(3);
    EXPECT_EQ(c->marketTypeCode(), 3);
    EXPECT_EQ(c->marginRate(), std::nullopt); // another market clears it
    c->selectMarketType(4); // etf is not offered
    EXPECT_EQ(c->marketTypeCode(), 3);
    // USDT stands first, and the first currency is the one a new form uses: the default body
    // carries code 100.
    EXPECT_EQ(c->followCoinTypeOptions(), (QList<CoinTypeEnum>{CoinTypeEnum::usdt, CoinTypeEnum::usd}));
}

TEST_F(CopyTradeTest, FollowFromTheHeaderAndOnesOwnPage)
{
    start();
    CopyTradeSettingsController *c = open();
    EXPECT_FALSE(c->isFollowed());
    runTask(c->toggleFollowFromHeaderTask());
    EXPECT_TRUE(c->isFollowed());
    sandbox().state<sandbox::PilotSandbox>().followRefusal = QStringLiteral("Not now");
    // The second toggle asks to stop following. With the server refusing it, the state must stay
    // followed rather than change ahead of the answer.
    runTask(c->toggleFollowFromHeaderTask());
    EXPECT_TRUE(c->isFollowed()); // data false is no success
    EXPECT_TRUE(toasts.texts().contains(QStringLiteral("Not now")));
    sandbox().state<sandbox::PilotSandbox>().followRefusal.clear();

    // One's own page: it asks to leave, and a follow sends nothing.
    signInAs(QStringLiteral("pilot@quorvi.test"), false);
    // The user id is read after the second sign-in, so the controller is opened for the very
    // account that is signed in.
    CopyTradeSettingsController *own = registerCopyTradeSettings({{QStringLiteral("userId"), app->userId()}});
    // The spy is attached after the controller has been registered, so the test relies on the
    // request to leave being emitted later, from the event loop, and not during registration.
    QSignalSpy leave(own, &CopyTradeSettingsController::leaveRequested);
    ASSERT_TRUE(leave.wait(1000));
    // The follow requests made by the first account are dropped, so the zero below speaks for this
    // page alone.
    sandbox().clearRequests();
    toasts.clear();
    runTask(own->toggleFollowFromHeaderTask());
    EXPECT_EQ(sandbox().countTo(kFollow), 0);
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("Operation failed")});
}

// Copying a pilot makes one copier more on every screen that counts them (the
// detail's total copiers, its statistics and copiers trend, a period's
// statistics, the copy-trade brief); a second setting of the same pilot none;
// removing the last setting takes the one copier away.
TEST_F(CopyTradeTest, CopyingAPilotCountsOneCopierOnEveryScreen)
{
    start();
    const QString pilot = QStringLiteral("200006"); // one the demo user does not copy
    // Collects the same number from five places as text. If a part of the detail is missing the
    // list comes back empty, and a missing single value becomes an empty text, so either way the
    // comparison fails instead of passing over the gap.
    const auto counts = [&] {
        QStringList out;
        const auto detail = runTask(fetchPilotDetail(apiProvider(), {pilot, {}}));
        if (!detail.data || !detail.data->userStats || !detail.data->statisticsInfo || !detail.data->trendChart
            || !detail.data->trendChart->copiersHistory || detail.data->trendChart->copiersHistory->isEmpty())
            return out;
        // The trend is represented by its last point, the one that has to move when a copier is
        // added.
        const std::optional<Decimal> &lastDay = detail.data->trendChart->copiersHistory->last().value;
        out << detail.data->userStats->totalCopiers.value_or(QString()) << detail.data->statisticsInfo->copiers.value_or(QString())
            << (lastDay ? lastDay->toString() : QString());
        const auto week = runTask(fetchPilotStatData(apiProvider(), {pilot, 7}));
        out << (week.data ? week.data->copiers.value_or(QString()) : QString());
        const auto brief = runTask(fetchPilotBrief(apiProvider(), {pilot}));
        out << (brief.data && brief.data->totalCopiers ? QString::number(*brief.data->totalCopiers) : QString());
        return out;
    };
    // Builds the expected list: for n = 12 it is five times "12", so one comparison checks both
    // the number and that the places agree.
    const auto everywhere = [](int n) { return QStringList(5, QString::number(n)); };
    const QStringList before = counts();
    ASSERT_EQ(before.size(), 5);
    const int n = before.first().toInt();
    // Text that is not a number converts to 0, so this also stops the test when the first place
    // has no usable count.
    ASSERT_GT(n, 0);
    EXPECT_EQ(before, everywhere(n));

    CopyTradeSettingsController *c = open(pilot);
    // The first round adds a copier and the second adds only another setting for the same pilot,
    // so both must show n + 1 and not n + 2.
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        fill(c);
        runTask(c->submitFollowSettingsTask());
        ASSERT_EQ(copy().submissions.size(), i) << toasts.texts().join(u'|').toStdString();
        // The successful submission has reset the form, which is why the next round can fill it
        // again; the dialog is closed as a user would do before going on.
        c->closeFollowCompleteDialog();
        EXPECT_EQ(counts(), everywhere(n + 1));
    }

    // The ids are given by the server, so they are looked up in its stored rows. Rows of other
    // pilots are skipped, as the demo user may copy those as well.
    QStringList settings;
    for (const QList<QJsonObject> &rows : std::as_const(copy().settings))
        for (const QJsonObject &o : rows)
            if (o.value(QStringLiteral("pilotId")).toString() == pilot)
                settings << o.value(QStringLiteral("id")).toString();
    ASSERT_EQ(settings.size(), 2);
    // With two settings stored, removing one leaves the user a copier and the count at n + 1; it
    // falls back to n when the second goes.
    runTask(deleteFollowSettings(apiProvider(), {settings.at(0)}));
    EXPECT_EQ(counts(), everywhere(n + 1));
    runTask(deleteFollowSettings(apiProvider(), {settings.at(1)}));
    EXPECT_EQ(counts(), everywhere(n));
    // A setting already gone changes nothing.
    runTask(deleteFollowSettings(apiProvider(), {settings.at(1)}));
    // Repeating the removal must not subtract again, which would give n - 1.
    EXPECT_EQ(counts(), everywhere(n));
}
