// A group's blacklist against the sandbox: the stored rows only, a block
// storing the member's name and avatar of that moment before it is sent
// (a member already blocked here stops silently, nothing sent), an unblock
// asked first; a change the server did not take (a refusal, an HTTP error,
// a cut answer) is undone or not made, and said; one change at a time; and
// the page in both layouts and themes: the picker (members without a
// profile not offered), its question, the unblock asked first.
#include "chatpagetesting.h"
#include "grouptesting.h"
#include "groupblacklistcontroller.h"

#include <QElapsedTimer>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/Quorvi/Chat/groups/GroupBlacklistPage.qml"));

QStringList idsOf(const QVariantList &rows)
{
    QStringList ids;
    for (const QVariant &r : rows)
        ids << r.toMap().value("userId").toString();
    return ids;
}

class GroupBlacklistTest : public ChatPageTest {
protected:
    // Forex Desk (7001): the owner 300, members 301 to 304 and 305 without
    // a profile; 310 blocked before.
    void seed()
    {
        addContact(friendRow("7001", "Forex Desk", {}, true));
        runTask(db->runInBatch([&](ChatBatch &b) {
            const char *const names[] = {"Aiko Pilot", "Marco Rossi", "Chloé Dubois", "李雷", "Omar Haddad"};
            for (int i = 0; i < 5; ++i) {
                const QString id = QString::number(300 + i);
                b.insert(groupAndUserInsertCompanion("7001", id, i == 0 ? 9 : -1, QString()));
                b.insert(groupMemberInfoInsertCompanion(id, QString::fromUtf8(names[i]), QString()));
            }
            b.insert(groupAndUserInsertCompanion("7001", QStringLiteral("305"), -1, QString()));
        }));
        runTask(db->insertTableRow(GroupBlackUserData{"7001", "310", "", "Earlier Troll"}));
    }
    std::unique_ptr<GroupBlacklistController> open(const QString &groupId = QStringLiteral("7001"))
    {
        auto c = std::make_unique<GroupBlacklistController>(groupId);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->status() == QLatin1String("success"); }));
        properties = {{QStringLiteral("controller"), QVariant::fromValue(c.get())}};
        return c;
    }
    sandbox::ChatSandbox &chat() { return sandbox().state<sandbox::ChatSandbox>(); }
    QStringList storedIds()
    {
        QStringList ids;
        for (const GroupBlackUserData &row : runTask(db->selectGroupBlacklist("7001")))
            ids << row.userId;
        return ids;
    }
};

} // namespace

TEST_F(GroupBlacklistTest, BlockAndUnblock)
{
    seed();
    signIn();
    auto c = open();
    EXPECT_EQ(idsOf(c->rows()), QStringList{"310"});

    ASSERT_TRUE(runTask(c->openBlockPicker()));
    EXPECT_EQ(idsOf(c->pickerCandidates()), (QStringList{"300", "301", "302", "303", "304"}));
    ASSERT_TRUE(runTask(c->blockGroupMember("302")));
    EXPECT_EQ(chat().blacklistChanges, (QList<QJsonObject>{{{"groupId", "7001"}, {"userId", "302"}}}));
    // In the table's order (by user id).
    EXPECT_EQ(storedIds(), (QStringList{"302", "310"}));
    EXPECT_EQ(c->rows().first().toMap().value("name").toString(), QStringLiteral("Chloé Dubois"));
    // The name stays as it was when blocked.
    runTask(db->upsertTableRow(groupMemberInfoInsertCompanion("302", "Renamed", QString())));
    runTask(c->loadGroupBlacklist());
    EXPECT_EQ(c->rows().first().toMap().value("name").toString(), QStringLiteral("Chloé Dubois"));

    // Already blocked here: stops silently, nothing sent.
    EXPECT_FALSE(runTask(c->blockGroupMember("302")));
    EXPECT_EQ(chat().blacklistChanges.size(), 1);
    EXPECT_FALSE(c->busy());

    // The server first, then the row.
    ASSERT_TRUE(runTask(c->unblockGroupMember("310")));
    EXPECT_EQ(chat().blacklistChanges.last(), (QJsonObject{{"groupId", "7001"}, {"userId", "310"}}));
    EXPECT_EQ(storedIds(), QStringList{"302"});
    EXPECT_EQ(idsOf(c->rows()), QStringList{"302"});
    EXPECT_TRUE(toasts.texts().isEmpty());

    // Without a stored group the picker does not open.
    auto none = open(QStringLiteral("9999"));
    EXPECT_TRUE(none->rows().isEmpty());
    EXPECT_FALSE(runTask(none->openBlockPicker()));
}

