// The notice list against the sandbox: paging by category (short pages,
// unreadable notices, failures, refreshes and late pages), the read marks
// and the count after them, the next user's own list, and where the links
// of the notices lead.
#include "appnavigator.h"
#include "homecontroller.h"
#include "homepages.h"
#include "noticecentercontroller.h"
#include "noticedata.h"
#include "noticepages.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "toastcenter.h"
#include "userstatuscontroller.h"
#include "translationtable.h"
#include "unreadcountservice.h"

#include <QJsonArray>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kListPath = sandbox::appPath(QStringLiteral("/app-api/v1/notice/message-list"));
const QString kMarkPath = sandbox::appPath(QStringLiteral("/app-api/v1/notice/mark-message-read"));
const QString kMarkAllPath = sandbox::appPath(QStringLiteral("/app-api/v1/notice/mark-message-all-read"));
const QString kSystemPath = sandbox::appPath(QStringLiteral("/web-api/v1/notice/get-unread-sys-msg-count"));
const QString kDemo = QStringLiteral("100001");

class NoticeCenterTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        NoticePages::setOpenersForTesting({});
        clearTranslationLocale();
        SandboxTest::TearDown();
    }

    sandbox::NoticeSandbox &notices() { return sandbox().state<sandbox::NoticeSandbox>(); }

    // The demo user's notices replaced by n of them, ids "1".."n", the
    // categories 1 to 4 in turn, unread unless read is set.
    void seed(int n, bool read = false, const QString &userId = kDemo)
    {
        QList<QJsonObject> list;
        for (int i = 1; i <= n; ++i)
            list << sandbox::NoticeSandbox::notice(QString::number(i), 1 + (i - 1) % 4, 3, {}, read,
                                                    1'765'000'000'000 - qint64(i) * 60'000);
        notices().messages.insert(userId, list);
    }

    // Signs the demo user in and registers the list, which loads page 1.
    NoticeCenterController *open()
    {
        signInAs(QStringLiteral("demo@quorvi.test"));
        NoticeCenterController *c = noticeCenterController();
        EXPECT_TRUE(waitUntil([&] { return sandbox().countTo(kListPath) >= 1 && !c->isLoading(); }));
        return c;
    }

    QStringList ids(NoticeCenterController *c) const
    {
        QStringList out;
        for (const NoticeItem &n : c->notices()->items())
            out << n.id;
        return out;
    }

    QJsonObject lastQuery() const
    {
        const auto r = const_cast<NoticeCenterTest *>(this)->sandbox().lastRequestTo(kListPath);
        return r ? r->json() : QJsonObject();
    }

    // Runs loads to the end of the list; answers the pages asked for.
    QList<int> loadToTheEnd(NoticeCenterController *c)
    {
        for (int guard = 0; guard < 10 && !c->noMore(); ++guard)
            runTask(c->loadNextPage());
        QList<int> pages;
        for (const sandbox::RecordedRequest &r : sandbox().requestsTo(kListPath))
            pages << r.json().value(QStringLiteral("page")).toInt();
        return pages;
    }
};

} // namespace

