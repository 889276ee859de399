// The developer mode against the sandbox: the access-code unlock as a
// table (the stored flag and whether the debug page opens), the unlocked
// mode after a restart, the five taps on the compact settings title with
// the real dialog, the environment switch, the request log (its lines, no
// token or password, at most 500), the WebSocket tab's rows and its five
// test buttons against the sandbox's socket, and renders of the three tabs.
#include "../features/auth/authtesting.h"
#include "appnavigator.h"
#include "authapi.h"
#include "buildsettings.h"
#include "debugsettingscontroller.h"
#include "developergatetaps.h"
#include "developermode.h"
#include "endpoints.h"
#include "keyvaluestore.h"
#include "networkmonitor.h"
#include "pagerender.h"
#include "requestlog.h"
#include "sessionrecords.h"
#include "sessionservices.h"
#include "websocketservice.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// All lowercase and without blanks, so the table's padded, upper-case and one-letter-short
// variants ("lighthouse") each differ from it in a single respect.
const QString kCode = QStringLiteral("lighthouses");
const QString kDebugPage = QStringLiteral("DebugPage");
const QString kSubdir = QStringLiteral("account");

// A connectivity the test sets, announced or not (a platform that changed
// without telling).
class TestNetwork : public NetworkMonitor {
public:
    QList<ConnectivityKind> kinds{ConnectivityKind::wifi};
    QList<ConnectivityKind> current() const override { return kinds; }
    // The kinds are stored before the signal goes out, so a slot that calls current() already gets
    // the new list. With announce false nothing is emitted: a listener keeps its old view, and the
    // change shows only to code that asks current() again.
    void set(const QList<ConnectivityKind> &k, bool announce = true)
    {
        kinds = k;
        if (announce)
            Q_EMIT connectivityChanged(k);
    }
};

class DeveloperModeTest : public AuthTest {
protected:
    // Runs the base set-up first, because the controller comes out of the locator. Each test then
    // begins locked, with kCode configured, a fresh network on WiFi and the navigator on "/home",
    // so debugPageOpen() starts out false.
    void SetUp() override
    {
        AuthTest::SetUp();
        debug = locator().find<DebugSettingsController>();
        ASSERT_TRUE(debug);
        debug->setDeveloperAccessCodeForTests(kCode);
        debug->setDeveloperModeUnlocked(false);
        network = std::make_shared<TestNetwork>();
        AppNavigator::instance()->replaceAll(QStringLiteral("/home"));
    }
    // The logger is switched off and its lines dropped before the base tear-down, while the
    // controller found in SetUp is still in use.
    void TearDown() override
    {
        debug->setShowLogger(false);
        debug->clearDebugLogs();
        AuthTest::TearDown();
    }

    KeyValueStore *store() const { return locator().find<KeyValueStore>(); }
    // An empty optional means the key was never written, which is different from a stored false;
    // the table test depends on telling the two apart.
    std::optional<bool> storedUnlock() const { return store()->readBool(QStringLiteral("debug.isLogin")); }
    static bool debugPageOpen() { return AppNavigator::instance()->currentRoute() == kDebugPage; }

    // The service as sign-in registers it, with the test's network rows and
    // tickets straight from the sandbox.
    WebSocketService *startSocket()
    {
        // The service shares the test's network object, so a later network->set() reaches a
        // service that is already running. The signed-in answer is fixed to true and does not
        // follow the session.
        WebSocketService::Environment env;
        env.network = network;
        env.isSignedIn = [] { return true; };
        env.observeAppLifecycle = false;
        env.readyWait = std::chrono::hours(1);
        sandbox::Sandbox *server = &sandbox();
        // Captures the sandbox as a plain pointer rather than the fixture, so the sandbox has to
        // outlive the service. The ticket is issued for user 100001, the demo user's id.
        env.ticketSource = [server]() -> QCoro::Task<QString> {
            co_return server->sockets().issueTicket(QStringLiteral("100001"));
        };
        // The member is a plain pointer kept for the checks; it is good only while the service
        // stays registered, so nothing may use it after the service is removed from the locator.
        socket = locator().put(new WebSocketService(env), sessionPermanent());
        return socket;
    }
    // Both ends have to agree: the service says it is connected and the sandbox counts exactly one
    // client. Waiting for one side alone could let a test send or drop something before the other
    // side knows the link.
    bool waitConnected(int realMs = 5000)
    {
        return waitUntil([&] { return socket->connected() && sandbox().sockets().clientCount() == 1; }, realMs);
    }

