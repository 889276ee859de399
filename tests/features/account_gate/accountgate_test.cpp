// The account gate: the state it reduces the user status to, the lookup
// tables keyed by it, and what runAccountGate does in each state.
#include "accountgate.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QtGlobal>

using namespace quorvi;
using namespace quorvi::test;
using GW = GetWayOpenAccountStatus;

namespace {

// One review stage as a table row writes it. In the rows below, 4 stands for unsubmitted and 3 for
// returned; a null remark leaves the result's remark as constructed.
struct Stage {
    int status;
    const char *code;
    const char *remark = nullptr;
};

// One row: the inputs that apply() writes into a controller, then the two answers expected from
// it. The name becomes part of the test name, so it must stay unique after punctuation and spaces
// turn into underscores.
struct GateCase {
    const char *name;
    bool opened;     // open status
    bool kycOpened;  // KYC open status
    bool bank;
    bool oldUser;
    std::optional<Stage> kyc;
    std::optional<Stage> account;
    GW expected;
    const char *remark; // accountReviewRemark
};

std::optional<StageResult> stageOf(const std::optional<Stage> &s)
{
    // No stage must stay distinct from a stage with status 0, which the "first review pending" row
    // uses.
    if (!s)
        return std::nullopt;
    StageResult r;
    r.status = s->status;
    r.code = QLatin1String(s->code);
    if (s->remark)
        r.remark = QLatin1String(s->remark);
    return r;
}

// A controller in the given state, as refreshes leave it.
void apply(UserStatusController &c, const GateCase &g)
{
    UserStatus record;
    record.openStatus = g.opened ? 1 : 0;
    record.oldUser = g.oldUser;
    record.kyc = stageOf(g.kyc);
    record.account = stageOf(g.account);
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the test that called it.
    ASSERT_TRUE(c.applyUserStatus(record));
    // The KYC open status and the bank card are set apart from the record; a row with kycOpened
    // false keeps the new controller's own default.
    if (g.kycOpened)
        c.setKycStatus(OpenStatusEnum::opened);
    c.setHasBindBank(g.bank);
}

// Neighbouring rows differ in little, to pin down precedence. A legacy account without a bank card
// is opened while kycOpened is false, but notBindBank once it is true. Returned (3) beats
// unsubmitted (4): KYC 3 with second review 4 gives openFail.
const GateCase kGateCases[] = {
    {"nothing known", false, false, false, false, {}, {}, GW::pending, ""},
    {"opened without a bank card", true, true, false, false, Stage{1, "KYC"}, Stage{1, "SECOND_REVIEW"},
     GW::notBindBank, ""},
    {"opened with a bank card", true, true, true, false, Stage{1, "KYC"}, Stage{1, "SECOND_REVIEW"}, GW::opened, ""},
    {"legacy account, stages unsubmitted", true, false, false, true, Stage{4, "KYC"}, Stage{4, "FIRST_REVIEW"},
     GW::opened, ""},
    {"legacy account opened, no bank card", true, true, false, true, {}, {}, GW::notBindBank, ""},
    {"KYC unsubmitted, no account stage", false, false, false, false, Stage{4, "KYC"}, {}, GW::pending, ""},
    {"KYC passed, first review unsubmitted", false, false, false, false, Stage{1, "KYC"}, Stage{4, "FIRST_REVIEW"},
     GW::unopen, ""},
    {"both unsubmitted, any code", false, false, false, false, Stage{4, "KYC"}, Stage{4, "SECOND_REVIEW"},
     GW::unopen, ""},
    {"KYC returned, second review unsubmitted", false, false, false, false, Stage{3, "KYC", "blurred ID"},
     Stage{4, "SECOND_REVIEW"}, GW::openFail, "blurred ID"},
    {"both returned: the KYC remark wins", false, false, false, false, Stage{3, "KYC", "kyc remark"},
     Stage{3, "FIRST_REVIEW", "account remark"}, GW::openFail, "kyc remark"},
    {"account returned", false, true, false, false, Stage{1, "KYC"}, Stage{3, "FIRST_REVIEW", "old statement"},
     GW::openFail, "old statement"},
    {"returned without a remark", false, false, false, false, Stage{3, "KYC"}, {}, GW::openFail, ""},
    {"rejected is neither 3 nor 4", false, true, false, false, Stage{1, "KYC"}, Stage{2, "FIRST_REVIEW", "no"},
     GW::pending, ""},
    {"first review pending", false, true, false, false, Stage{1, "KYC"}, Stage{0, "FIRST_REVIEW"}, GW::pending, ""},
};

class AccountGateTable : public ::testing::TestWithParam<GateCase> {};

} // namespace