TEST_F(NoticeCenterTest, PagesOfThirtyUntilAShortOne)
{
    struct Case {
        const char *name;
        int notices;
        QString fault;
        QList<int> pagesAsked;
        int kept;
        int nextPage;
    };
    const Case cases[] = {
        {"30 then 12", 42, {}, {1, 2}, 42, 3},
        {"30 then none", 60, {}, {1, 2, 3}, 60, 3},
        {"fewer than 30", 7, {}, {1}, 7, 2},
        {"none", 0, {}, {1}, 0, 1},
        // One notice of each page cannot be read: it is dropped, the page counts.
        {"30 with an unreadable one, then 12", 42, QStringLiteral("textType"), {1, 2}, 40, 3},
        {"content that is no object", 42, QStringLiteral("contentNotObject"), {1, 2}, 40, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seed(c.notices);
        notices().listFault = c.fault;
        sandbox().clearRequests();
        locator().clearSession();
        NoticeCenterController *list = open();
        EXPECT_EQ(loadToTheEnd(list), c.pagesAsked);
        EXPECT_EQ(list->notices()->count(), c.kept);
        EXPECT_EQ(list->paging()->page(), c.nextPage);
        EXPECT_TRUE(list->noMore());
        // Complete: asking again sends nothing.
        list->loadNotices();
        spin(50);
        EXPECT_EQ(sandbox().countTo(kListPath), c.pagesAsked.size());
        app->setIsSignedIn(false);
    }
    // The first page asks for all categories with an explicit null.
    const QJsonObject query = sandbox().requestsTo(kListPath).first().json();
    EXPECT_EQ(query.value("pageSize"), 30);
    EXPECT_TRUE(query.value("query").toObject().contains("type"));
    EXPECT_TRUE(query.value("query").toObject().value("type").isNull());
}

TEST_F(NoticeCenterTest, AFailedPageIsAskedForAgain)
{
    seed(42);
    sandbox().queueReply(kListPath, sandbox::Reply::businessError(50030, QStringLiteral("The inbox is resting")));
    NoticeCenterController *list = open();
    EXPECT_EQ(list->notices()->count(), 0);
    EXPECT_EQ(list->paging()->page(), 1);
    EXPECT_FALSE(list->noMore());
    EXPECT_EQ(toasts.texts(), QStringList{"The inbox is resting"});

    // A success without data is no page either.
    sandbox().queueReply(kListPath, sandbox::Reply::ok());
    runTask(list->loadNextPage());
    EXPECT_EQ(list->paging()->page(), 1);
    runTask(list->loadNextPage());
    EXPECT_EQ(list->notices()->count(), 30);
    QList<int> pages;
    for (const sandbox::RecordedRequest &r : sandbox().requestsTo(kListPath))
        pages << r.json().value(QStringLiteral("page")).toInt();
    EXPECT_EQ(pages, (QList<int>{1, 1, 1}));
}

TEST_F(NoticeCenterTest, CategoriesRefreshesAndLatePages)
{
    seed(42);
    NoticeCenterController *list = open();
    ASSERT_EQ(list->notices()->count(), 30);

    // The first choice counts even for "all"; the same choice again does not.
    list->selectCategory(0);
    EXPECT_EQ(list->notices()->count(), 0); // emptied at once
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kListPath) == 2 && !list->isLoading(); }));
    list->selectCategory(0);
    spin(50);
    EXPECT_EQ(sandbox().countTo(kListPath), 2);

    // The trade category: page 1 with type 2, trade notices only; twice in a
    // row reloads once.
    list->selectCategory(2);
    list->selectCategory(2);
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kListPath) == 3 && !list->isLoading(); }));
    spin(50);
    EXPECT_EQ(sandbox().countTo(kListPath), 3);
    EXPECT_EQ(lastQuery().value("page"), 1);
    EXPECT_EQ(lastQuery().value("query").toObject().value("type"), 2);
    EXPECT_EQ(list->categoryIndex(), 2);
    EXPECT_EQ(list->selectedCategory(), std::optional<int>(2));
    for (const NoticeItem &n : list->notices()->items())
        EXPECT_EQ(n.type, 2);
    EXPECT_EQ(list->notices()->count(), 11);

    // A pull during a running load starts page 1 at once; the page of the
    // load it overtook is dropped when it arrives.
    list->selectCategory(0);
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kListPath) == 4 && !list->isLoading(); }));
    notices().listDelayMs = stretchedMs(300);
    list->loadNotices(); // page 2 of all, slow
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kListPath) == 5; }));
    notices().listDelayMs = 0;
    list->refreshNotices();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kListPath) == 6; }));
    EXPECT_EQ(lastQuery().value("page"), 1);
    spin(stretchedMs(500));
    EXPECT_EQ(list->notices()->count(), 30);
    EXPECT_EQ(ids(list).first(), "1");
    EXPECT_EQ(list->paging()->page(), 2);

    // A page of another category that answers late joins nothing.
    notices().listDelayMs = stretchedMs(300);
    list->loadNotices(); // page 2 of all, slow
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kListPath) == 7; }));
    notices().listDelayMs = 0;
    list->selectCategory(4);
    spin(stretchedMs(500));
    EXPECT_EQ(list->notices()->count(), 10);
    for (const NoticeItem &n : list->notices()->items())
        EXPECT_EQ(n.type, 4);
}