    DebugSettingsController *debug = nullptr;
    std::shared_ptr<TestNetwork> network;
    WebSocketService *socket = nullptr;
};

// The request the dialog would make, finished with an entry or cancelled;
// a true result opens the page as the gate's opener does.
bool unlockWith(const std::optional<QString> &entered)
{
    // The request lives on the stack and no event loop runs here, so the result must be emitted
    // from inside confirm() or cancel(). If nothing were emitted, the function would return false.
    DeveloperUnlockRequest request;
    bool unlocked = false;
    // The request is also the context object, so the connection ends with it and the captured
    // reference to the local result cannot be used after the function returns.
    QObject::connect(&request, &DeveloperUnlockRequest::finished, &request, [&](bool ok) {
        unlocked = ok;
        if (ok)
            openDebugPage();
    });
    // An absent entry stands for the cancel button, while an empty string is still a confirmation
    // with nothing typed; the table uses both.
    if (entered)
        request.confirm(*entered);
    else
        request.cancel();
    // This call comes after the result on purpose: a second finished(false) would turn an accepted
    // unlock back to false, and the rows that expect true would fail.
    request.cancel(); // once only
    return unlocked;
}

} // namespace

TEST_F(DeveloperModeTest, TheUnlockAsATable)
{
    struct Row {
        const char *what;
        QString configured;
        std::optional<bool> storedBefore;
        std::optional<QString> entered; // none: "取消"
        bool unlocked;
    };
    // The comparison is exact, with no trimming, case folding or prefix match. The last two rows
    // cover an empty setting: an empty entry equals it as text and must still be refused, also
    // when true was stored before.
    const QList<Row> rows{
        {"the code", kCode, std::nullopt, kCode, true},
        {"a wrong code", kCode, std::nullopt, QStringLiteral("lighthouse"), false},
        {"a leading blank", kCode, std::nullopt, QStringLiteral(" ") + kCode, false},
        {"a trailing blank", kCode, std::nullopt, kCode + QStringLiteral(" "), false},
        {"another case", kCode, std::nullopt, kCode.toUpper(), false},
        {"cancelled", kCode, std::nullopt, std::nullopt, false},
        {"an empty setting, an empty entry", QString(), std::nullopt, QString(), false},
        {"an empty setting, a stored true", QString(), true, QString(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // A row that unlocks leaves the debug page on top, so without this return the following
        // row would find the page open whatever its own result.
        AppNavigator::instance()->replaceAll(QStringLiteral("/home"));
        debug->setDeveloperAccessCodeForTests(row.configured);
        // Clears what the previous row stored, so the flag read after the attempt comes from this
        // row.
        store()->remove(QStringLiteral("debug.isLogin"));
        if (row.storedBefore) {
            // Goes through the controller's setter, not the store, so the check below covers the
            // running controller too. For the one row with a stored value this gives true &&
            // !true, so the mode must read locked.
            debug->setDeveloperModeUnlocked(*row.storedBefore);
            // A build without a code is never unlocked, whatever was stored.
            EXPECT_EQ(debug->developerModeUnlocked(), *row.storedBefore && !row.configured.isEmpty());
        }
        EXPECT_EQ(unlockWith(row.entered), row.unlocked);
        // Compared as an optional, so a key that was never written fails against false. In the
        // last row the earlier true has to be replaced by false.
        EXPECT_EQ(storedUnlock(), std::optional<bool>(row.unlocked)); // stored also when false
        EXPECT_EQ(debug->developerModeUnlocked(), row.unlocked);
        EXPECT_EQ(debugPageOpen(), row.unlocked);
        // The plain predicate must give the same verdict as the whole request, including for an
        // absent entry, which it takes as a refusal.
        EXPECT_EQ(acceptsDeveloperCode(row.configured, row.entered), row.unlocked);
    }
}

TEST_F(DeveloperModeTest, AnEmptyBuildSettingRefusesEveryEntryAndNeverOpensThePage)
{
    debug->setDeveloperAccessCodeForTests(QString());
    // Written straight to the store, past the controller, so that the new controller below meets a
    // stored true it did not set itself.
    store()->setValue(QStringLiteral("debug.isLogin"), true); // left by an earlier build
    // A second controller outside the locator plays the next start of the program. Its code is set
    // before onInit() runs, so the stored flag is judged against an empty setting.
    DebugSettingsController restarted(nullptr);
    restarted.setDeveloperAccessCodeForTests(QString());
    restarted.onInit();
    EXPECT_FALSE(restarted.developerModeUnlocked());
    EXPECT_FALSE(restarted.developerModeAvailable());
    // Three entries: one equal to the empty setting, one blank, and the code that other tests
    // configure. None may match, and finishing the unlock with any of them must return false.
    for (const QString &entry : {QString(), QStringLiteral(" "), kCode}) {
        EXPECT_FALSE(acceptsDeveloperCode(QString(), entry));
        EXPECT_FALSE(finishDeveloperUnlock(restarted, entry));
    }
    // By the end of the refused attempts the true written above has become false, so a later start
    // with a code configured would not find itself unlocked.
    EXPECT_EQ(store()->readBool(QStringLiteral("debug.isLogin")), false);
    openDeveloperMode(nullptr); // no window to ask in: nothing opens
    EXPECT_FALSE(debugPageOpen());
    debug->setDeveloperAccessCodeForTests(kCode);
}

TEST_F(DeveloperModeTest, UnlockedTheGateOpensThePageAtOnceAlsoAfterARestart)
{
    // unlockWith() opens the page itself, which is why the test goes back to "/home" next;
    // otherwise the last page check would pass without the gate doing anything.
    ASSERT_TRUE(unlockWith(kCode));
    AppNavigator::instance()->replaceAll(QStringLiteral("/home"));
    // The next start reads the stored flag.
    DebugSettingsController restarted(nullptr);
    // The code has to be configured again for the new controller, since a stored true does not
    // unlock a controller without one.
    restarted.setDeveloperAccessCodeForTests(kCode);
    restarted.onInit();
    EXPECT_TRUE(restarted.developerModeUnlocked());
    // No dialog: the opener opens the page without a window to ask in.
    openDeveloperMode(nullptr);
    EXPECT_TRUE(debugPageOpen());
    // The entered text is kept nowhere: the store holds the result only.
    for (const QString &key : store()->keys())
        EXPECT_NE(store()->value(key)->toVariant().toString(), kCode) << key.toStdString();
}

// Five taps on the compact settings title ask for the code in the window;
// the configured code opens the page, a wrong one stores false.
TEST_F(DeveloperModeTest, FiveTapsOnTheCompactSettingsTitleAskForTheCode)
{
    signInAs(QStringLiteral("demo@quorvi.test"));
    const sandbox::DemoUser *user = sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("demo@quorvi.test"));
    ASSERT_TRUE(user);
    // The login info is taken from the sandbox's own user record and saved directly, so the
    // settings page has a stored user to show without another request.
    users->saveLoginInfo(LoginInfo::fromJson(user->loginInfoJson()));
    PageRenderer renderer;
    RenderOptions o;
    o.frame = QStringLiteral("AppRouteFrame");
    // A phone-sized window, since the gate under test sits on the compact form of the title.
    o.size = {393, 851};
    o.settleMs = 120;
    const QStringList themes = renderThemes();
    int pass = 0;
    // The wrong entry has to come first. Once the right code is stored the mode is unlocked and
    // the gate opens the page without a dialog, so a second pass would find no dialog to fill in.
    // This order also shows that a refusal does not block a later attempt.
    for (const QString &entry : {QStringLiteral("wrong"), kCode}) {
        SCOPED_TRACE(entry.toStdString());
        // Spreads the themes over the passes: with two themes the wrong entry is drawn in the
        // first and the right one in the second; with one theme the remainder is 0 both times.
        const QString theme = themes.at(pass++ % themes.size());
        o.themeMode = theme;
        AppNavigator::instance()->replaceAll(QStringLiteral("/home"));
        ASSERT_FALSE(renderer.render(QUrl(QStringLiteral("qrc:/Quorvi/Account/settings/SettingsPage.qml")), o).isNull())
            << renderer.errorText().toStdString();
        QQuickItem *gate = findItem(renderer.rootItem(), QStringLiteral("settingsTitleGate"));
        ASSERT_TRUE(gate);
        auto *taps = gate->findChild<DeveloperGateTaps *>();
        ASSERT_TRUE(taps);
        // Calls the tap counter directly instead of sending mouse events, and takes the number
        // from the class, so the loop follows if that number changes.
        for (int i = 0; i < DeveloperGateTaps::kTapsToOpen; ++i)
            taps->tap();
        // Searched from the window's content item, not from the gate, because that is where the
        // dialog hangs; the check at the end of the pass looks in the same place.
        auto *dialog = renderer.window()->contentItem()->findChild<QObject *>(QStringLiteral("developerUnlockDialog"));
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }, 3000));
        auto *field = dialog->findChild<QObject *>(QStringLiteral("developerCodeField"));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->property("echoMode").toInt(), 2); // TextInput.Password
        EXPECT_EQ(field->property("placeholderText").toString(), QStringLiteral("密码"));
        field->setProperty("text", entry);
        // A condition that never holds makes this a plain 300 ms wait, so its false result is
        // ignored.
        waitUntil([] { return false; }, 300); // the popup's enter transition
        renderer.window()->grabWindow().save(
            QDir(outputDir(kSubdir)).filePath(QStringLiteral("developer-unlock-phone-%1.png").arg(theme)));
        auto *ok = dialog->findChild<QObject *>(QStringLiteral("developerCodeConfirm"));
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->property("text").toString(), QStringLiteral("确定"));
        // Emits the button's signal by name; the assertion stops the test if the object has no
        // such signal. The handler runs within the call, so the stored flag and the route are
        // checked without waiting.
        ASSERT_TRUE(QMetaObject::invokeMethod(ok, "clicked"));
        const bool right = entry == kCode;
        EXPECT_EQ(storedUnlock(), std::optional<bool>(right));
        EXPECT_EQ(debugPageOpen(), right);
        // Objects given to deleteLater() go away only when their deferred-delete event is handled.
        // Delivering those events here makes the closed dialog really gone before the search
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(renderer.window()->contentItem()->findChild<QObject *>(QStringLiteral("developerUnlockDialog")));
    }
}

