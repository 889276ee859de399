// The chat directory search: the controller on a sped-up clock (one search
// 800 ms after the last change, with the keyword then; the match rules of
// the store's contains-search) and the page in both layouts (PNGs under
// <test-output>/chat): the summary card and the two empty states of the
// desk, the highlighted names and nickname lines, the compact list without
// an empty state, what a result opens.
#include "appnavigator.h"
#include "chatpagetesting.h"
#include "friendsearchcontroller.h"
#include "timing.h"

#include <QSignalSpy>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kSearchPage(QStringLiteral("qrc:/Quorvi/Chat/search/ChatDirectorySearchPage.qml"));

class DirectoryTest : public ChatPageTest {
protected:
    void seed()
    {
        addContact(friendRow("200", "Zoe"));
        addContact(friendRow("201", "Alice", "Bob the Broker"));
        addContact(friendRow("202", "Zoltan"));
        addContact(friendRow("700", "Forex Desk", {}, true));
        addContact(friendRow("701", "Zone Traders", {}, true));
        // Not a friend any more: never found.
        FriendInfoCompanion gone = friendRow("203", "Zora");
        gone.isFriend = false;
        addContact(gone);
    }
    static QStringList idsOf(const FriendSearchController &c)
    {
        QStringList ids;
        for (const FriendInfoData &f : c.results()->rows())
            ids << f.id;
        return ids;
    }
    QStringList searchNow(FriendSearchController &c, const QString &keyword)
    {
        runTask(c.runSearch(keyword));
        return idsOf(c);
    }
};

} // namespace

TEST_F(DirectoryTest, WhatAKeywordFinds)
{
    seed();
    signIn();
    FriendSearchController c;
    const struct {
        const char *keyword;
        QStringList ids;
    } cases[] = {
        {"zo", {"200", "202", "701"}},      // names, contacts and groups; not Zora (no friend)
        {"ZO", {"200", "202", "701"}},      // ASCII letters in any case
        {"broker", {"201"}},                // the remark alone
        {"alice", {"201"}},                 // the name behind a remark
        {"%", {"200", "201", "202", "700", "701"}}, // a wildcard as typed: every friend row
        {"Z_e", {"200"}},                   // "_" stands for one character
        {"nobody", {}},
        {"", {}},
    };
    for (const auto &k : cases)
        EXPECT_EQ(searchNow(c, QString::fromUtf8(k.keyword)), k.ids) << k.keyword;
}

TEST_F(DirectoryTest, OneSearchAfterTheTypingStops)
{
    seed();
    signIn();
    ClockSpeed fast(10); // 800 ms of app time in 80 ms
    FriendSearchController c;
    QSignalSpy searched(&c, &FriendSearchController::searched);
    qint64 searchedAt = 0;
    QObject::connect(&c, &FriendSearchController::searched, [&] { searchedAt = timing::monotonicMs(); });
    // Typed letter by letter: the keyword follows at once, the results
    // once, not before 800 ms (app time) after the last letter.
    for (const char *typed : {"Z", "Zo", "Zol"})
        c.setKeyword(QString::fromLatin1(typed));
    const qint64 typedAt = timing::monotonicMs();
    EXPECT_EQ(c.keyword(), QStringLiteral("Zol"));
    EXPECT_TRUE(c.pending());
    EXPECT_EQ(searched.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return searched.count() == 1; }));
    EXPECT_GE(searchedAt - typedAt, 800);
    EXPECT_EQ(idsOf(c), QStringList{"202"});
    EXPECT_FALSE(c.pending());
    ASSERT_TRUE(spinAppTime(std::chrono::seconds(2)));
    EXPECT_EQ(searched.count(), 1);

    // Typed and deleted again within the 800 ms: one search, with the empty
    // keyword, which leaves no results.
    searched.clear();
    c.setKeyword(QStringLiteral("Zoe"));
    c.setKeyword(QString());
    ASSERT_TRUE(waitUntil([&] { return searched.count() == 1; }));
    ASSERT_TRUE(spinAppTime(std::chrono::seconds(2)));
    EXPECT_EQ(searched.count(), 1);
    EXPECT_TRUE(c.results()->rows().isEmpty());
}

