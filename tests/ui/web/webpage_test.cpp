// The in-app web page: which addresses open, which pages get the session
// cookies, the embedded view against the sandbox's pages, and the hand-over
// to the external browser.
#include "credentialstore.h"
#include "endpoints.h"
#include "inappwebpagestate.h"
#include "keyvaluestore.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "sandbox.h"
#include "servicelocator.h"
#include "testutil.h"
#include "toastcenter.h"
#include "userstore.h"
#include "webaddress.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kPageQml(QStringLiteral("qrc:/Quorvi/Ui/web/InAppWebPage.qml"));

// An opened store and a UserStore in the locator, holding what the test sets.
class StoredSession {
public:
    // The member initialisers have run before this body, so the temporary directory already exists
    // when its path is taken. The store is opened before it goes into the locator and before the
    // UserStore is built on it, so code that looks it up finds it ready to use.
    StoredSession()
    {
        auto *store = new KeyValueStore(std::make_shared<MemoryCredentialStore>(), m_dir.filePath("settings.ini"));
        runTask(store->open());
        locator().put(store);
        users = locator().put(new UserStore(store));
    }
    void set(UserStoreKey key, const QString &value) { users->writeUserValue(key, value); }

    // Set from what the locator's put() returns and not deleted here. Don't use it after
    // locator().clearAll().
    UserStore *users = nullptr;

private:
    QTemporaryDir m_dir;
};

// The locator and the chosen endpoints are global to the process, so each test starts with an
// empty locator. The endpoints go back to production afterwards because some tests leave the
// development ones set, as the platform page test does with its last case.
class Environment : public ::testing::Test {
protected:
    void SetUp() override { locator().clearAll(); }
    void TearDown() override
    {
        locator().clearAll();
        setEndpoints(ApiEnvironment::production);
    }
};

// ---- which addresses open, and where the session goes ------------------------

using WebAddressTest = Environment;

TEST_F(WebAddressTest, OnlyWebAddressesWithAHostOpen)
{
    struct Case {
        const char *text;
        WebAddress::Kind kind;
        const char *opens; // the address that opens, for web addresses
    };
    const Case cases[] = {
        {"https://pages.example/a?b=1", WebAddress::Kind::web, "https://pages.example/a?b=1"},
        {"  http://pages.example/a  ", WebAddress::Kind::web, "http://pages.example/a"},
        {"HTTPS://Pages.Example/A", WebAddress::Kind::web, "https://pages.example/A"},
        {"//pages.example/a", WebAddress::Kind::web, "https://pages.example/a"},
        {"pages.example/a", WebAddress::Kind::invalid, ""},
        {"", WebAddress::Kind::invalid, ""},
        {"http://", WebAddress::Kind::invalid, ""},
        {"http://exa mple.com", WebAddress::Kind::invalid, ""},
        {"file:///etc/passwd", WebAddress::Kind::refused, ""},
        {"javascript:alert(document.cookie)", WebAddress::Kind::refused, ""},
        {"data:text/html;base64,PHNjcmlwdD4=", WebAddress::Kind::refused, ""},
        {"mailto:someone@example.com", WebAddress::Kind::refused, ""},
        {"ftp://files.example/a", WebAddress::Kind::refused, ""},
    };
    for (const Case &c : cases) {
        const WebAddress a = parseWebAddress(QString::fromUtf8(c.text));
        EXPECT_EQ(a.kind, c.kind) << c.text;
        // The other kinds have "" in their opens column as a filler, so the resulting URL is not
        // compared for them.
        if (c.kind == WebAddress::Kind::web) {
            EXPECT_EQ(a.url.toString(), QString::fromUtf8(c.opens)) << c.text;
        }
    }
}

