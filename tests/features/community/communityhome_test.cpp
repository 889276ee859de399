// The community home's controller: the security-tips gate in front of the
// composer, the chat shortcut's badge (unread friend messages plus unread
// chat) and where the shortcut leads, and the two tabs.
#include "appnavigator.h"
#include "communitypages.h"
#include "communityslots.h"
#include "homecontroller.h"
#include "homepages.h"
#include "noticedata.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "toastcenter.h"
#include "unreadcountservice.h"

#include <QSignalSpy>

#include <QScopeGuard>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kComposer(QStringLiteral("qrc:/Quorvi/Community/TestComposer.qml"));

class CommunityHome_ : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ToastCenter::instance()->reset();
        userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
    }
    void TearDown() override
    {
        communitySlots() = {};
        ToastCenter::instance()->reset();
        SandboxTest::TearDown();
    }
    // Toasts of the UI kit: shown, or waiting for a host (this test has none).
    static int uiToasts() { return ToastCenter::instance()->serial() + ToastCenter::instance()->pendingCount(); }
    std::optional<bool> agree() const { return users->readUserValue<bool>(UserStoreKey::agree); }

    QString userId;
};

} // namespace

TEST_F(CommunityHome_, TheSecurityTipsComeBeforeTheFirstPostOfASession)
{
    communitySlots().postComposer = {kComposer, {}};
    CommunityHomeController *home = attachCommunityHomeController();
    QSignalSpy tips(home, &CommunityHomeController::securityTipsRequested);
    QSignalSpy composer(home, &CommunityHomeController::postComposerRequested);
    ASSERT_FALSE(agree()); // the server did not send it

    // First publish: the tips, and nothing stored.
    home->openPostComposer();
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(composer.count(), 0);
    // Dismissed (the sheet closes without "Agree"): the next publish shows them again.
    home->openPostComposer();
    EXPECT_EQ(tips.count(), 2);
    EXPECT_FALSE(agree());

    // "Agree": accepted on this device, and the composer opens.
    home->acceptSecurityTips();
    EXPECT_EQ(agree(), true);
    ASSERT_EQ(composer.count(), 1);
    EXPECT_EQ(composer.at(0).at(0).toUrl(), kComposer);
    // From now on the composer opens at once.
    home->openPostComposer();
    EXPECT_EQ(tips.count(), 2);
    EXPECT_EQ(composer.count(), 2);

    // Accepted by the server (its sign-in value): no tips at all.
    locator().clearSession();
    users->writeUserValue(UserStoreKey::agree, true);
    CommunityHomeController *next = attachCommunityHomeController();
    QSignalSpy nextTips(next, &CommunityHomeController::securityTipsRequested);
    next->openPostComposer();
    EXPECT_EQ(nextTips.count(), 0);

    // Until the moments feed brings its composer, opening it says so.
    communitySlots().postComposer = {};
    const int shown = uiToasts();
    next->openPostComposer();
    EXPECT_EQ(uiToasts(), shown + 1); // "StayTuned"
    EXPECT_EQ(nextTips.count(), 0);
}

TEST_F(CommunityHome_, TheChatBadgeIsTheFriendAndChatUnreadSum)
{
    // Without the user's counts there is nothing to show.
    EXPECT_EQ(attachCommunityHomeController()->unreadSubtotal(), 0);
    locator().clearSession();

    auto &notices = sandbox().state<sandbox::NoticeSandbox>();
    notices.friendUnread[userId] = 3;
    notices.systemUnread[userId] = 5; // not the chat's
    auto *counts = locator().put(new UnreadCountService, sessionPermanent());
    CommunityHomeController *home = attachCommunityHomeController();
    QSignalSpy changed(home, &CommunityHomeController::unreadSubtotalChanged);
    ASSERT_TRUE(waitUntil([&] { return counts->systemUnreadCount() == 5 && counts->friendUnreadCount() == 3; }));
    EXPECT_EQ(counts->chatUnreadCount(), 0); // no chat database here
    EXPECT_EQ(home->unreadSubtotal(), 3);
    EXPECT_GE(changed.count(), 1);

    notices.friendUnread[userId] = 0;
    runTask(counts->refreshFriendUnreadCount());
    EXPECT_EQ(home->unreadSubtotal(), 0);

    // A sign-out takes the counts first: the badge reads 0, not a stale count.
    notices.friendUnread[userId] = 8;
    runTask(counts->refreshFriendUnreadCount());
    ASSERT_EQ(home->unreadSubtotal(), 8);
    locator().remove<UnreadCountService>({}, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(home->unreadSubtotal(), 0);
}

TEST_F(CommunityHome_, TheChatShortcutOpensTheConversationListOnTop)
{
    CommunityHomeController *home = attachCommunityHomeController();
    AppNavigator *nav = AppNavigator::instance();
    const QString before = nav->currentRoute();
    // The chat (linked for the user pages) registers its list: taken away
    // here, so the test sees the shortcut before and after, and put back.
    const QString name = QString::fromLatin1(homepage::ChatChannelListPage);
    std::optional<HomePage> chatList;
    if (const HomePage *registered = HomePages::instance().find(name))
        chatList = *registered;
    HomePages::instance().remove(name);
    const auto restore = qScopeGuard([&] {
        HomePages::instance().remove(name);
        if (chatList)
            HomePages::instance().add(*chatList);
    });

    // Outside the home frame, or before the chat registers its list: "StayTuned".
    const int shown = uiToasts();
    home->openChat();
    EXPECT_EQ(uiToasts(), shown + 1);
    locator().put(new HomeController);
    home->openChat();
    EXPECT_EQ(uiToasts(), shown + 2);
    EXPECT_EQ(nav->currentRoute(), before);

    int prepared = 0;
    ASSERT_TRUE(HomePages::instance().add({name, QUrl(QStringLiteral("qrc:/Quorvi/Community/NewsDeskChip.qml")),
                                           [&] { ++prepared; }}));
    home->openChat();
    HomePages::instance().remove(name);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(nav->currentRoute(), name);
    nav->pop();
}

TEST_F(CommunityHome_, TwoTabsSharedByBothLayouts)
{
    // Outside a route page: the frame's, the session's.
    CommunityHomeController *home = CommunityPages::instance()->homeController(nullptr);
    EXPECT_EQ(home, attachCommunityHomeController());
    EXPECT_EQ(home->currentTab(), 0);
    QSignalSpy changed(home, &CommunityHomeController::currentTabChanged);
    home->setCurrentTab(1);
    home->setCurrentTab(1);
    home->setCurrentTab(2); // no such tab
    home->setCurrentTab(-1);
    EXPECT_EQ(home->currentTab(), 1);
    EXPECT_EQ(changed.count(), 1);
    // The home brings the session's news stream with it.
    EXPECT_TRUE(locator().isRegistered<NewsListController>());
    EXPECT_EQ(home->newsList(), attachNewsListController());
}