TEST_F(DeveloperModeTest, TheSwitchSignsOutAndTheNextRequestsReachTheDevelopmentHost)
{
    signInAs(QStringLiteral("demo@quorvi.test"));
    // The development host is the sandbox's program on 9999 (scripts/demo).
    sandbox::Sandbox development;
    // The port is fixed, so starting can fail when another program holds it. The result is kept
    // instead of asserted, and the part that sends a request is skipped in that case.
    const bool devListening = development.start(kDevelopmentPort);
    debug->applyApiEnvironment(true);
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_EQ(store()->readBool(QStringLiteral("debug.openDevApi")), true);
    const QString dev = QStringLiteral("http://%1:%2").arg(QString::fromLatin1(build::developmentHost)).arg(kDevelopmentPort);
    EXPECT_EQ(appApiBaseUrl().toString(), dev + QStringLiteral("/quorvi-bff-app"));
    EXPECT_EQ(authApiBaseUrl().toString(), dev + QStringLiteral("/quorvi-auth"));
    if (!devListening) {
        // Port 9999 is taken here (a demo runs); the endpoints are checked above.
        std::cout << "[ note ] port " << kDevelopmentPort << " taken: no request sent to the development host\n";
    } else {
        PasswordLoginForm form;
        form.username = QStringLiteral("demo@quorvi.test");
        form.password = QString::fromLatin1(sandbox::kDemoPassword);
        const QString tokenPath = sandbox::authPath(QStringLiteral("/oauth2/token"));
        // Counted beforehand because signing in may already have asked this sandbox for a token.
        // The development sandbox is new, so there the plain count of 1 is enough.
        const qsizetype before = sandbox().requestsTo(tokenPath).size();
        const ApiResponse<OAuthToken> token = runTask(requestPasswordToken(apiProvider(), form));
        EXPECT_TRUE(token.data.has_value());
        EXPECT_EQ(sandbox().requestsTo(tokenPath).size(), before); // not the test's sandbox
        EXPECT_EQ(development.requestsTo(tokenPath).size(), 1);
    }
    // The switch moved the base addresses that the clients use. They are pointed back at the
    // sandbox on both paths, so what runs afterwards does not go to the development host.
    pointClientsAtSandbox();
}

