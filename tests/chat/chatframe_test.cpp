// The Chat section of the desktop frame on its real pages, from the
// sandbox's demo book synced at sign-in: the conversation list inside the
// section (no back button of its own), the section's shortcuts opening add
// friend and the contacts on top of the frame and back again; on a phone
// the list opens on top of the frame (the community's chat shortcut) with a
// back control.
#include "appnavigator.h"
#include "chattesting.h"
#include "homecontroller.h"
#include "pagerender.h"
#include "sessionservices.h"
#include "unreadcountservice.h"
#include "userstatuscontroller.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QByteArray kHomeOnRouteStack = "import QtQuick\nimport Quorvi.Ui\n"
                                     "RouteHost { objectName: \"routeHost\"; initialRoute: \"/home\" }\n";

class ChatFrame : public ChatTest {
protected:
    void SetUp() override
    {
        ChatTest::SetUp();
        useDemoChatBook();
        signIn();
        locator().put(new UserStatusController, sessionPermanent());
    }
    void TearDown() override
    {
        renderer.reset();
        ChatTest::TearDown();
    }
    bool showHome(QSize size, const QString &theme)
    {
        renderer = std::make_unique<PageRenderer>();
        RenderOptions o;
        o.size = size;
        o.themeMode = theme;
        o.frame = QStringLiteral("AppRouteFrame");
        o.ready = [](QQuickItem *root) {
            QQuickItem *stack = findItem(root, QStringLiteral("routeHost"));
            return findItem(root, QStringLiteral("homeFrame")) && stack && !stack->property("busy").toBool();
        };
        return !renderer->renderInline(kHomeOnRouteStack, o).isNull() && home();
    }
    HomeController *home() const { return locator().find<HomeController>(); }
    // The shown item of this name (the frame keeps hidden copies of some).
    QQuickItem *item(const char *name) const { return shownItem(renderer->window()->contentItem(), QString::fromLatin1(name)); }
    static QQuickItem *shownItem(QQuickItem *root, const QString &name)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->objectName() == name)
            return root;
        const QList<QQuickItem *> children = root->childItems();
        for (QQuickItem *child : children)
            if (QQuickItem *found = shownItem(child, name))
                return found;
        return nullptr;
    }
    bool shown(const char *name) const { return item(name) != nullptr; }
    static QString textOf(QQuickItem *i) { return i ? i->property("text").toString() : QStringLiteral("(missing)"); }
    void press(const char *name)
    {
        QQuickItem *target = item(name);
        ASSERT_TRUE(target) << name;
        ASSERT_TRUE(QMetaObject::invokeMethod(target, "clicked")) << name;
    }
    // The route stack back to the frame.
    void back()
    {
        AppNavigator::instance()->pop();
        ASSERT_TRUE(waitUntil([&] { return shown("homeFrame") && !item("routeHost")->property("busy").toBool(); }));
    }
    void save(const QString &name) const
    {
        renderer->window()->grabWindow().save(outputDir(QStringLiteral("chat")) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    int rowsShown() const
    {
        QQuickItem *list = item("conversationRail");
        if (!list)
            list = item("conversationList");
        return list ? list->property("count").toInt() : -1;
    }

    std::unique_ptr<PageRenderer> renderer;
};

} // namespace

TEST_F(ChatFrame, TheChatSectionAndItsShortcuts)
{
    ASSERT_TRUE(showHome({1280, 800}, QStringLiteral("dark"))) << renderer->errorText().toStdString();
    home()->switchHomeTab(4);
    ASSERT_TRUE(waitUntil([&] { return shown("chatChannelListPage"); }));
    // The sign-in's sync fills the list: the demo book's 30 conversations.
    ASSERT_TRUE(waitUntil([&] { return rowsShown() == 30; }, 30000)) << rowsShown();
    EXPECT_FALSE(shown("chatDeskBackInRail")); // inside the section: no back of its own
    // With their unread badges: the counts follow the synced history.
    auto *unread = locator().find<UnreadCountService>();
    ASSERT_TRUE(waitUntil([&] { return unread->chatUnreadCount() > 0; })) << "the badges missed the synced history";
    EXPECT_TRUE(waitUntil([&] { return !textOf(item("railSummary")).contains(QLatin1String(" 0 unread")); }))
        << textOf(item("railSummary")).toStdString();
    spin(300);
    save(QStringLiteral("frame-chat-section"));

    // Add friend on top of the frame, and back.
    press("addFriend");
    ASSERT_TRUE(waitUntil([&] { return shown("addFriendPage"); }));
    EXPECT_TRUE(shown("deskEmptyState"));
    back();
    EXPECT_TRUE(shown("chatChannelListPage"));

    // The contacts: the demo book's friends, the service accounts left out.
    press("contacts");
    ASSERT_TRUE(waitUntil([&] { return shown("contactsPage"); }));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *list = item("contactList");
        return list && list->property("count").toInt() == 23; // 22 friends and the top entry
    })) << (item("contactList") ? item("contactList")->property("count").toInt() : -1);
    EXPECT_TRUE(shown("addFriendRow"));
    // Its add-friend row opens add friend on top of it.
    press("addFriendRow");
    ASSERT_TRUE(waitUntil([&] { return shown("addFriendPage"); }));
    AppNavigator::instance()->pop();
    ASSERT_TRUE(waitUntil([&] { return shown("contactsPage"); }));
    back();
    EXPECT_TRUE(renderer->errors().isEmpty()) << renderer->errorText().toStdString();
}

TEST_F(ChatFrame, OnAPhoneTheListOpensOnTopWithABackControl)
{
    ASSERT_TRUE(showHome({393, 851}, QStringLiteral("light"))) << renderer->errorText().toStdString();
    // What the community's chat shortcut does (CommunityHomeController::openChat).
    ASSERT_TRUE(home()->openPage(QStringLiteral("ChatChannelListPage")));
    ASSERT_TRUE(waitUntil([&] { return shown("chatChannelListPage") && shown("chatListBack"); }));
    ASSERT_TRUE(waitUntil([&] { return rowsShown() == 30; }, 30000)) << rowsShown();
    spin(600); // the push's transition
    save(QStringLiteral("frame-chat-pushed-phone"));
    press("chatListBack");
    ASSERT_TRUE(waitUntil([&] { return !shown("chatChannelListPage") && shown("homeFrame"); }));
    EXPECT_TRUE(renderer->errors().isEmpty()) << renderer->errorText().toStdString();
}