TEST_F(WebAddressTest, PlatformPagesAreTheConfiguredHostsOverHttpsOutsideDevelopment)
{
    // Taken from the endpoint table, so the cases follow the configured host instead of repeating
    // it.
    const QString prod = endpointsFor(ApiEnvironment::production).appApiBaseUrl.host();
    struct Case {
        QString url;
        bool development;
        bool platform;
    };
    const QList<Case> cases{
        {"https://" + prod + "/pages/kyc", false, true},
        {"https://www." + prod + "/pages/kyc", false, true},
        {"http://" + prod + "/pages/kyc", false, false},
        {"https://" + prod + ".evil.example/pages/kyc", false, false},
        {"https://evil.example/?host=" + prod, false, false},
        {"https://sub." + prod + "/pages/kyc", false, false},
        {"http://127.0.0.1:9999/pages/kyc", false, false},
        {"https://127.0.0.1:9999/pages/kyc", false, false}, // the development host, outside development
        {"http://127.0.0.1:9999/pages/kyc", true, true},
        {"http://localhost:9999/pages/kyc", true, false},
        {"https://" + prod + "/pages/kyc", true, true},
    };
    for (const Case &c : cases) {
        // isPlatformWebAddress() gets nothing but the URL and judges it against the endpoints in
        // force, so they must be switched before each call.
        setEndpoints(c.development ? ApiEnvironment::development : ApiEnvironment::production);
        EXPECT_EQ(isPlatformWebAddress(QUrl(c.url)), c.platform) << c.url.toStdString() << " development " << c.development;
    }
}

TEST_F(WebAddressTest, SessionCookiesCarryTheStoredValuesAndHideTheToken)
{
    StoredSession session;
    const QString prod = endpointsFor(ApiEnvironment::production).appApiBaseUrl.host();
    const QUrl page("https://www." + prod + "/pages/transfer");

    // Nothing stored: only the language, as "system".
    QList<QNetworkCookie> cookies = sessionCookiesFor(page, session.users);
    ASSERT_EQ(cookies.size(), 1);
    EXPECT_EQ(cookies[0].name(), "appLang");
    EXPECT_EQ(cookies[0].value(), "system");

    session.set(UserStoreKey::token, "abc.def");
    session.set(UserStoreKey::nickName, QString::fromUtf8("安妮"));
    session.set(UserStoreKey::language, "ja_JP");
    cookies = sessionCookiesFor(page, session.users);
    // The order is token, nickName, appLang, and the checks below go by index. A value that isn't
    // stored leaves its cookie out, which is why there was just one before. The language is the
    // exception, as it falls back to "system".
    ASSERT_EQ(cookies.size(), 3);
    // No token type stored: the type counts as "".
    EXPECT_EQ(cookies[0].name(), "token");
    // The value is the type, a space and the token, percent-encoded together: "" + " " + "abc.def"
    // gives "%20abc.def", and with the type "Bearer" it becomes "Bearer%20abc.def".
    EXPECT_EQ(cookies[0].value(), "%20abc.def");
    // HttpOnly keeps the token out of document.cookie, whereas the nickname below has to stay
    // readable to page scripts.
    EXPECT_TRUE(cookies[0].isHttpOnly());
    EXPECT_EQ(cookies[1].name(), "nickName");
    // Compared after decoding, because a name outside ASCII travels percent-encoded in the cookie.
    EXPECT_EQ(QUrl::fromPercentEncoding(cookies[1].value()), QString::fromUtf8("安妮"));
    EXPECT_FALSE(cookies[1].isHttpOnly());
    EXPECT_EQ(cookies[2].value(), "ja_JP");
    for (const QNetworkCookie &c : cookies) {
        // Host-only: no domain attribute, so no subdomain of the host receives the token.
        EXPECT_TRUE(c.domain().isEmpty()) << c.name().constData();
        EXPECT_EQ(c.path(), "/");
        EXPECT_TRUE(c.isSecure());
    }

    session.set(UserStoreKey::tokenType, "Bearer");
    EXPECT_EQ(sessionCookiesFor(page, session.users)[0].value(), "Bearer%20abc.def");

    // A value is one cookie value, whatever it holds: a nickname cannot add attributes.
    session.set(UserStoreKey::nickName, QStringLiteral("Ann; Domain=evil.example; Path=/x"));
    const QNetworkCookie nick = sessionCookiesFor(page, session.users)[1];
    // A bare semicolon would end the value and turn the rest of the nickname into cookie
    // attributes. Both the value and the complete raw form are checked, then the decoded value, to
    // show that nothing of the name was lost.
    EXPECT_FALSE(nick.value().contains(';')) << nick.value().constData();
    EXPECT_FALSE(nick.toRawForm().contains("Domain=evil")) << nick.toRawForm().constData();
    EXPECT_EQ(QUrl::fromPercentEncoding(nick.value()), QStringLiteral("Ann; Domain=evil.example; Path=/x"));

    // A page of anyone else gets nothing, however it is opened.
    EXPECT_TRUE(sessionCookiesFor(QUrl("https://pages.example/a"), session.users).isEmpty());
    // The host is the platform's own, so the scheme alone decides here: plain http gets no
    // cookies.
    EXPECT_TRUE(sessionCookiesFor(QUrl("http://" + prod + "/a"), session.users).isEmpty());
}