TEST_F(DirectoryTest, TheDeskAndTheCompactList)
{
    seed();
    signIn();
    auto *c = new FriendSearchController;
    QObject guard;
    c->setParent(&guard);
    properties = {{QStringLiteral("controller"), QVariant::fromValue(c)}};

    // No keyword: "-" and 0, the first empty state; typing goes to the field.
    ASSERT_TRUE(showPage(kSearchPage, pageOptions(kDesktop))) << renderer.errorText().toStdString();
    EXPECT_TRUE(waitUntil([&] { return item("directorySearchField")->hasActiveFocus(); }));
    EXPECT_EQ(textOf(in("summaryQuery", "summaryValue")), QStringLiteral("-"));
    EXPECT_EQ(textOf(in("summaryResults", "summaryValue")), QStringLiteral("0"));
    EXPECT_TRUE(shown(item("directoryNoKeyword")));
    EXPECT_FALSE(shown(item("directoryNoResults")));
    EXPECT_EQ(renderer.renderAll(kSearchPage, QStringLiteral("chat"), QStringLiteral("directory-empty"),
                                 pageOptions(kDesktop)).size(), 4);

    // A keyword nothing matches: the second empty state.
    runTask(c->runSearch(QStringLiteral("nobody")));
    c->setKeyword(QStringLiteral("nobody"));
    ASSERT_TRUE(showPage(kSearchPage, pageOptions(kDesktop))) << renderer.errorText().toStdString();
    EXPECT_FALSE(shown(item("directoryNoKeyword")));
    EXPECT_TRUE(shown(item("directoryNoResults")));

    // A remark match: the remark first, highlighted, then the nickname line.
    c->setKeyword(QStringLiteral("bro"));
    runTask(c->runSearch(QStringLiteral("bro")));
    ASSERT_TRUE(showPage(kSearchPage, pageOptions(kDesktop))) << renderer.errorText().toStdString();
    EXPECT_EQ(textOf(in("summaryQuery", "summaryValue")), QStringLiteral("bro"));
    EXPECT_EQ(textOf(in("summaryResults", "summaryValue")), QStringLiteral("1"));
    QQuickItem *row = item("directoryDeskRow_201");
    ASSERT_TRUE(row);
    EXPECT_EQ(in("directoryDeskRow_201", "resultName")->property("text").toString(), QStringLiteral("Bob the Broker"));
    EXPECT_TRUE(in("directoryDeskRow_201", "resultName")->property("highlighting").toBool());
    EXPECT_EQ(in("directoryDeskRow_201", "resultNickname")->property("text").toString(), QStringLiteral("Nickname: Alice"));

    // Groups show their member count; the renders with results (a remark
    // match among them).
    c->setKeyword(QStringLiteral("o"));
    runTask(c->runSearch(QStringLiteral("o")));
    EXPECT_EQ(renderer.renderAll(kSearchPage, QStringLiteral("chat"), QStringLiteral("directory"),
                                 pageOptions(kDesktop)).size(), 4);
    ASSERT_TRUE(showPage(kSearchPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(in("directoryRow_701", "resultGroupCount")));
    EXPECT_EQ(textOf(in("directoryRow_701", "resultGroupCount")), QStringLiteral("(3)"));
    EXPECT_FALSE(shown(in("directoryRow_200", "resultNickname")));
    // The compact layout keeps the field's text and shows no empty state.
    EXPECT_EQ(textOf(item("directorySearchField")), QStringLiteral("o"));
    EXPECT_FALSE(shown(item("directoryNoKeyword")));
    EXPECT_FALSE(shown(item("directoryNoResults")));

    // Opening a group: its home page; a contact: the user's page (not there yet).
    emitSignal(item("directoryRow_701"), "clicked");
    AppNavigator *nav = AppNavigator::instance();
    ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == QLatin1String("/chat/group/home"); }));
    EXPECT_EQ(nav->currentArguments().value("groupId").toString(), QStringLiteral("701"));
    EXPECT_FALSE(nav->currentArguments().value("openedFromChat").toBool());
    emitSignal(item("directoryRow_200"), "clicked");
    ASSERT_TRUE(waitUntil([] { return !toastShown().isEmpty(); }));
    EXPECT_EQ(toastShown(), QStringLiteral("Coming soon, stay tuned"));
}