TEST_F(DeveloperModeTest, TheRequestLogHasOneLinePerRequestNoSecretsAndAtMost500)
{
    // Emptied before logging is switched on, so the exact count of two lines below covers just the
    // two requests made here.
    debug->clearDebugLogs();
    debug->setShowLogger(true);
    PasswordLoginForm form;
    form.username = QStringLiteral("demo@quorvi.test");
    form.password = QString::fromLatin1(sandbox::kDemoPassword);
    const ApiResponse<OAuthToken> token = runTask(requestPasswordToken(apiProvider(), form));
    ASSERT_TRUE(token.data.has_value());
    // With the token saved, the login-info request has a session to go out with, which gives the
    // secret checks below a real token to look for.
    users->saveToken(*token.data);
    runTask(fetchLoginInfo(apiProvider()));
    const QStringList lines = debug->logLines();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("POST /quorvi-auth/"))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral(" 200 "))) << lines.at(0).toStdString();
    // Takes the first five words: method, path, status, "code" and its value. The duration after
    // them changes from run to run, so only its " ms" ending is checked.
    EXPECT_EQ(lines.at(1).section(QLatin1Char(' '), 0, 4),
              QStringLiteral("POST /quorvi-bff-app/app-api/v1/public/login-info 200 code 0"));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" ms"))) << lines.at(1).toStdString();
    // The password, the access token and the header word are looked for in both lines. The
    // question mark stands for a whole query string, which keeps parameters out whatever they
    // hold.
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(token.data->access_token)) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromLatin1(sandbox::kDemoPassword))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1Char('?'))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("Bearer"))) << line.toStdString();
    }

    // The list keeps the last 500.
    for (int i = 0; i < 510; ++i)
        runTask(fetchLoginInfo(apiProvider()));
    EXPECT_EQ(debug->logLines().size(), DebugSettingsController::kMaxLogLines);
    EXPECT_TRUE(debug->logLines().last().contains(QStringLiteral("/login-info 200 code 0 ")));

    // Off: no more lines; clearDebugLogs empties the list.
    debug->setShowLogger(false);
    runTask(fetchLoginInfo(apiProvider()));
    EXPECT_EQ(debug->logLines().size(), DebugSettingsController::kMaxLogLines);
    debug->clearDebugLogs();
    EXPECT_TRUE(debug->logLines().isEmpty());
}