// The links of the loaded public web configuration are platform pages over
// https, whichever host serves them (the KYC forms may come from a web host
// of their own).
TEST_F(WebAddressTest, HostsOfTheWebConfigurationLinksAreTrustedOverHttps)
{
    StoredSession session;
    session.set(UserStoreKey::token, "abc");
    // The check takes just a URL, so the links reach it through this controller rather than as an
    // argument. The expectation that follows shows that an empty configuration adds no hosts.
    auto *config = locator().put(new PublicConfigController);
    const QUrl form("https://forms.web.example/kyc/step-2");
    EXPECT_FALSE(isPlatformWebAddress(form)) << "nothing loaded yet";

    WebConfig links;
    // Only the host of a link counts. This one has the path /kyc and a query, yet /kyc/step-2 on
    // the same host becomes a platform page too.
    links.kycPage = QStringLiteral("https://forms.web.example/kyc?lang=en");
    links.openAccount = QStringLiteral("https://www.open.example/start");
    links.agentPage = QStringLiteral("http://plain.example/agent");
    // Text that is no address must not keep the other links from counting.
    links.transferPage = QStringLiteral("not a link");
    config->setWebConfig(links);
    struct Case {
        const char *url;
        bool platform;
    };
    const Case cases[] = {
        {"https://forms.web.example/kyc/step-2", true},
        {"https://open.example/other", true},
        {"https://www.open.example/start", true},
        {"http://forms.web.example/kyc", false},   // over https only
        {"https://plain.example/agent", false},    // its link is not https
        {"https://sub.forms.web.example/kyc", false},
        {"https://web.example/kyc", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isPlatformWebAddress(QUrl(QString::fromLatin1(c.url))), c.platform) << c.url;
    // Two cookies are the token and the language. No nickname is stored, so there is none for it.
    EXPECT_EQ(sessionCookiesFor(form, session.users).size(), 2);
}

// ---- the page against the sandbox ---------------------------------------------

class WebPageTest : public Environment {
protected:
    // The order matters: the sandbox has to be running before its port can go into the endpoints,
    // and the session is built after the base class has emptied the locator, which would otherwise
    // drop the stores again. The window's content item acts as toast host, so the tests can read a
    // toast's message from the centre.
    void SetUp() override
    {
        Environment::SetUp();
        ASSERT_TRUE(sb.start());
        setEndpoints(ApiEnvironment::development, developmentEndpoints(QStringLiteral("127.0.0.1"), sb.port()));
        session = std::make_unique<StoredSession>();
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(800, 600);
        window.show();
        ToastCenter::instance()->reset();
        ToastCenter::instance()->attachHost(window.contentItem());
    }
    // The page goes first, while the engine, window, session and sandbox it may use still exist.
    // The external opener is static and the tests' lambdas capture locals by reference, so it must
    // be cleared before another test could call it. This also runs when SetUp() stops early, and
    // deleting a null page or resetting an empty session does no harm.
    void TearDown() override
    {
        delete page;
        ToastCenter::instance()->detachHost(window.contentItem());
        ToastCenter::instance()->reset();
        InAppWebPageState::setExternalOpener(nullptr);
        session.reset();
        sb.stop();
        Environment::TearDown();
    }

    // Replaces the current page, so pointers to the earlier page or its state are dead after this
    // call. The properties are given at creation, so the page starts with its real address rather
    // than loading an empty one first. Returns null, with a failure recorded, when the component
    // can't be created; callers assert on that before they use state().
    QQuickItem *open(const QString &url, bool withSession, bool allowExternal)
    {
        delete page;
        QQmlComponent c(&engine, kPageQml);
        QObject *o = c.createWithInitialProperties(
            {{"url", url}, {"withSession", withSession}, {"allowExternal", allowExternal}});
        if (!o)
            ADD_FAILURE() << c.errorString().toStdString();
        page = qobject_cast<QQuickItem *>(o);
        if (page) {
            // This puts the page into the window's scene but doesn't make the window its owner;
            // the fixture deletes it. Nothing lays the page out either, hence the explicit size.
            page->setParentItem(window.contentItem());
            page->setSize(window.size());
        }
        return page;
    }
    // Looked up on each call because every open() creates a new page. The page must not be null.
    InAppWebPageState *state() const { return page->property("webState").value<InAppWebPageState *>(); }
    QStringList channelMessages(const QString &prefix) const
    {
        // The prefix is escaped and anchored, so it matches literally and only at the start of a
        // message.
        return messages.filter(QRegularExpression("^" + QRegularExpression::escape(prefix)));
    }
    // Call this right after open(), before a wait runs the event loop, since messages sent before
    // the connection are lost. Clearing the list drops those of the previous page, and using the
    // page as context ends the connection when it is deleted.
    void listen()
    {
        messages.clear();
        QObject::connect(state()->debugChannel(), &WebPageDebugChannel::messageReceived, page,
                         [this](const QString &m) { messages << m; });
    }
    // An empty result means the request arrived without a Cookie header. A request that never came
    // gives "<no request>" instead, so comparing with "" also proves that the page was fetched.
    QString cookieHeaderOf(const QString &path) const
    {
        const auto r = sb.lastRequestTo(path);
        return r ? QString::fromUtf8(r->header("Cookie")) : QStringLiteral("<no request>");
    }

    sandbox::Sandbox sb;
    std::unique_ptr<StoredSession> session;
    QQmlEngine engine;
    QQuickWindow window;
    // Owned by the fixture: open() deletes the old one and TearDown() the last.
    QQuickItem *page = nullptr;
    QStringList messages;
};

TEST_F(WebPageTest, PlatformPageGetsTheSessionAndAForeignPageDoesNot)
{
    session->set(UserStoreKey::token, "tok-123");
    session->set(UserStoreKey::tokenType, "Bearer");
    session->set(UserStoreKey::nickName, "Ann");
    session->set(UserStoreKey::language, "en_US");

    // A platform page: the session travels, the token stays out of page scripts.
    ASSERT_TRUE(open(sb.url("/pages/cookie-echo").toString(), true, false));
    listen();
    // Loading and the page's messages finish independently, so both are awaited. The "cookies:"
    // message is read further down without a wait of its own and must have arrived by the time the
    // orientation one has.
    ASSERT_TRUE(waitUntil([&] { return state()->pageLoaded() && !channelMessages("orientation:").isEmpty(); }, 20000))
        << state()->title().toStdString();
    const QString sent = cookieHeaderOf("/pages/cookie-echo");
    EXPECT_TRUE(sent.contains("token=Bearer%20tok-123")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("nickName=Ann")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("appLang=en_US")) << sent.toStdString();
    EXPECT_EQ(state()->title(), "cookie-echo");
    EXPECT_FALSE(state()->failed());
    // The request header above carried the token, while the page's own view of its cookies must
    // lack it.
    const QStringList seen = channelMessages("cookies:");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains("nickName=Ann"));
    EXPECT_TRUE(seen[0].contains("appLang=en_US"));
    EXPECT_FALSE(seen[0].contains("tok-123"));
    EXPECT_EQ(channelMessages("orientation:"), QStringList{"orientation:portrait"});

    // The same server under another name is someone else's page: no cookies,
    // neither the ones just written (they died with the page) nor new ones.
    QUrl foreign = sb.url("/pages/foreign");
    foreign.setHost(QStringLiteral("localhost"));
    ASSERT_TRUE(open(foreign.toString(), true, false));
    listen();
    ASSERT_TRUE(waitUntil([&] { return state()->pageLoaded() && !channelMessages("cookies:").isEmpty(); }, 20000));
    EXPECT_EQ(cookieHeaderOf("/pages/foreign"), "");
    EXPECT_EQ(channelMessages("cookies:"), QStringList{"cookies:"});

    // A platform page opened without the session gets none either.
    ASSERT_TRUE(open(sb.url("/pages/plain").toString(), false, false));
    ASSERT_TRUE(waitUntil([&] { return state()->pageLoaded(); }, 20000));
    EXPECT_EQ(cookieHeaderOf("/pages/plain"), "");
}

