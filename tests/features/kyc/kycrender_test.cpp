// The gate's prompts, the KYC page, the review view and the open-account
// poster rendered at both window sizes in both themes (PNGs under
// <build>/test-output/kyc), and what the rendered views do.
#include "accountgate.h"
#include "accountopening.h"
#include "kycpagecontroller.h"
#include "pagerender.h"
#include "sandboxfixture.h"
#include "stages.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using GW = GetWayOpenAccountStatus;

namespace {

// Feeds made-up review stages to a signed-in user's status controller and checks the views drawn
// from them. The fixture puts one UserStatusController in the locator for each test, setStages()
// applies a record to it, and the scenes are rendered after that, so the stages have to be set
// first. The picture tests render a state and count the files that come out. The last two tests
// keep a single rendered window alive instead and read its item tree after a stage push or a
// button click.
const QString kSubdir = QStringLiteral("kyc");

// Every visible text below the item, in tree order.
void collectTexts(QQuickItem *item, QStringList &out)
{
    // A hidden item ends the walk for its whole subtree, so a text under a closed panel is not
    // reported as shown.
    if (!item || !item->isVisible())
        return;
    // The class check keeps out buttons and other controls that also have a "text" property; the
    // label they draw is found further down as a text item of its own, so it is not listed twice.
    if (item->metaObject()->indexOfProperty("text") >= 0 && item->inherits("QQuickText"))
        out << item->property("text").toString();
    for (QQuickItem *child : item->childItems())
        collectTexts(child, out);
}

QStringList textsOf(QQuickItem *root)
{
    QStringList out;
    collectTexts(root, out);
    return out;
}

QQuickItem *findNamed(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findNamed(child, name))
            return found;
    return nullptr;
}

class KycRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Replaces the opener of web pages with a coroutine that finishes at once, so nothing a
        // view does here opens a real page. TearDown() sets an empty one again, since the opener
        // is set through a free function and not held by the fixture.
        setPlatformWebPageOpener([](const QString &) -> QCoro::Task<> { co_return; });
        signInAs(QStringLiteral("unknown@quorvi.test"), false); // its status reply changes nothing
        status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
    }
    void TearDown() override
    {
        setPlatformWebPageOpener({});
        SandboxTest::TearDown();
    }
    void setStages(std::optional<StageResult> kyc, std::optional<StageResult> account, int openStatus = 0)
    {
        UserStatus record;
        record.openStatus = openStatus;
        record.kyc = std::move(kyc);
        record.account = std::move(account);
        // Goes back to unopened before the record is applied, so a case in a loop does not start
        // from the status that the case before it left behind.
        status->setKycStatus(OpenStatusEnum::unopened);
        // A record that is not applied fails here, before a picture of the wrong state is counted
        // as good. The assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(status->applyUserStatus(record));
    }
    void expectFour(const QStringList &files)
    {
        // Two window sizes times two themes make four files. A smaller count means a render
        // failed, and the renderer's error text says why.
        EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
    }

    UserStatusController *status = nullptr;
    PageRenderer renderer;
};

// The popup needs a window to open in, so the timer starts once the root has one and opens it a
// millisecond later. The root repeats the popup's opened flag because the test can reach the
// root's properties from C++ but not the popup's id.
const QByteArray kPromptScene = R"(
import QtQuick
import Quorvi.Ui
import Quorvi.AccountGate
Rectangle {
    id: root
    property var prompt
    readonly property bool opened: popup.opened
    color: Theme.scaffoldBackground
    AccountPromptPopup { id: popup; parent: root; prompt: root.prompt }
    Timer { running: root.Window.window !== null; interval: 1; onTriggered: popup.open() }
})";

// Both properties are bindings to AccountOpening, so a stage that changes after the render reaches
// the view without the scene being built again.
const QByteArray kReviewScene = R"(
import QtQuick
import Quorvi.Kyc
AccountReviewView { gateState: AccountOpening.gateState; stage: AccountOpening.reviewStage }
)";

} // namespace

TEST_F(KycRender, ThePrompts)
{
    struct Case {
        GW state;
        const char *name;
    } cases[] = {{GW::notBindBank, "prompt-bind"}, {GW::unopen, "prompt-open"},
                 {GW::openFail, "prompt-fail"}, {GW::pending, "prompt-pending"}};
    // Set once for the four cases: the prompt is built from the gate state and the status
    // controller together, so the remark has to be there before accountPromptFor() runs.
    setStages(stage(3, "KYC", "The ID photo is blurred"), std::nullopt);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RenderOptions o;
        o.properties = {{"prompt", accountPromptFor(c.state, *status)->toVariantMap()}};
        // Holds the picture back until the popup reports itself open; the scene opens it late, and
        // an earlier picture could show the bare background.
        o.ready = [](QQuickItem *root) { return root->property("opened").toBool(); };
        expectFour(renderer.renderAllInline(kPromptScene, kSubdir, QLatin1String(c.name), o));
    }
}