TEST_F(DeveloperModeTest, TheNetworkKindsHaveTheirLabels)
{
    EXPECT_EQ(networkKindsText({ConnectivityKind::wifi}, true), QStringLiteral("WiFi"));
    EXPECT_EQ(networkKindsText({ConnectivityKind::wifi, ConnectivityKind::vpn}, true), QStringLiteral("WiFi, VPN"));
    EXPECT_EQ(networkKindsText({ConnectivityKind::ethernet, ConnectivityKind::mobile, ConnectivityKind::bluetooth,
                                ConnectivityKind::other},
                               true),
              QStringLiteral("以太网, 移动数据, 蓝牙, 其他"));
    // The second argument says whether there is a connection. This kind has an empty label, so
    // with the flag true there is nothing to list and the text falls back to "未知"; with the flag
    // false the text is "无网络" whatever the kinds are, even for WiFi.
    EXPECT_EQ(networkKindsText({ConnectivityKind::none}, true), QStringLiteral("未知"));
    EXPECT_EQ(networkKindsText({ConnectivityKind::none}, false), QStringLiteral("无网络"));
    EXPECT_EQ(networkKindsText({ConnectivityKind::wifi}, false), QStringLiteral("无网络"));
    EXPECT_EQ(networkKindLabel(ConnectivityKind::none), QString());
}

