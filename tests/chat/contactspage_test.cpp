// The contacts page and the contact list it is made of, rendered at both
// sizes in both themes (PNGs under <test-output>/chat): the add-friend row
// in the top entry's place, the sections, the letter index (a touch jumps
// to a section and shows the letter while held; "↑" goes back to the top),
// what a tap opens; a picker's disabled rows and its empty top entry; and
// no friend at all.
#include "chatpagetesting.h"
#include "contactscontroller.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kContactsPage(QStringLiteral("qrc:/Quorvi/Chat/contacts/ContactsPage.qml"));

class ContactsPageTest : public ChatPageTest {
protected:
    // Enough friends for a list longer than the window, under many letters.
    void seedManyFriends()
    {
        const char *const names[] = {"Anna", "Aiko", "Ben", "Bob", "Carla", "Chen", "Dana", "Eli", "Finn", "Gao",
                                     "Hana", "Ivan", "Jon", "Kai", "Lena", "Mia", "Nora", "Omar", "Pia", "Quinn",
                                     "Rosa", "Sam", "Tom", "Uma", "Vera", "Wen", "Xia", "Yuri", "Zoe", "1st Friend"};
        int id = 200;
        for (const char *n : names)
            addContact(friendRow(QString::number(id++), QString::fromUtf8(n)));
        addContact(friendRow(QString::number(id++), QString::fromUtf8("张三")));
        addContact(friendRow(QString::number(id++), QStringLiteral("Alice"), QStringLiteral("Bobby")));
    }
    static bool contactsLoaded(QQuickItem *root)
    {
        QQuickItem *list = findItem(root, QStringLiteral("contactIndexList"));
        auto *c = list ? list->property("controller").value<ContactsController *>() : nullptr;
        return c && c->loaded();
    }
    bool show(QSize size, const QString &theme = QStringLiteral("dark"))
    {
        return showPage(kContactsPage, pageOptions(size, theme, contactsLoaded));
    }
    QQuickItem *listView() const { return item(QStringLiteral("contactList")); }
    // The centre of a letter's cell on the index bar (16 units a letter; at
    // the phone's size a unit is a pixel).
    QPoint letterCell(int index) const
    {
        QQuickItem *bar = item(QStringLiteral("letterIndex"));
        return bar->mapToScene(QPointF(bar->width() / 2, 16.0 * index + 8)).toPoint();
    }
};

} // namespace

TEST_F(ContactsPageTest, TheContactsInBothLayoutsWithTheirIndex)
{
    seedManyFriends();
    signIn();
    EXPECT_EQ(renderer.renderAll(kContactsPage, QStringLiteral("chat"), QStringLiteral("contacts"),
                                 pageOptions(kDesktop, QStringLiteral("dark"), contactsLoaded))
                  .size(),
              4)
        << renderer.errorText().toStdString();

    ASSERT_TRUE(show(kPhone)) << renderer.errorText().toStdString();
    EXPECT_EQ(textOf(item("contactsTitle")), QStringLiteral("Contacts"));
    // The top entry's row is the add-friend row; then the sections.
    EXPECT_TRUE(shown(in("contactRow_0", "addFriendRow")));
    EXPECT_FALSE(shown(in("contactRow_0", "sectionHeader")));
    EXPECT_TRUE(shown(in("contactRow_201", "sectionHeader"))); // Aiko opens A (by name before Anna)
    EXPECT_EQ(textOf(in("contactRow_201", "sectionLetter")), QStringLiteral("A"));
    EXPECT_FALSE(shown(in("contactRow_200", "sectionHeader")));
    EXPECT_EQ(textOf(in("contactRow_231", "contactName")), QStringLiteral("Bobby"));

    // Touching a letter jumps to its section and shows the letter while held.
    QQuickItem *list = listView();
    ASSERT_TRUE(list);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), list->property("originY").toDouble());
    QQuickWindow *window = renderer.window();
    const QStringList letters = item("contactIndexList")->property("controller").value<ContactsController *>()->indexLetters();
    ASSERT_EQ(letters.first(), QString::fromUtf8("↑"));
    const int zAt = int(letters.indexOf(QStringLiteral("Z")));
    QTest::mousePress(window, Qt::LeftButton, {}, letterCell(zAt));
    EXPECT_TRUE(waitUntil([&] { return shown(item("letterBubble")); }));
    EXPECT_EQ(item("contactIndexList")->property("touchedLetter").toString(), QStringLiteral("Z"));
    QTest::mouseRelease(window, Qt::LeftButton, {}, letterCell(zAt));
    EXPECT_TRUE(waitUntil([&] { return !shown(item("letterBubble")); }));
    EXPECT_GT(list->property("contentY").toDouble(), 500.0);
    // "↑" goes back to the top.
    QTest::mouseClick(window, Qt::LeftButton, {}, letterCell(0));
    EXPECT_TRUE(waitUntil([&] { return list->property("contentY").toDouble() == list->property("originY").toDouble(); }));

    // A contact's tap opens the user's page (not there yet).
    emitSignal(in("contactRow_201", "contactLine"), "clicked");
    ASSERT_TRUE(waitUntil([] { return !toastShown().isEmpty(); }));
    EXPECT_EQ(toastShown(), QStringLiteral("Coming soon, stay tuned"));
}