TEST_F(WebPageTest, OtherSchemesAreRefusedWithAToastAndNeverLoad)
{
    session->set(UserStoreKey::token, "tok-123");
    for (const QString &url : {QStringLiteral("file:///etc/hosts"), QStringLiteral("javascript:alert(1)")}) {
        // Without this, the toast of the previous round could satisfy the message check below.
        ToastCenter::instance()->reset();
        ASSERT_TRUE(open(url, true, false));
        ASSERT_TRUE(waitUntil([&] { return state()->failed(); })) << url.toStdString();
        EXPECT_EQ(state()->title(), "Unable to open link");
        EXPECT_TRUE(state()->loadUrl().isEmpty());
        // The embedded view exists in this form, so its own address is checked as well as the
        // state's: the refused URL must not have reached it.
        EXPECT_TRUE(page->property("webView").value<QObject *>()->property("url").toUrl().isEmpty());
        EXPECT_EQ(ToastCenter::instance()->message(), "Unable to open link");
    }
    // A bare host and path cannot be loaded either.
    ASSERT_TRUE(open("pages.example/a", true, false));
    ASSERT_TRUE(waitUntil([&] { return state()->failed(); }));
    EXPECT_EQ(state()->title(), "Invalid URL");
    // Covers all the addresses opened in this test, as the sandbox has been recording since
    // SetUp().
    EXPECT_TRUE(sb.requests().isEmpty());
}

