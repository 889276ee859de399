// The contacts and their letter index: a name's section letter (pinyin of a
// Chinese name, "#" for anything not A to Z) as a table, the list's order,
// sections, index letters and top entry, and the controller over a chat
// database: its configuration, the emptying reloads on the two events, and
// the sign-in's sync filling the list from the sandbox's demo book.
#include "chatevents.h"
#include "chattesting.h"
#include "contactindex.h"
#include "contactscontroller.h"
#include "eventbus.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

FriendInfoData friendOf(const QString &id, const QString &name, const QString &remark = {})
{
    FriendInfoData f;
    f.id = id;
    f.friendId = id;
    f.friendName = name;
    f.remark = remark;
    f.isFriend = true;
    return f;
}

// "tag name" of each entry, with "*" before a section start.
QStringList shapeOf(const QList<ContactIndexEntry> &entries)
{
    QStringList out;
    for (const ContactIndexEntry &e : entries)
        out << (e.showSectionHeader ? QStringLiteral("*") : QString()) + e.tag + QLatin1Char(' ') + e.name;
    return out;
}

QStringList shapeOf(const ContactEntriesModel &model)
{
    return shapeOf(model.entries());
}

} // namespace

TEST(ContactTags, SectionLetterOfEachKindOfName)
{
    const struct {
        const char *name;
        const char *tag;
    } cases[] = {
        {"Zoe", "Z"},       {"zoe", "Z"},        {"张三", "Z"},    {"阿明", "A"},   {"田中 花子", "T"},
        {"欧阳", "O"},      {"1st Friend", "#"}, {"007", "#"},     {"_trader", "#"}, {"Élodie", "#"},
        {"Åsa", "#"},       {"김민준", "#"},     {" Bob", "#"},    {"", "#"},       {"🚀 Rocket", "#"},
        {"Ｚoe", "#"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(contactTagOf(QString::fromUtf8(c.name)), QString::fromUtf8(c.tag)) << c.name;
}

TEST(ContactIndex, OrderSectionsIndexAndTopEntry)
{
    const QList<FriendInfoData> friends{
        friendOf("200", "Zoe"),          friendOf("201", "Alice", "Bob"), friendOf("202", QString::fromUtf8("张三")),
        friendOf("203", "1st Friend"),   friendOf("0001", "Assistant"),   friendOf("204", "bella"),
        friendOf("205", QString::fromUtf8("Élodie")), friendOf("206", "Anna"), friendOf("0815", "Service Desk"),
    };
    // Ids beginning with "0" are left out; A to Z then "#", by name inside
    // a letter; the remark names and sorts the row.
    const QList<ContactIndexEntry> plain = contactIndexEntries(friends, false);
    EXPECT_EQ(shapeOf(plain), (QStringList{"*A Anna", "*B bella", "B Bob", "*Z Zoe", QString::fromUtf8("Z 张三"),
                                           "*# 1st Friend", QString::fromUtf8("# Élodie")}));
    EXPECT_EQ(contactIndexLetters(plain), (QStringList{"A", "B", "Z", "#"}));
    EXPECT_EQ(plain.at(1).id, QStringLiteral("204"));

    // The top entry leads, no section of its own, and leads the index.
    const QList<ContactIndexEntry> withTop = contactIndexEntries(friends, true);
    ASSERT_EQ(withTop.size(), plain.size() + 1);
    EXPECT_EQ(withTop.first(), (ContactIndexEntry{"0", "0", {}, QString::fromUtf16(kTopEntryTag), false}));
    EXPECT_EQ(withTop.mid(1), plain);
    EXPECT_EQ(contactIndexLetters(withTop).first(), QString::fromUtf16(kTopEntryTag));

    // No friend (or only service accounts): nothing, the top entry neither.
    EXPECT_TRUE(contactIndexEntries({}, true).isEmpty());
    EXPECT_TRUE(contactIndexEntries({friendOf("0001", "Assistant")}, true).isEmpty());
}

class ContactsTest : public ChatTest {
protected:
    void seed()
    {
        addContact(friendRow("200", "Zoe"));
        addContact(friendRow("201", "Alice", "Bob"));
        addContact(friendRow("202", QString::fromUtf8("张三")));
        addContact(friendRow("0001", "Assistant"));
        addContact(friendRow("700", "Forex Desk", {}, true)); // a group: read, not listed
    }
    std::unique_ptr<ContactsController> startContacts(bool top, const QStringList &disabled = {})
    {
        auto c = std::make_unique<ContactsController>();
        c->setShowTopEntry(top);
        c->setDisabledIds(disabled);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->loaded(); }, 10000));
        return c;
    }
};

