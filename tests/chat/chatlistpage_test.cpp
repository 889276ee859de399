// The conversation list page over a seeded chat database, rendered at both
// sizes in both themes (PNGs under <test-output>/chat), and what it shows
// and does: the rows' marks and badges in both layouts, the desktop rail
// and inspector (selection, tight space, quick actions), the compact
// delete with its confirmation, and the reloads when the page comes into
// view.
#include "applifecycle.h"
#include "appnavigator.h"
#include "chatpagetesting.h"
#include "conversationlistcontroller.h"
#include "unreadcountservice.h"

#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/Quorvi/Chat/conversations/ChatChannelListPage.qml"));

class ChatListPage : public ChatPageTest {
protected:
    void SetUp() override
    {
        ChatPageTest::SetUp();
        properties = {{QStringLiteral("embedded"), false}};
    }
    void signInAndCount()
    {
        signIn();
        auto *unread = locator().find<UnreadCountService>();
        ASSERT_TRUE(unread);
        runTask(unread->refreshChatUnreadCounts());
    }
    RenderOptions options(QSize size, const QString &theme = QStringLiteral("dark")) const
    {
        return pageOptions(size, theme, [](QQuickItem *root) {
            QQuickItem *page = findItem(root, QStringLiteral("chatChannelListPage"));
            auto *c = page ? page->property("controller").value<ConversationListController *>() : nullptr;
            return c && c->loaded();
        });
    }
    bool show(QSize size, const QString &theme = QStringLiteral("dark")) { return showPage(kPage, options(size, theme)); }
    ConversationListController *controller() const
    {
        QQuickItem *page = item(QStringLiteral("chatChannelListPage"));
        return page ? page->property("controller").value<ConversationListController *>() : nullptr;
    }
};

} // namespace

TEST_F(ChatListPage, TheListAndItsMarksInBothLayoutsAndThemes)
{
    seedConversationList();
    signInAndCount();
    EXPECT_EQ(renderer.renderAll(kPage, QStringLiteral("chat"), QStringLiteral("conversation-list"), options(kDesktop)).size(), 4)
        << renderer.errorText().toStdString();

    // Compact: each row's marks.
    ASSERT_TRUE(show(kPhone)) << renderer.errorText().toStdString();
    const QString me = kMe;
    EXPECT_EQ(textOf(in("conversationTile_200" + me, "tileBadge")), QStringLiteral("99"));
    EXPECT_TRUE(shown(in("conversationTile_200" + me, "pinMark")));
    EXPECT_EQ(textOf(in("conversationTile_700" + me, "tileBadge")), QStringLiteral("99+"));
    EXPECT_TRUE(shown(in("conversationTile_700" + me, "mentionMark")));
    EXPECT_EQ(textOf(in("conversationTile_700" + me, "tilePreview")),
              QStringLiteral("Ann: @Demo Trader  closing gold at 2,345.10"));
    // Muted: the mute mark in place of the badge.
    EXPECT_TRUE(shown(in("conversationTile_201" + me, "muteMark")));
    EXPECT_FALSE(shown(in("conversationTile_201" + me, "tileBadge")));
    EXPECT_EQ(textOf(in("conversationTile_201" + me, "tileName")), QStringLiteral("Bob"));
    // Read: no badge (0), the delivery mark; the failed one's error mark.
    EXPECT_FALSE(shown(in("conversationTile_202" + me, "tileBadge")));
    EXPECT_TRUE(shown(in("conversationTile_202" + me, "deliveryMark")));
    EXPECT_TRUE(shown(in("conversationTile_203" + me, "deliveryMark")));
    EXPECT_EQ(textOf(in("conversationTile_204" + me, "tilePreview")), QString());

    // Desktop: the rail's cards and summary (the sum of every unread count).
    ASSERT_TRUE(show(kDesktop)) << renderer.errorText().toStdString();
    EXPECT_EQ(textOf(item("railSummary")), QStringLiteral("7 threads · 202 unread"));
    EXPECT_EQ(textOf(in("conversationCard_200" + me, "cardBadge")), QStringLiteral("99"));
    EXPECT_EQ(textOf(in("conversationCard_700" + me, "cardBadge")), QStringLiteral("99+"));
    EXPECT_TRUE(shown(in("conversationCard_700" + me, "cardMention")));
    EXPECT_FALSE(shown(in("conversationCard_202" + me, "cardBadge")));
    // Nothing selected yet: the first row (Zoe, pinned) is inspected.
    EXPECT_EQ(textOf(item("inspectorName")), QStringLiteral("Zoe"));
    EXPECT_EQ(textOf(item("inspectorUnreadChip")), QStringLiteral("99 unread"));
    EXPECT_EQ(textOf(in("factDelivery", "factValue")), QStringLiteral("Incoming"));
}