TEST_F(GroupBlacklistTest, ChangesNotTakenAreUndoneAndSaid)
{
    seed();
    signIn();
    auto c = open();
    ASSERT_TRUE(runTask(c->openBlockPicker()));
    for (const RefusalCase &r : kRefusalCases) {
        sandbox::ChatFaultSwitch s;
        s.fault = r.fault;
        chat().switches.insert("setBlackList", s);
        chat().switches.insert("removeBlackList", s);
        const qsizetype before = toasts.texts().size();
        EXPECT_FALSE(runTask(c->blockGroupMember("303")));
        EXPECT_EQ(storedIds(), QStringList{"310"});
        EXPECT_EQ(idsOf(c->rows()), QStringList{"310"});
        EXPECT_FALSE(runTask(c->unblockGroupMember("310")));
        EXPECT_EQ(storedIds(), QStringList{"310"});
        ASSERT_EQ(toasts.texts().size(), before + 2);
        if (r.toast)
            EXPECT_EQ(toasts.texts().last(), QString::fromLatin1(r.toast));
    }
    EXPECT_TRUE(chat().blacklistChanges.isEmpty());
    chat().switches.clear();

    // One change at a time.
    sandbox().setHolding(true);
    c->startUnblock("310");
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    EXPECT_TRUE(c->busy());
    EXPECT_FALSE(runTask(c->blockGroupMember("303")));
    sandbox().setHolding(false);
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    ASSERT_TRUE(waitUntil([&] { return !c->busy(); }));
    EXPECT_EQ(chat().blacklistChanges.size(), 1);
    EXPECT_TRUE(storedIds().isEmpty());
}

TEST_F(GroupBlacklistTest, ThePageThePickerAndTheQuestions)
{
    seed();
    signIn();
    auto c = open();
    EXPECT_EQ(renderer.renderAll(kPage, "chat", "group-blacklist", pageOptions(kDesktop)).size(), 4)
        << renderer.errorText().toStdString();
    ASSERT_TRUE(showPage(kPage, pageOptions(kPhone))) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("blacklistRow_310")));

    // Unblock asked first; Cancel changes nothing.
    emitSignal(item("blacklistRemove_310"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("blacklistUnblockDialogCancel")); }));
    emitSignal(anywhere("blacklistUnblockDialogCancel"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return !shown(anywhere("blacklistUnblockDialogCancel")); }));
    EXPECT_TRUE(chat().blacklistChanges.isEmpty());

    // The picker: no member without a profile; a pick asks, OK blocks and closes both.
    emitSignal(item("blacklistAdd"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("pickerMember_301")); }));
    EXPECT_FALSE(anywhere("pickerMember_305"));
    emitSignal(anywhere("pickerMember_301"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("blacklistBlockDialogOk")); }));
    EXPECT_EQ(textOf(anywhere("blacklistBlockDialogMember")), QStringLiteral("Marco Rossi"));
    // The picker slides in: the picture after it has.
    QElapsedTimer slide;
    slide.start();
    waitUntil([&] { return slide.elapsed() > 400; });
    saveWindow("group-blacklist-question");
    emitSignal(anywhere("blacklistBlockDialogOk"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return !shown(anywhere("pickerMember_301")) && !c->busy(); }));
    EXPECT_EQ(storedIds(), (QStringList{"301", "310"}));
    ASSERT_TRUE(waitUntil([&] { return shown(item("blacklistRow_301")); }));

    // The unblock confirmed.
    emitSignal(item("blacklistRemove_310"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("blacklistUnblockDialogOk")); }));
    emitSignal(anywhere("blacklistUnblockDialogOk"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return !c->busy() && storedIds() == QStringList{"301"}; }));
}