TEST_P(AccountGateTable, StateAndRemark)
{
    const GateCase &g = GetParam();
    UserStatusController c;
    apply(c, g);
    // Comparing names instead of enum values lets a failure print the state in words.
    EXPECT_EQ(enumName(accountGateState(c)), enumName(g.expected));
    // The remark is checked in every row, so text on a stage that was not returned must not leak
    // out: status 2 with "no" expects an empty remark.
    EXPECT_EQ(accountReviewRemark(c), QLatin1String(g.remark));
    EXPECT_EQ(isLegacyAccount(c), g.oldUser);
}

// GoogleTest accepts only letters, digits and underscores here, so "both returned: the KYC remark
// wins" becomes "both_returned__the_KYC_remark_wins".
INSTANTIATE_TEST_SUITE_P(States, AccountGateTable, ::testing::ValuesIn(kGateCases),
                         [](const ::testing::TestParamInfo<GateCase> &info) {
                             std::string n = info.param.name;
                             // The cast matters because std::isalnum is undefined for negative
                             // char values.
                             for (char &ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(AccountGate, PickTakesTheStateThenDefThenNothing)
{
    UserStatusController c; // nothing known: pending
    // Both keys are present, so this shows that the exact state wins over def; the next two maps
    // lack pending, and the last lacks def too.
    const std::map<GW, QString> withState{{GW::pending, "review"}, {GW::def, "fallback"}};
    const std::map<GW, QString> withDef{{GW::opened, "desk"}, {GW::def, "fallback"}};
    const std::map<GW, QString> neither{{GW::opened, "desk"}, {GW::unopen, "poster"}};
    EXPECT_EQ(pickByAccountGate(c, withState), "review");
    EXPECT_EQ(pickByAccountGate(c, withDef), "fallback");
    EXPECT_EQ(pickByAccountGate(c, neither), std::nullopt);
}

namespace {

// Replaces the prompt presenter and the web page opener with recorders, so a test can read what
// the gate showed and opened.
class AccountGateRun : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setAccountPromptPresenter([this](const AccountPrompt &p) { prompts.push_back(p); });
        // The body never suspends, so the URL is recorded before the opener hands back its task.
        setPlatformWebPageOpener([this](const QString &url) -> QCoro::Task<> {
            opened << url;
            co_return;
        });
    }
    void TearDown() override
    {
        // The hooks capture this fixture and the page callbacks capture a test's locals by
        // reference; both must be cleared before those objects go.
        setAccountPromptPresenter({});
        setPlatformWebPageOpener({});
        accountGatePages() = {};
        SandboxTest::TearDown();
    }
    UserStatusController *signedInAs(const QString &email)
    {
        signInAs(email, false);
        // A test may sign in several times; the public configuration is loaded only the first
        // time.
        if (!locator().isRegistered<PublicConfigController>())
            runTask(locator().put(new PublicConfigController)->loadPublicConfig());
        status = locator().put(new UserStatusController, sessionPermanent());
        // The start hook's refreshes run on; this one is the newest, so it wins.
        runTask(status->refreshUserStatus(true));
        return status;
    }

    // Prompts in the order shown. Each keeps its action, which a test calls to play the button
    // press.
    std::vector<AccountPrompt> prompts;
    QStringList opened;
    UserStatusController *status = nullptr;
};

const QString kStatusPath = sandbox::appPath(QStringLiteral("/app-api/v1/public/get-user-status"));

// What one demo account should lead to. The texts are null for the opened row, which shows no
// prompt, so they may be read only after that state is ruled out.
struct PromptCase {
    const char *email;
    GW state;
    const char *message;
    const char *headline;
    const char *awardText;
    const char *actionLabel;
    bool error;
};

} // namespace

TEST_F(AccountGateRun, EachStateRunsTheActionOrShowsItsPrompt)
{
    const PromptCase cases[] = {
        {"demo@quorvi.test", GW::opened, nullptr, nullptr, nullptr, nullptr, false},
        {"nobank@quorvi.test", GW::notBindBank, "*Bind a bank card to deposit and withdraw funds", "Bind Bank Card",
         "", "Bind Bank Card", false},
        {"unopen@quorvi.test", GW::unopen, "*Open a trading account to start trading", "Open Account",
         "10000 USDT reward after opening your account", "Open Account", false},
        {"returned@quorvi.test", GW::openFail,
         "*Your account application was not approved.  Please upload a bank statement from the last three months", "",
         "", "", true},
        {"pending@quorvi.test", GW::pending, "*Your account application is under review", "", "", "View Progress",
         false},
        {"unknown@quorvi.test", GW::pending, "*Your account application is under review", "", "", "View Progress",
         false},
    };
    for (const PromptCase &pc : cases) {
        SCOPED_TRACE(pc.email);
        // Each account needs a controller of its own, or the previous row's status could carry
        // over.
        locator().remove<UserStatusController>({}, true);
        prompts.clear();
        signedInAs(QLatin1String(pc.email));
        ASSERT_EQ(enumName(accountGateState(*status)), enumName(pc.state));

        int ran = 0;
        runAccountGate(*status, [&] { ++ran; });
        // Leaving here also keeps the null texts of this row from being read below.
        if (pc.state == GW::opened) {
            EXPECT_EQ(ran, 1);
            EXPECT_TRUE(prompts.empty());
            continue;
        }
        EXPECT_EQ(ran, 0);
        ASSERT_EQ(prompts.size(), 1u);
        const AccountPrompt &p = prompts.front();
        EXPECT_EQ(p.message, QLatin1String(pc.message));
        EXPECT_EQ(p.headline, QLatin1String(pc.headline));
        EXPECT_EQ(p.awardText, QLatin1String(pc.awardText));
        EXPECT_EQ(p.actionLabel, QLatin1String(pc.actionLabel));
        EXPECT_EQ(p.errorMessage, pc.error);
        // A prompt has an action exactly when it has a button label; the openFail row has neither.
        EXPECT_EQ(bool(p.action), pc.actionLabel[0] != '\0');
    }
}

TEST_F(AccountGateRun, OpenPromptOpensTheFormThenRefreshesTheStatus)
{
    signedInAs(QStringLiteral("unopen@quorvi.test"));
    runAccountGate(*status, [] { FAIL() << "the account is not opened"; });
    ASSERT_EQ(prompts.size(), 1u);

    // The user fills in the form; when it closes, the next status is read.
    sandbox::DemoUser *user = sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("unopen@quorvi.test"));
    // Changes the server's side only: the controller still says unopen until it refreshes. KYC at
    // 0 with the second review at 4 then reduces to pending.
    user->kycStage = QJsonObject{{"status", 0}, {"code", "KYC"}};
    user->accountStage = QJsonObject{{"status", 4}, {"code", "SECOND_REVIEW"}};
    // Signing in has already read the status, so only a rise above this count proves a new
    // refresh.
    const int before = sandbox().countTo(kStatusPath);
    prompts.front().action();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kStatusPath) > before; }));
    EXPECT_EQ(opened, QStringList{sandbox().url(QStringLiteral("/pages/open-account")).toString()});
    // The request is counted before its reply has been applied, hence a second wait for the new
    // stage.
    ASSERT_TRUE(waitUntil([&] { return status->kycStageResult()->status == 0; }));
    EXPECT_EQ(enumName(accountGateState(*status)), "pending");
}

TEST_F(AccountGateRun, BindAndPendingPromptsOpenTheirAreasPages)
{
    int bank = 0, desk = 0;
    signedInAs(QStringLiteral("nobank@quorvi.test"));
    // An empty action will do, since the gate does not run it in the notBindBank state.
    runAccountGate(*status, {});
    ASSERT_EQ(prompts.size(), 1u);
    prompts.front().action(); // no page registered yet: only the prompt closes
    accountGatePages().openBankCardBinding = [&] { ++bank; };
    accountGatePages().openTradingAccountDesk = [&] { ++desk; };
    // The same prompt now reaches the page, so its action looks up the callback when pressed, not
    // when the prompt was built.
    prompts.front().action();
    EXPECT_EQ(bank, 1);

    // The state is passed in, so the pending prompt can be had although this user is at
    // notBindBank.
    AccountPrompt pending = *accountPromptFor(GW::pending, *status);
    pending.action();
    EXPECT_EQ(desk, 1);
    // Neither has a prompt: opened runs the caller's action instead, and def serves as the
    // fallback key in lookups.
    EXPECT_FALSE(accountPromptFor(GW::opened, *status));
    EXPECT_FALSE(accountPromptFor(GW::def, *status));
}