TEST_F(DeveloperModeTest, WithoutASocketServiceTheRowsSayNotLoggedIn)
{
    // A precondition: the page controller is built on the stack and finds the service by itself,
    // so a service left registered would make this a different test.
    ASSERT_FALSE(locator().isRegistered<WebSocketService>());
    DebugPageController page;
    EXPECT_FALSE(page.hasSocket());
    EXPECT_EQ(page.heartbeatAge().value(QStringLiteral("value")).toString(), QStringLiteral("N/A (not logged in)"));
    // Both commands must still tell the user something when there is no service to act on: two
    // calls, two notifications.
    QSignalSpy notes(&page, &DebugPageController::notification);
    page.sendHeartbeat();
    page.resetHeartbeat();
    EXPECT_EQ(notes.count(), 2);
}

TEST_F(DeveloperModeTest, TheHeartbeatAgeTurnsRedAfter30Seconds)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    // At fifty times the speed the 30 seconds pass in about 0.6 real seconds, well within the 5
    // second wait. It is set before the service starts and lasts to the end of the test.
    ClockSpeed fast(50);
    debug->setDeveloperModeUnlocked(true);
    startSocket();
    ASSERT_TRUE(waitConnected());
    DebugPageController page;
    EXPECT_TRUE(page.hasSocket());
    EXPECT_EQ(page.heartbeatAge().value(QStringLiteral("tone")).toString(), QStringLiteral("good"));
    EXPECT_EQ(page.heartbeatAge().value(QStringLiteral("label")).toString(), QStringLiteral("距上次心跳"));
    // The link stays open and only the replies stop, so the age grows while the service still
    // counts as connected.
    sandbox().sockets().setHeartbeatReplies(false);
    ASSERT_TRUE(waitUntil([&] { return page.heartbeatAge().value(QStringLiteral("tone")).toString() == QStringLiteral("bad"); }, 5000));
    const QString value = page.heartbeatAge().value(QStringLiteral("value")).toString();
    // The first word of a value like "31 秒" is the number. Red begins after 30, so 31 is the
    // smallest value possible here; a slower poll may read a higher one.
    EXPECT_GE(value.section(QLatin1Char(' '), 0, 0).toInt(), 31) << value.toStdString();
    EXPECT_TRUE(value.endsWith(QStringLiteral(" 秒")));
    // "重置心跳时间" makes it green again.
    QSignalSpy notes(&page, &DebugPageController::notification);
    page.resetHeartbeat();
    EXPECT_EQ(page.heartbeatAge().value(QStringLiteral("tone")).toString(), QStringLiteral("good"));
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.at(0).at(1).toString(), QStringLiteral("已重置心跳时间"));
    // The sent count runs ahead of the replies: the lost count.
    EXPECT_TRUE(waitUntil([&] { return page.lostCount() >= 1; }, 5000));
}