TEST_F(WebPageTest, ALoadErrorShowsWebPageError)
{
    // Listening briefly yields a port that was free a moment ago, and once it is closed a
    // connection to it is refused. The number has to be read before close(), because serverPort()
    // gives 0 afterwards.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    ASSERT_TRUE(open(QStringLiteral("http://127.0.0.1:%1/pages/x").arg(port), false, false));
    ASSERT_TRUE(waitUntil([&] { return state()->failed(); }, 20000));
    EXPECT_EQ(state()->title(), "Web page error");
    EXPECT_FALSE(state()->pageLoaded());
}

TEST_F(WebPageTest, ExternalLinksGoToTheBrowserAndThePageClosesItself)
{
    ClockSpeed fast(20);
    QList<QUrl> handed;
    bool accept = true;
    // Stands in for the system browser. It records each address and answers with the current value
    // of accept, so a case can choose whether the hand-over succeeds.
    InAppWebPageState::setExternalOpener([&](const QUrl &u) {
        handed << u;
        return accept;
    });

    struct Case {
        QString url;
        bool accept;
        QString handedOver; // empty: nothing reaches the browser
        bool failed;
        QString title;
    };
    // Three ways to fail: the browser declines the address, the text is no address, or the scheme
    // is refused. In the last two nothing is handed over. The title shows the address itself,
    // except for invalid text, which gets "Invalid URL".
    const QList<Case> cases{
        {"https://news.example/a", true, "https://news.example/a", false, ""},
        {"//news.example/b", true, "https://news.example/b", false, ""},
        {"https://news.example/c", false, "https://news.example/c", true, "https://news.example/c"},
        {"news.example/d", true, "", true, "Invalid URL"},
        {"file:///home/user/.ssh/id_rsa", true, "", true, "file:///home/user/.ssh/id_rsa"},
    };
    for (const Case &c : cases) {
        handed.clear();
        accept = c.accept;
        ToastCenter::instance()->reset();
        ASSERT_TRUE(open(c.url, false, true));
        // The signal is named as a string because QQuickItem has no closed() in C++; it belongs to
        // the QML page. The spy is set up before the waits so that an early close is counted.
        QSignalSpy closed(page, SIGNAL(closed()));
        EXPECT_TRUE(page->property("webView").value<QObject *>() == nullptr);
        // Either event ends the wait, since a successful hand-over never sets failed and a refused
        // address never reaches the opener.
        ASSERT_TRUE(waitUntil([&] { return !handed.isEmpty() || state()->failed(); })) << c.url.toStdString();
        EXPECT_EQ(handed.isEmpty() ? QString() : handed.first().toString(), c.handedOver) << c.url.toStdString();
        EXPECT_EQ(state()->failed(), c.failed) << c.url.toStdString();
        EXPECT_EQ(state()->title(), c.title) << c.url.toStdString();
        EXPECT_FALSE(state()->launching());
        if (!c.failed) {
            // The close waits for a frame of the page; a loaded machine may take a while.
            EXPECT_TRUE(closed.count() > 0 || closed.wait(10000)) << c.url.toStdString();
        } else {
            spin(30); // well past the close delay at this speed
            EXPECT_EQ(closed.count(), 0) << c.url.toStdString();
        }
        if (c.url.startsWith("file:")) {
            EXPECT_EQ(ToastCenter::instance()->message(), "Unable to open link");
        }
    }

    // "Open Again" tries once more; after the page has left nothing happens.
    accept = false;
    // Declined at first, so that the page stays open in its failed form and can be asked to try
    // again.
    ASSERT_TRUE(open("https://news.example/again", false, true));
    ASSERT_TRUE(waitUntil([&] { return state()->failed(); }));
    handed.clear();
    accept = true;
    state()->openExternally();
    EXPECT_EQ(handed.size(), 1);
    // Once detached, the state ignores both a new attempt and a late load error: the count stays
    // at 1 and the title doesn't change to the error text.
    state()->detach();
    state()->openExternally();
    state()->loadFailed("late");
    EXPECT_EQ(handed.size(), 1);
    EXPECT_NE(state()->title(), "Web page error");
}