TEST_F(ContactsPageTest, APickerWithDisabledMembersAndAnEmptyTopRow)
{
    addContact(friendRow("200", "Zoe"));
    addContact(friendRow("201", "Bob"));
    signIn();
    const QByteArray picker = R"(
        import QtQuick
        import Quorvi.Chat
        ContactIndexList {
            property var chosen: []
            title: qsTrId("chat_selectContact")
            showTopEntry: true
            disabledIds: ["201"]
            onSelected: (entry) => chosen = chosen.concat([entry.contactId])
        })";
    ASSERT_FALSE(renderer.renderInline(picker, pageOptions(kPhone, QStringLiteral("light"), contactsLoaded)).isNull())
        << renderer.errorText().toStdString();
    QQuickItem *root = item("contactIndexList");
    ASSERT_TRUE(root);
    // The top entry's row holds nothing; "↑" leads the index.
    QQuickItem *top = item("contactRow_0");
    ASSERT_TRUE(top);
    EXPECT_DOUBLE_EQ(top->height(), 0.0);
    EXPECT_EQ(root->property("controller").value<ContactsController *>()->indexLetters().first(), QString::fromUtf8("↑"));
    // A member is shown but takes no tap; another contact is handed back.
    EXPECT_TRUE(shown(in("contactRow_201", "contactLine")));
    EXPECT_FALSE(in("contactRow_201", "contactLine")->isEnabled());
    EXPECT_TRUE(in("contactRow_200", "contactLine")->isEnabled());
    QTest::mouseClick(renderer.window(), Qt::LeftButton, {},
                      in("contactRow_201", "contactLine")->mapToScene({20, 20}).toPoint());
    QTest::mouseClick(renderer.window(), Qt::LeftButton, {},
                      in("contactRow_200", "contactLine")->mapToScene({20, 20}).toPoint());
    EXPECT_EQ(root->property("chosen").toStringList(), QStringList{"200"});
    EXPECT_EQ(textOf(item("contactsTitle")), QStringLiteral("Select Contact"));
}

TEST_F(ContactsPageTest, WithoutFriendsNothingIsListed)
{
    addContact(friendRow("700", "Forex Desk", {}, true));
    signIn();
    EXPECT_EQ(renderer.renderAll(kContactsPage, QStringLiteral("chat"), QStringLiteral("contacts-empty"),
                                 pageOptions(kDesktop, QStringLiteral("dark"), contactsLoaded))
                  .size(),
              4)
        << renderer.errorText().toStdString();
    ASSERT_TRUE(show(kPhone)) << renderer.errorText().toStdString();
    EXPECT_EQ(listView()->property("count").toInt(), 0);
    EXPECT_FALSE(item("addFriendRow"));
    EXPECT_FALSE(shown(item("letterIndex")));
}
