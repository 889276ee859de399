// The add friend page against the sandbox's directory, rendered at both
// sizes in both themes (PNGs under <test-output>/chat): the empty state,
// the hints of the two modes, the result card of a user (banner, gender,
// the ID chip, relation and verification), of a friend and of a user
// without user ID, the tight desk, and the verification dialog (Cancel
// sends nothing, OK sends the message and closes the dialog alone; the
// buttons take no press while a request runs).
#include "addfriendcontroller.h"
#include "chatpagetesting.h"
#include "frienddata.h"

#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kAddFriendPage(QStringLiteral("qrc:/Quorvi/Chat/friends/AddFriendPage.qml"));
const QString kRequestPath = QStringLiteral("/quorvi-bff-app/api/mob/social/friend-request/sendFriendRequest");

class AddFriendPageTest : public ChatPageTest {
protected:
    bool show(QSize size, const QString &theme = QStringLiteral("dark"))
    {
        return showPage(kAddFriendPage, pageOptions(size, theme));
    }
    AddFriendController *controller() const
    {
        QQuickItem *page = item(QStringLiteral("addFriendPage"));
        return page ? page->property("controller").value<AddFriendController *>() : nullptr;
    }
    // Types into the page's field and presses Search, as the user does.
    void search(const QString &mode, const QString &text)
    {
        AddFriendController *c = controller();
        ASSERT_TRUE(c);
        emitSignal(item("modeTab_" + mode), "clicked");
        c->setSearchText(text);
        QSignalSpy done(c, &AddFriendController::searchFinished);
        emitSignal(item("addFriendSearch"), "clicked");
        ASSERT_TRUE(done.wait(5000));
    }
    QString valueOf(const char *box) const { return textOf(in(QString::fromLatin1(box), "infoValue")); }
    sandbox::FriendDirectory &directory() { return sandbox().state<sandbox::FriendDirectory>(); }
};

} // namespace

TEST_F(AddFriendPageTest, TheEmptyPageAndTheModesHints)
{
    signIn();
    EXPECT_EQ(renderer.renderAll(kAddFriendPage, QStringLiteral("chat"), QStringLiteral("add-friend-empty"),
                                 pageOptions(kDesktop)).size(), 4)
        << renderer.errorText().toStdString();
    ASSERT_TRUE(show(kDesktop)) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("deskEmptyState")));
    EXPECT_FALSE(shown(item("deskResultCard")));
    EXPECT_EQ(textOf(item("deskSearchHint")), QStringLiteral("Enter a user ID"));
    EXPECT_EQ(item("addFriendField")->property("placeholderText").toString(), QStringLiteral("Enter a user ID"));
    emitSignal(item("modeTab_email"), "clicked");
    EXPECT_EQ(textOf(item("deskSearchHint")), QStringLiteral("Enter an email address"));
    EXPECT_EQ(item("addFriendField")->property("placeholderText").toString(), QStringLiteral("Enter an email address"));
    // Search with an empty field: nothing goes out.
    sandbox().clearRequests();
    emitSignal(item("addFriendSearch"), "clicked");
    test::spin(100);
    EXPECT_TRUE(sandbox().requests().isEmpty());
    // The compact page shows no card without a user.
    ASSERT_TRUE(show(kPhone)) << renderer.errorText().toStdString();
    EXPECT_FALSE(shown(item("compactResultCard")));
}