TEST_F(NoticeCenterTest, MarksOnScreenAtOnceThenOnTheServer)
{
    seed(5);
    NoticeCenterController *list = open();
    UnreadCountService *counts = locator().find<UnreadCountService>();
    ASSERT_TRUE(waitUntil([&] { return counts->systemUnreadCount() == 5; }));
    NoticeListModel *rows = list->notices();
    int repainted = -1;
    QObject guard;
    QObject::connect(rows, &QAbstractItemModel::dataChanged, &guard,
                     [&](const QModelIndex &from, const QModelIndex &to) { repainted = to.row() - from.row() + 1; });

    // One notice: read on screen before any answer (one row repaints), then
    // marked on the server, then the count follows.
    const int countsBefore = sandbox().countTo(kSystemPath);
    list->markNoticeRead(1);
    EXPECT_TRUE(rows->at(1)->isRead);
    EXPECT_EQ(repainted, 1);
    EXPECT_EQ(rows->unreadCount(), 4);
    ASSERT_TRUE(waitUntil([&] { return counts->systemUnreadCount() == 4; }));
    EXPECT_EQ(sandbox().lastRequestTo(kMarkPath)->json(), (QJsonObject{{"id", "2"}}));
    EXPECT_EQ(sandbox().countTo(kSystemPath), countsBefore + 1);

    // Already read: nothing is sent.
    list->markNoticeRead(1);
    spin(50);
    EXPECT_EQ(sandbox().countTo(kMarkPath), 1);

    // A failed mark keeps the row read and leaves the count alone.
    notices().markFault = true;
    list->markNoticeRead(0);
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kMarkPath) == 2 && !toasts.texts().isEmpty(); }));
    spin(50);
    EXPECT_TRUE(rows->at(0)->isRead);
    EXPECT_EQ(sandbox().countTo(kSystemPath), countsBefore + 1);
    EXPECT_EQ(toasts.texts(), QStringList{"Marks are resting, try again later"});
    notices().markFault = false;

    // All of them: on screen at once, then the server and the count.
    list->markAllNoticesRead();
    EXPECT_EQ(rows->unreadCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return counts->systemUnreadCount() == 0; }));
    EXPECT_EQ(sandbox().countTo(kMarkAllPath), 1);
}

TEST_F(NoticeCenterTest, EmptyIdsAndEmptyLists)
{
    // A notice without an id is read on screen only.
    notices().messages.insert(kDemo, {sandbox::NoticeSandbox::notice(QString(), 1, 3, {}, false, 1'765'000'000'000)});
    notices().messages[kDemo].first().remove(QStringLiteral("id"));
    NoticeCenterController *list = open();
    ASSERT_EQ(list->notices()->count(), 1);
    EXPECT_EQ(list->notices()->at(0)->id, QString());
    const int countsBefore = sandbox().countTo(kSystemPath);
    list->markNoticeRead(0);
    spin(100);
    EXPECT_TRUE(list->notices()->at(0)->isRead);
    EXPECT_EQ(sandbox().countTo(kMarkPath), 0);
    EXPECT_EQ(sandbox().countTo(kSystemPath), countsBefore);

    // Mark-all with nothing loaded still asks the server, then the count.
    notices().messages.insert(kDemo, {});
    list->refreshNotices();
    ASSERT_TRUE(waitUntil([&] { return !list->isLoading() && list->noMore(); }));
    list->markAllNoticesRead();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kSystemPath) == countsBefore + 1; }));
    EXPECT_EQ(sandbox().countTo(kMarkAllPath), 1);
}

TEST_F(NoticeCenterTest, TheNextUserStartsWithTheirOwnList)
{
    seed(3);
    NoticeCenterController *first = open();
    ASSERT_EQ(first->notices()->count(), 3);
    QPointer<NoticeCenterController> gone(first);

    // Sign-out takes the list with the session.
    app->setIsSignedIn(false);
    ASSERT_TRUE(waitUntil([&] { return gone.isNull(); }));
    EXPECT_FALSE(locator().isRegistered<NoticeCenterController>());

    // The next user: a list of their own, and a mark refreshes their count.
    seed(2, false, QStringLiteral("100002"));
    const QString next = signInAs(QStringLiteral("new@quorvi.test"));
    NoticeCenterController *list = noticeCenterController();
    ASSERT_TRUE(waitUntil([&] { return list->notices()->count() == 2; }));
    EXPECT_EQ(ids(list), (QStringList{"1", "2"}));
    UnreadCountService *counts = locator().find<UnreadCountService>();
    ASSERT_TRUE(waitUntil([&] { return counts->systemUnreadCount() == 2; }));
    list->markNoticeRead(0);
    ASSERT_TRUE(waitUntil([&] { return counts->systemUnreadCount() == 1; }));
    EXPECT_EQ(sandbox().lastRequestTo(kSystemPath)->header("Authorization"), "Bearer " + accessToken.toUtf8());
    EXPECT_EQ(notices().unreadFor(sandbox(), kDemo), 3); // the first user's stay as they were
}