TEST_F(ChatListPage, TheEmptyListInBothLayouts)
{
    signInAndCount();
    EXPECT_EQ(renderer.renderAll(kPage, QStringLiteral("chat"), QStringLiteral("conversation-list-empty"), options(kDesktop)).size(), 4)
        << renderer.errorText().toStdString();
    ASSERT_TRUE(show(kDesktop)) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("chatDeskEmpty")));
    EXPECT_FALSE(shown(item("chatDeskWorkspace")));
    // The compact layout: the header over an empty list, no text of its own.
    ASSERT_TRUE(show(kPhone)) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("chatListSearch")));
    EXPECT_FALSE(item("chatDeskEmpty"));
    EXPECT_EQ(item("conversationList")->property("count").toInt(), 0);
}

TEST_F(ChatListPage, TheDesktopRailAndInspector)
{
    seedConversationList();
    signInAndCount();
    const QString me = kMe;
    // Tight below 1220 wide: the narrow rail and the short line.
    struct Space {
        QSize size;
        double rail;
        const char *line;
    };
    const Space spaces[] = {
        {{1100, 800}, 318, "Pinned in the desktop conversation workspace."},
        {{1280, 700}, 318, "Pinned in the desktop conversation workspace."},
        {{1400, 800}, 352, "Inspect the selected conversation before jumping into the full chat view."},
    };
    for (const Space &s : spaces) {
        SCOPED_TRACE(s.size.width());
        ASSERT_TRUE(show(s.size)) << renderer.errorText().toStdString();
        EXPECT_DOUBLE_EQ(item("chatDeskRail")->width(), s.rail);
        EXPECT_EQ(textOf(item("inspectorLine")), QString::fromLatin1(s.line));
    }

    // A click selects, the inspector follows; its quick actions switch the row.
    emitSignal(item("conversationCard_201" + me), "selectRequested");
    EXPECT_EQ(textOf(item("inspectorName")), QStringLiteral("Bob"));
    QSignalSpy reloaded(controller(), &ConversationListController::reloaded);
    emitSignal(item("inspectorMute"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return reloaded.count() >= 1; }));
    EXPECT_FALSE(controller()->rows()->rows().at(controller()->rows()->indexOfId("201" + me)).muted);
    EXPECT_EQ(item("inspectorMute")->property("label").toString(), QStringLiteral("Mute"));
    emitSignal(item("inspectorPin"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return reloaded.count() >= 2; }));
    EXPECT_EQ(item("inspectorPin")->property("label").toString(), QStringLiteral("Unpin"));
    // The selection stays on Bob across the reloads, though he moved.
    EXPECT_EQ(textOf(item("inspectorName")), QStringLiteral("Bob"));

    // Opening the conversation pushes its room.
    emitSignal(item("inspectorOpen"), "clicked");
    EXPECT_TRUE(waitUntil([] { return AppNavigator::instance()->currentRoute() == QStringLiteral("/chat/room"); }));
    EXPECT_FALSE(ToastCenter::instance()->showing());
    // The desktop layout has no delete.
    EXPECT_FALSE(item("swipeDelete"));
}