// ---- how the page looks --------------------------------------------------------

TEST_F(WebPageTest, RendersTheEmbeddedAndTheExternalForm)
{
    session->set(UserStoreKey::nickName, "Ann");
    PageRenderer r;
    RenderOptions o;
    o.properties = {{"url", sb.url("/pages/open-account").toString()}, {"withSession", true}, {"allowExternal", false}};
    // Tells the renderer when the picture may be taken. The state is checked for null before it is
    // asked whether the page has loaded.
    o.ready = [](QQuickItem *root) {
        auto *s = root->property("webState").value<InAppWebPageState *>();
        return s && s->pageLoaded();
    };
    o.settleMs = 400;
    EXPECT_EQ(r.renderAll(kPageQml, "web", "in-app-web-page", o).size(), 4) << r.errorText().toStdString();

    // Declining keeps the page on screen in its failed form, where an accepted address would make
    // it close itself. It also keeps the test from starting a real browser.
    InAppWebPageState::setExternalOpener([](const QUrl &) { return false; });
    RenderOptions e;
    e.properties = {{"url", "https://news.example/article/42"}, {"withSession", false}, {"allowExternal", true}};
    e.ready = [](QQuickItem *root) {
        auto *s = root->property("webState").value<InAppWebPageState *>();
        return s && s->failed();
    };
    EXPECT_EQ(r.renderAll(kPageQml, "web", "in-app-web-page-external-failed", e).size(), 4) << r.errorText().toStdString();
}

} // namespace