TEST_F(NoticeCenterTest, WhereTheLinksLead)
{
    struct Opened {
        QString name;
        QVariantMap properties;
    };
    QList<Opened> pages;
    QStringList routes;
    NoticePages::setOpenersForTesting(
        {[&](const QString &name, const QVariantMap &p) { pages.append({name, p}); return true; },
         [&](const QString &route) { routes << route; return true; }});
    NoticePages *links = NoticePages::instance();

    links->runAction(QStringLiteral("tradeHistory"), {});
    links->runAction(QStringLiteral("deposit"), {});
    links->runAction(QStringLiteral("accountHistory"), {});
    links->runAction(QStringLiteral("explorer"), QStringLiteral("https://eth.example/tx/0x1"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].name, "TradeHistoryPage");
    EXPECT_EQ(pages[1].name, "InAppWebPage");
    EXPECT_EQ(pages[1].properties.value("url"), "https://eth.example/tx/0x1");
    EXPECT_EQ(routes, (QStringList{"/wallet/funding-entry", "/wallet/account-history"}));

    // What a tap on a row opens: a page for a template, the web page for an
    // event, nothing for a trade notice or a number without a template.
    const auto notice = [](int styleType, int type, const QJsonObject &content = {}) {
        NoticeItem item;
        item.id = QStringLiteral("n");
        item.styleType = styleType;
        item.type = type;
        item.content = content;
        item.time = QDateTime::currentDateTime();
        return NoticeListModel::toVariantMap(item);
    };
    pages.clear();
    EXPECT_FALSE(links->openDetailPage(notice(5, 2)));
    EXPECT_FALSE(links->openDetailPage(notice(6, 1)));
    EXPECT_FALSE(links->openDetailPage(notice(20, 3)));
    EXPECT_FALSE(links->openDetailPage(notice(24, 4)));
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_TRUE(links->openDetailPage(notice(16, 4, {{"url", "http://127.0.0.2:1/events/cup"}, {"eventName", "Cup"}})));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].name, "InAppWebPage");
    EXPECT_EQ(pages[0].properties,
              (QVariantMap{{"url", "http://127.0.0.2:1/events/cup"}, {"withSession", true}, {"allowExternal", false}}));
    EXPECT_TRUE(links->openDetailPage(notice(3, 1)));
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), "NoticeDetailPage");
    AppNavigator::instance()->clear();

    // A page that nobody registered: the "StayTuned" toast.
    NoticePages::setOpenersForTesting({});
    const std::optional<HomePage> history = HomePages::instance().find(QStringLiteral("TradeHistoryPage"))
        ? std::optional<HomePage>(*HomePages::instance().find(QStringLiteral("TradeHistoryPage")))
        : std::nullopt;
    HomePages::instance().remove(QStringLiteral("TradeHistoryPage"));
    ToastCenter::instance()->reset();
    links->runAction(QStringLiteral("tradeHistory"), {});
    EXPECT_EQ(ToastCenter::instance()->pendingCount(), 1); // no toast host in this test
    ToastCenter::instance()->reset();
    if (history)
        HomePages::instance().add(*history);
}

TEST_F(NoticeCenterTest, TheRegistrationLinkOpensKycOnlyBeforeTheAccountIsOpened)
{
    QStringList routes;
    NoticePages::setOpenersForTesting({{}, [&](const QString &route) { routes << route; return true; }});
    signInAs(QStringLiteral("demo@quorvi.test"));
    auto *status = locator().find<UserStatusController>();
    ASSERT_TRUE(status);
    struct Case {
        const char *name;
        int openStatus;
        bool kycOpened;
        int kycStage, accountStage;
        QStringList expected;
    };
    const Case cases[] = {
        {"nothing submitted", 0, false, 4, 4, {"/kyc"}},
        {"in review", 0, true, 1, 0, {}},
        {"returned", 0, true, 1, 3, {}},
        {"opened", 1, true, 1, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        routes.clear();
        UserStatus record;
        record.openStatus = c.openStatus;
        record.kyc = StageResult{c.kycStage, QStringLiteral("KYC"), {}, {}};
        record.account = StageResult{c.accountStage, QStringLiteral("FIRST_REVIEW"), {}, {}};
        ASSERT_TRUE(status->applyUserStatus(record));
        status->setKycStatus(c.kycOpened ? OpenStatusEnum::opened : OpenStatusEnum::unopened);
        NoticePages::instance()->runAction(QStringLiteral("openAccount"), {});
        EXPECT_EQ(routes, c.expected);
    }
}

TEST_F(NoticeCenterTest, TheHomeBadgesFollowTheMarks)
{
    // The demo user: 6 unread notices and 2 unread friend messages.
    signInAs(QStringLiteral("demo@quorvi.test"));
    HomeController home;
    home.onInit(); // as the locator does when it registers the frame's controller
    ASSERT_TRUE(waitUntil([&] { return home.totalUnreadCount() == 8; })) << home.totalUnreadCount();
    NoticeCenterController *list = noticeCenterController();
    ASSERT_TRUE(waitUntil([&] { return list->notices()->count() == 30; }));
    list->markNoticeRead(0);
    ASSERT_TRUE(waitUntil([&] { return home.totalUnreadCount() == 7; })) << home.totalUnreadCount();
    list->markAllNoticesRead();
    ASSERT_TRUE(waitUntil([&] { return home.totalUnreadCount() == 2; })) << home.totalUnreadCount();
}