TEST_F(DeveloperModeTest, TheTestButtonsDriveTheSandboxSocket)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    debug->setDeveloperModeUnlocked(true);
    startSocket();
    ASSERT_TRUE(waitConnected());
    DebugPageController page;
    QSignalSpy notes(&page, &DebugPageController::notification);
    // The second argument of the signal is the message and the first its title. With no
    // notification yet this gives an empty string, so a comparison fails instead of reading past
    // the list.
    const auto lastNote = [&] { return notes.isEmpty() ? QString() : notes.last().at(1).toString(); };
    EXPECT_EQ(page.channelText(), QStringLiteral("存在"));
    EXPECT_EQ(page.networkText(), QStringLiteral("WiFi"));

    // 发送心跳: one keep message.
    const int keeps = sandbox().sockets().keepCount();
    page.sendHeartbeat();
    EXPECT_TRUE(waitUntil([&] { return sandbox().sockets().keepCount() == keeps + 1; }, 3000));
    EXPECT_EQ(lastNote(), QStringLiteral("已发送心跳消息"));

    // 检查网络并重连, connected: nothing to do.
    runTask(page.checkNetworkNow());
    EXPECT_EQ(lastNote(), QStringLiteral("网络正常，WebSocket 已连接"));

    // 手动重连: a new link.
    const int upgrades = sandbox().sockets().upgradesAccepted();
    runTask(page.reconnectAndNotify());
    EXPECT_EQ(lastNote(), QStringLiteral("已触发手动重连"));
    // The old link can still read as connected right after the call, so the flag alone proves
    // nothing; the sandbox must also have accepted one more upgrade.
    EXPECT_TRUE(waitUntil([&] { return sandbox().sockets().upgradesAccepted() == upgrades + 1 && socket->connected(); }, 5000));

    // 断开连接（测试重连）: the link closes and comes back by the service's own check.
    {
        // Sped up for this block alone, so the service's periodic check comes round within the 8
        // second wait; the following steps run at normal speed again.
        ClockSpeed fast(20);
        const int before = sandbox().sockets().upgradesAccepted();
        page.disconnectForTest();
        EXPECT_EQ(lastNote(), QStringLiteral("已手动断开连接，将自动重连"));
        EXPECT_TRUE(waitUntil([&] { return !socket->connected(); }, 3000));
        // Greater than, not one more: at this speed the service may try more than once before the
        // state is read.
        EXPECT_TRUE(waitUntil([&] { return sandbox().sockets().upgradesAccepted() > before && socket->connected(); }, 8000));
    }

    // No network: the check warns; a heartbeat while disconnected sends nothing and still notifies.
    network->set({ConnectivityKind::none});
    sandbox().sockets().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return !socket->connected(); }, 5000));
    EXPECT_EQ(page.networkText(), QStringLiteral("无网络"));
    runTask(page.checkNetworkNow());
    EXPECT_EQ(lastNote(), QStringLiteral("当前无网络连接"));
    EXPECT_EQ(notes.last().at(0).toString(), QStringLiteral("警告"));
    const int keepsOffline = sandbox().sockets().keepCount();
    page.sendHeartbeat();
    EXPECT_EQ(lastNote(), QStringLiteral("已发送心跳消息"));
    // That nothing arrives cannot be waited for, so the sandbox gets 200 ms in which a message
    // sent by mistake would show up in the count.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(sandbox().sockets().keepCount(), keepsOffline);

    // The network is back (no event yet): the check reconnects.
    network->set({ConnectivityKind::ethernet}, false);
    runTask(page.checkNetworkNow());
    EXPECT_EQ(lastNote(), QStringLiteral("检测到网络可用，触发重连..."));
    EXPECT_TRUE(waitUntil([&] { return socket->connected(); }, 5000));
}

TEST_F(DeveloperModeTest, RendersOfTheThreeTabsAndTheDialog)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    debug->setDeveloperModeUnlocked(true);
    debug->setShowLogger(true);
    // One request with logging on, so the log tab has a line to show.
    runTask(fetchLoginInfo(apiProvider()));
    startSocket();
    ASSERT_TRUE(waitConnected());
    PageRenderer renderer;
    const QUrl url(QStringLiteral("qrc:/Quorvi/Account/developer/DebugPage.qml"));
    // In the order of the tab index: the same number selects the tab through currentTab and names
    // its images.
    const char *names[] = {"debug-basic", "debug-log", "debug-socket"};
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.settleMs = 150;
        o.properties = {{QStringLiteral("currentTab"), tab}};
        EXPECT_EQ(renderer.renderAll(url, kSubdir, QString::fromLatin1(names[tab]), o).size(), 4)
            << renderer.errorText().toStdString();
    }
    // Without a service the WebSocket tab shows the login card.
    locator().remove<WebSocketService>({}, true);
    RenderOptions o;
    o.frame = QStringLiteral("AppRouteFrame");
    o.settleMs = 150;
    o.size = {393, 851};
    o.properties = {{QStringLiteral("currentTab"), 2}};
    ASSERT_FALSE(renderer.render(url, o).isNull()) << renderer.errorText().toStdString();
    // A page can produce an image and still report errors while loading, so the list is checked
    // apart from the image.
    EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
    QQuickItem *card = findItem(renderer.rootItem(), QStringLiteral("noSocketCard"));
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(visibleTexts(renderer.rootItem()).contains(QStringLiteral("Not available (requires login)")));
}