TEST_F(ChatListPage, CompactDeleteAsksFirst)
{
    seedConversationList();
    signInAndCount();
    const QString me = kMe;
    ASSERT_TRUE(show(kPhone)) << renderer.errorText().toStdString();
    QQuickItem *tile = item("conversationTile_205" + me);
    ASSERT_TRUE(tile);
    // Swiped open: the three actions, labelled for the row's state.
    evaluate(tile, QStringLiteral("swipe.open(-1)"));
    test::spin(500);
    EXPECT_EQ(evaluate(tile, QStringLiteral("swipe.position")).toDouble(), -1.0);
    EXPECT_TRUE(shown(in("conversationTile_205" + me, "swipeDelete")));

    QSignalSpy reloaded(controller(), &ConversationListController::reloaded);
    emitSignal(in("conversationTile_205" + me, "swipeDelete"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(findItem(renderer.window()->contentItem(), "deleteDialogName")); }));
    EXPECT_EQ(textOf(findItem(renderer.window()->contentItem(), "deleteDialogName")), QStringLiteral("Marco Rossi"));
    EXPECT_TRUE(popupPanelHolds(findItem(renderer.window()->contentItem(), "deleteDialogName")));
    test::spin(300); // the dialog's entry
    saveWindow(QStringLiteral("conversation-delete-phone-dark"));
    // Cancel: nothing changes, nothing reloads.
    emitSignal(findItem(renderer.window()->contentItem(), "deleteDialogCancel"), "clicked");
    test::spin(100);
    EXPECT_EQ(reloaded.count(), 0);
    EXPECT_GE(controller()->rows()->indexOfId("205" + me), 0);
    // OK: hidden, and gone from the list.
    emitSignal(tile, "deleteRequested");
    ASSERT_TRUE(waitUntil([&] { return shown(findItem(renderer.window()->contentItem(), "deleteDialogOk")); }));
    emitSignal(findItem(renderer.window()->contentItem(), "deleteDialogOk"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return controller()->rows()->indexOfId("205" + me) < 0; }));
    EXPECT_EQ(controller()->rows()->count(), 6);

    // The add menu hangs from its tile, its one entry on its panel.
    emitSignal(item("chatListAdd"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(findItem(renderer.window()->contentItem(), "addMenuAddFriend")); }));
    EXPECT_TRUE(popupPanelHolds(findItem(renderer.window()->contentItem(), "addMenuAddFriend")));
    test::spin(300);
    saveWindow(QStringLiteral("conversation-add-menu-phone-dark"));
}

TEST_F(ChatListPage, ReloadsWhenThePageComesIntoView)
{
    seedConversationList();
    signInAndCount();
    ASSERT_TRUE(show(kPhone)) << renderer.errorText().toStdString();
    test::spin(100);
    LogCapture log; // from here: the opening's reloads (and a resume of the app the window's showing made) are done
    const auto reloads = [&] { return log.count(QStringLiteral("conversation list: reload")); };
    // Covered and shown again (the chat room above it closed): once.
    QQuickItem *page = item("chatChannelListPage");
    page->setVisible(false);
    page->setVisible(true);
    EXPECT_TRUE(waitUntil([&] { return reloads() == 1; }));
    // The app paused and resumed: once more.
    appLifecycle().setPaused(true);
    appLifecycle().setPaused(false);
    EXPECT_TRUE(waitUntil([&] { return reloads() == 2; }));
    // Resized across 960 px: the page stays, its rows too; no reload.
    QSignalSpy reset(controller()->rows(), &QAbstractItemModel::modelReset);
    renderer.window()->resize(kDesktop);
    test::spin(200);
    EXPECT_EQ(reloads(), 2);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(controller()->rows()->count(), 7);
}