TEST_F(KycRender, TheKycPageInEachState)
{
    struct Case {
        const char *name;
        std::optional<StageResult> kyc, account;
    } cases[] = {
        {"kyc-unsubmitted", std::nullopt, std::nullopt},
        {"kyc-in-review", stage(1, "KYC"), stage(0, "FIRST_REVIEW")},
        {"kyc-failed", stage(2, "KYC", "ignored"), std::nullopt},
        {"kyc-account-returned", stage(1, "KYC"), stage(3, "FIRST_REVIEW", "Please upload a recent bank statement")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setStages(c.kyc, c.account);
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        expectFour(renderer.renderAll(QUrl(QStringLiteral("qrc:/Quorvi/Kyc/KycPage.qml")), kSubdir,
                                      QLatin1String(c.name), o));
    }
}

TEST_F(KycRender, TheReviewAndThePoster)
{
    RenderOptions o;
    o.frame = QStringLiteral("AppRouteFrame");
    setStages(stage(1, "KYC"), stage(0, "FIRST_REVIEW"));
    expectFour(renderer.renderAllInline(kReviewScene, kSubdir, QStringLiteral("review-pending"), o));
    setStages(stage(1, "KYC"), stage(3, "FIRST_REVIEW", "Please upload a recent bank statement"));
    expectFour(renderer.renderAllInline(kReviewScene, kSubdir, QStringLiteral("review-failed"), o));
    // The stages are not set again here, so the poster is rendered while the returned account of
    // the picture before it still stands.
    expectFour(renderer.renderAll(QUrl(QStringLiteral("qrc:/Quorvi/Kyc/OpenAccountPosterView.qml")), kSubdir,
                                  QStringLiteral("poster"), o));
}

TEST_F(KycRender, AStagePushMovesTheShownReviewOn)
{
    setStages(stage(1, "KYC"), stage(0, "FIRST_REVIEW"));
    RenderOptions o;
    o.size = {1280, 800};
    ASSERT_FALSE(renderer.renderInline(kReviewScene, o).isNull()) << renderer.errorText().toStdString();
    // This one render stays up for the rest of the test, and the texts below are read again from
    // the same root after each push.
    QQuickItem *root = renderer.rootItem();
    EXPECT_TRUE(textsOf(root).contains("1 / 3"));
    EXPECT_TRUE(textsOf(root).contains("pending"));

    StageStatusPush push;
    push.status = 2;
    push.currentStage = QStringLiteral("SECOND_REVIEW");
    push.currentStageStatus = 0;
    fireEvent(StageStatusEvent{push});
    // Delivers the queued push now, so the texts can be read on the next line without a wait.
    appEventBus().flush();
    EXPECT_TRUE(textsOf(root).contains("2 / 3"));

    // The same push object is sent again, so the stage is still SECOND_REVIEW and just the
    // statuses and the remark differ.
    push.status = 3;
    push.currentStageStatus = 3;
    push.remark = QStringLiteral("Sign page 4");
    fireEvent(StageStatusEvent{push});
    appEventBus().flush();
    const QStringList shown = textsOf(root);
    EXPECT_TRUE(shown.contains("Review Required"));
    EXPECT_TRUE(shown.contains("*Your account application was not approved.  Sign page 4"));
    EXPECT_FALSE(shown.contains("2 / 3"));
}

TEST_F(KycRender, PromptClosesOnItsActionButNotOnATapOutside)
{
    RenderOptions o;
    o.size = {393, 851};
    // The empty item is there to bring up a window; the prompt is not part of the scene and opens
    // over it.
    ASSERT_FALSE(renderer.renderInline("import QtQuick\nItem {}\n", o).isNull()) << renderer.errorText().toStdString();
    int ran = 0;
    AccountPrompt prompt = *accountPromptFor(GW::pending, *status);
    // Replaces the prompt's own action with a counter, so the click can be checked without going
    // to another page.
    prompt.action = [&] { ++ran; };
    showAccountPrompt(prompt); // the real dialog, over the render window
    QQuickWindow *window = renderer.window();
    QObject *popup = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        popup = window->contentItem()->findChild<QObject *>(QStringLiteral("accountPromptPopup"));
        return popup && popup->property("opened").toBool();
    }));

    QMetaObject::invokeMethod(popup, "close"); // sanity: the popup answers
    // The closed popup has to leave the tree before the second one is shown, or the search by name
    // below could find the old one.
    ASSERT_TRUE(waitUntil([&] { return !window->contentItem()->findChild<QObject *>("accountPromptPopup"); }));

    showAccountPrompt(prompt);
    ASSERT_TRUE(waitUntil([&] {
        popup = window->contentItem()->findChild<QObject *>(QStringLiteral("accountPromptPopup"));
        return popup && popup->property("opened").toBool();
    }));
    EXPECT_EQ(popup->property("closePolicy").toInt(), 0); // NoAutoClose: a tap outside leaves it open
    auto *content = popup->property("contentItem").value<QQuickItem *>();
    QQuickItem *button = nullptr;
    const auto buttons = content->findChildren<QQuickItem *>();
    // The button is found by its label, as the tree also holds the popup's other items.
    for (QQuickItem *b : buttons)
        if (b->inherits("QQuickAbstractButton") && b->property("text").toString() == "View Progress")
            button = b;
    ASSERT_TRUE(button);
    // Emits the button's signal directly, without a mouse event. One click has to run the action
    // exactly once and also take the popup away.
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(waitUntil([&] { return !window->contentItem()->findChild<QObject *>("accountPromptPopup"); }));
}