TEST_F(AddFriendPageTest, TheCardsOfAUserAFriendAndAUserWithoutId)
{
    signIn();
    ASSERT_TRUE(show(kDesktop)) << renderer.errorText().toStdString();
    search("shotId", "880201");
    EXPECT_TRUE(shown(item("deskResultCard")));
    EXPECT_EQ(textOf(item("deskFoundName")), QStringLiteral("Mia Chen"));
    EXPECT_EQ(item("idChip")->property("text").toString(), QStringLiteral("ID 880201"));
    EXPECT_EQ(item("emailChip")->property("text").toString(), QStringLiteral("mia.chen@quorvi.test"));
    EXPECT_EQ(valueOf("relationBox"), QStringLiteral("Available"));
    EXPECT_EQ(valueOf("verificationBox"), QStringLiteral("Required"));
    EXPECT_TRUE(shown(item("addFriendButton")));
    EXPECT_EQ(item("genderBadge")->property("color").value<QColor>(), QColor(0xFF4081));

    // The result in both layouts and themes (the banner's picture is not
    // served: the gradient shows).
    EXPECT_EQ(renderer.renderAllInline(R"(
        import QtQuick
        import Quorvi.Chat
        AddFriendPage { Component.onCompleted: { controller.searchText = "880201"; controller.startSearch() } })",
                                       QStringLiteral("chat"), QStringLiteral("add-friend-found"),
                                       pageOptions(kDesktop, QStringLiteral("dark"), [](QQuickItem *root) {
                                           QQuickItem *p = findItem(root, QStringLiteral("addFriendPage"));
                                           auto *c = p ? p->property("controller").value<AddFriendController *>() : nullptr;
                                           return c && c->hasFoundUser();
                                       }))
                  .size(),
              4)
        << renderer.errorText().toStdString();

    // A friend already: the gold box and relation, no add button; the ID sent as a number.
    ASSERT_TRUE(show(kDesktop)) << renderer.errorText().toStdString();
    search("shotId", "880106");
    EXPECT_EQ(item("idChip")->property("text").toString(), QStringLiteral("ID 880106"));
    EXPECT_TRUE(shown(item("deskAlreadyFriend")));
    EXPECT_EQ(valueOf("relationBox"), QStringLiteral("Already friends"));
    EXPECT_FALSE(shown(item("addFriendButton")));
    // No user ID: "ID --"; an address with a slash found as it is.
    search("email", "nadia/desk@quorvi.test");
    EXPECT_EQ(item("idChip")->property("text").toString(), QStringLiteral("ID --"));
    EXPECT_EQ(valueOf("verificationBox"), QStringLiteral("Open"));

    // Compact: the friend's card says so in gold, without the button.
    ASSERT_TRUE(show(kPhone)) << renderer.errorText().toStdString();
    search("shotId", "880106");
    EXPECT_TRUE(shown(item("compactResultCard")));
    EXPECT_TRUE(shown(item("alreadyFriend")));
    EXPECT_FALSE(shown(item("addFriendButton")));
    // An unknown ID takes the card away.
    search("shotId", "123");
    EXPECT_FALSE(shown(item("compactResultCard")));
}

TEST_F(AddFriendPageTest, TheVerificationDialog)
{
    signIn();
    ASSERT_TRUE(show(kPhone, QStringLiteral("light"))) << renderer.errorText().toStdString();
    search("shotId", "880201");
    // Cancel: nothing sent.
    emitSignal(item("addFriendButton"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("verificationField")); }));
    EXPECT_EQ(anywhere("verificationField")->property("placeholderText").toString().isEmpty(), false);
    EXPECT_TRUE(popupPanelHolds(anywhere("verificationField")));
    test::spin(300); // the dialog's entry
    saveWindow(QStringLiteral("add-friend-verification-phone-light"));
    emitSignal(anywhere("verificationCancel"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return !shown(anywhere("verificationField")); }));
    EXPECT_TRUE(directory().sent.isEmpty());

    // OK: the typed message goes, the dialog closes, the page stays; while
    // the request runs the buttons take no press.
    emitSignal(item("addFriendButton"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown(anywhere("verificationField")); }));
    anywhere("verificationField")->setProperty("text", QStringLiteral("Hi Mia, FX desk here"));
    directory().holdAnswers = true;
    emitSignal(anywhere("verificationOk"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(kRequestPath) == 1; }));
    EXPECT_TRUE(controller()->busy());
    EXPECT_FALSE(anywhere("verificationOk")->isEnabled());
    EXPECT_FALSE(item("addFriendButton")->isEnabled());
    EXPECT_FALSE(item("addFriendSearch")->isEnabled());
    ASSERT_TRUE(sandbox().releaseHeld(kRequestPath));
    ASSERT_TRUE(waitUntil([&] { return !shown(anywhere("verificationField")); }));
    ASSERT_EQ(directory().sent.size(), 1);
    EXPECT_EQ(directory().sent.first().message, QStringLiteral("Hi Mia, FX desk here"));
    EXPECT_TRUE(shown(item("compactResultCard")));
    EXPECT_EQ(toasts.texts(), QStringList{"Friend request sent"});
}

TEST_F(AddFriendPageTest, TheTightDesk)
{
    signIn();
    for (const QSize size : {QSize(1100, 800), QSize(1280, 760), QSize(1400, 820)}) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(show(size)) << renderer.errorText().toStdString();
        QQuickItem *page = item("addFriendPage");
        const bool tight = page->width() < 1220 || page->height() < 760;
        EXPECT_DOUBLE_EQ(item("addFriendDeskColumn")->width(), tight ? 360.0 : 396.0);
    }
}