TEST_F(ContactsTest, TheFriendsAsThePickersAndTheContactsPageSeeThem)
{
    seed();
    signIn();
    // The invite picker: no top entry; the group's members listed, not to be chosen.
    auto picker = startContacts(false, {"201"});
    EXPECT_EQ(shapeOf(*picker->entries()), (QStringList{"*B Bob", "*Z Zoe", QString::fromUtf8("Z 张三")}));
    EXPECT_EQ(picker->indexLetters(), (QStringList{"B", "Z"}));
    EXPECT_EQ(picker->groups().size(), 1);
    const ContactEntriesModel &rows = *picker->entries();
    EXPECT_TRUE(rows.data(rows.index(0), ContactEntriesModel::DisabledRole).toBool());
    EXPECT_FALSE(rows.data(rows.index(1), ContactEntriesModel::DisabledRole).toBool());
    EXPECT_EQ(rows.sectionRowOf(QStringLiteral("Z")), 1);
    EXPECT_EQ(rows.sectionRowOf(QStringLiteral("#")), -1);

    // The contacts page (a header row) and the card picker (the flag) both lead with the top entry.
    auto page = std::make_unique<ContactsController>();
    page->setHasHeader(true);
    page->start();
    ASSERT_TRUE(waitUntil([&] { return page->loaded(); }, 10000));
    EXPECT_EQ(page->entries()->entryAt(0).value("isTop"), true);
    EXPECT_EQ(startContacts(true)->indexLetters(), (QStringList{QString::fromUtf16(kTopEntryTag), "B", "Z"}));
}

TEST_F(ContactsTest, WithoutFriendsTheListIsEmptyTopEntryIncluded)
{
    addContact(friendRow("700", "Forex Desk", {}, true));
    signIn();
    auto c = startContacts(true);
    EXPECT_EQ(c->entries()->count(), 0);
    EXPECT_TRUE(c->indexLetters().isEmpty());
    EXPECT_EQ(c->groups().size(), 1); // the groups still load
}

TEST_F(ContactsTest, AFriendDeletedOrASyncFinishedEmptiesAndReloads)
{
    seed();
    signIn();
    auto c = startContacts(true);
    ASSERT_EQ(c->entries()->count(), 4);
    const struct {
        const char *what;
        std::function<void()> publish;
    } events[] = {
        {"friend deleted", [] { appEventBus().publish(FriendDeletedEvent{QStringLiteral("200")}); }},
        {"sync finished", [] { appEventBus().publish(ChatSyncFinishedEvent{}); }},
    };
    int removed = 0;
    for (const auto &e : events) {
        // The store changed before the event (the user page ended the friendship).
        FriendInfoCompanion noFriend;
        noFriend.isFriend = false;
        runTask(db->updateFriendInfoColumns(QString::number(200 + removed), noFriend));
        ++removed;
        QList<int> counts;
        const auto conn = QObject::connect(c->entries(), &ContactEntriesModel::countChanged,
                                           [&] { counts << c->entries()->count(); });
        e.publish();
        EXPECT_TRUE(waitUntil([&] { return c->entries()->count() == 4 - removed; })) << e.what;
        QObject::disconnect(conn);
        EXPECT_EQ(counts, (QList<int>{0, 4 - removed})) << e.what << ": emptied first";
    }
    // Not listening any more once gone.
    c.reset();
    appEventBus().publish(ChatSyncFinishedEvent{});
    test::spin(50);
}

TEST_F(ContactsTest, TheSignInSyncFillsTheListFromTheDemoBook)
{
    // The demo user's book of the sandbox: 24 friends, two of them service
    // accounts ("0001", "0815"), Chinese, digit and accented names.
    useDemoChatBook();
    auto c = std::make_unique<ContactsController>();
    c->setShowTopEntry(true);
    c->start();
    signIn();
    ASSERT_TRUE(waitUntil([&] { return c->entries()->count() == 23; }, 20000)) << c->entries()->count();
    const QList<ContactIndexEntry> &e = c->entries()->entries();
    QStringList ids;
    for (const ContactIndexEntry &x : e)
        ids << x.id;
    EXPECT_FALSE(ids.contains("0001"));
    EXPECT_FALSE(ids.contains("0815"));
    const auto tagOf = [&](const char *id) {
        const auto it = std::find_if(e.cbegin(), e.cend(), [&](const ContactIndexEntry &x) { return x.id == id; });
        return it == e.cend() ? QString() : it->tag;
    };
    EXPECT_EQ(tagOf("200101"), "L");                          // 李雷
    EXPECT_EQ(tagOf("200103"), "F");                          // 王芳, remark "Fang (FX)"
    EXPECT_EQ(tagOf("200106"), "Z");                          // Zoë Müller
    EXPECT_EQ(tagOf("200107"), "J");                          // José Álvarez
    EXPECT_EQ(tagOf("200109"), "#");                          // Åsa Lindqvist
    EXPECT_EQ(tagOf("200104"), "#");                          // 007
    EXPECT_EQ(tagOf("200113"), "#");                          // 김민준
    EXPECT_EQ(c->indexLetters().first(), QString::fromUtf16(kTopEntryTag));
    EXPECT_EQ(c->indexLetters().last(), "#");
}
