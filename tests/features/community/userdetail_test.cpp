// Another user's page: the profile reply's reader and the profile made of
// it, who sees what, the friend's local data (the conversation made, the
// synced e-mail kept, the media tiles), the actions (follow one at a time,
// friend request with and without a message, remark, removal, pin and mute,
// the hidden conversation opened) against the sandbox, and the fans and
// following lists (paging, refresh, follow toggles by id).
#include "appnavigator.h"
#include "chatevents.h"
#include "chattesting.h"
#include "eventbus.h"
#include "jsonread.h"
#include "socialdata.h"
#include "socialmodels.h"
#include "userconnectionscontroller.h"
#include "userdetailcontroller.h"
#include "userpages.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

const QString kPilot = QStringLiteral("100012");
const QString kPilotChannel = QStringLiteral("100012100001");

class UserPageTest : public ChatTest {
protected:
    sandbox::SocialSandbox &social() { return sandbox().state<sandbox::SocialSandbox>(); }
    sandbox::ChatBook &book() { return sandbox().state<sandbox::ChatSandbox>().books[kMe]; }

    // A page's controller, loaded as the route's start does.
    std::unique_ptr<UserDetailController> open(const QString &userId)
    {
        auto c = std::make_unique<UserDetailController>(userId);
        c->onInit();
        EXPECT_TRUE(waitUntil([&] { return !c->loading(); }));
        return c;
    }
    // The pilot as a friend of the server and of this device, with a
    // conversation unless told otherwise.
    void makePilotFriend(bool withConversation = true)
    {
        book().addFriend(kPilot, QStringLiteral("Aiko Pilot"));
        FriendInfoCompanion row = friendRow(kPilot, QStringLiteral("Aiko (old)"));
        row.email = QStringLiteral("aiko@synced.test");
        addContact(row);
        if (withConversation)
            addConversation(kPilotChannel, kPilot, minutesAgo(60));
    }
    void addMedia(int count)
    {
        for (int i = 0; i < count; ++i) {
            const bool video = i % 2 == 1;
            ChatRecordCompanion m = chatMessage(QStringLiteral("m%1").arg(i), kPilotChannel, kPilot,
                                                video ? QStringLiteral("video") : QStringLiteral("image"),
                                                QStringLiteral("https://x.test/media-%1").arg(i), minutesAgo(50 - i));
            m.mediaCoverUrl = QStringLiteral("https://x.test/cover-%1").arg(i);
            addMessage(m);
        }
    }
};

} // namespace

TEST(UserProfileModel, MapsAReply)
{
    struct Case {
        const char *json;
        bool gender;
        int fans;
    };
    const Case cases[] = {
        {R"({"gender": 1, "fansCount": 7})", true, 7},
        {R"({"gender": 0})", false, 0},
        {R"({"gender": 2, "fansCount": 3.9})", false, 3},
        {R"({})", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const SocialUserInfo s = socialUserInfoFrom(UserHomepage::fromJson(objectOf(c.json)));
        EXPECT_EQ(s.gender, c.gender);
        EXPECT_EQ(s.fansNumber, c.fans);
        EXPECT_EQ(s.focusNumber, 0);
        EXPECT_EQ(s.articleNumber, 0);
    }
    const UserHomepage full = UserHomepage::fromJson(objectOf(R"({"userId": 9007199254740993, "nickname": "Aiko",
        "countryText": "Japan", "country": "JP", "followCount": 4, "articleCount": 12, "isFocus": true,
        "isFriend": true, "allowedAddFriend": false, "verificationFriend": true, "title": "Gold", "titleIcon": "i"})"));
    const SocialUserInfo s = socialUserInfoFrom(full);
    EXPECT_EQ(s.id, "9007199254740993"); // the id's own digits
    EXPECT_EQ(s.country, "Japan");
    EXPECT_EQ(s.articleNumber, 12);
    EXPECT_TRUE(s.isFocus && s.isFriend && s.verificationFriend);
    EXPECT_FALSE(s.addFriend);
    EXPECT_EQ(s.titleIcon, "i");
    EXPECT_EQ(UserHomepage::fromJson(full.toJson()), full);
    EXPECT_EQ(full.toJson().size(), 23);
    EXPECT_EQ(s.toJson().size(), 22);

    // A count, flag or gender of another JSON type fails the whole reply.
    for (const char *bad : {R"({"gender": "1"})", R"({"fansCount": "12"})", R"({"isFocus": 1})", R"({"isFriend": "true"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(UserHomepage::fromJson(objectOf(bad)), JsonReadError);
    }
}

TEST(UserProfileModel, MediaAndConnectionsPieces)
{
    ChatRecordData image;
    image.type = QStringLiteral("image");
    image.message = QStringLiteral("https://x/p.jpg");
    image.mediaCoverUrl = QStringLiteral("https://x/c.jpg");
    ChatRecordData video = image;
    video.type = QStringLiteral("video");
    ChatRecordData bare = image;
    bare.message.clear();
    EXPECT_EQ(mediaTileSource(image), "https://x/p.jpg");
    EXPECT_EQ(mediaTileSource(video), "https://x/c.jpg"); // a video always its cover
    EXPECT_EQ(mediaTileSource(bare), "https://x/c.jpg");  // no picture: the cover
    EXPECT_EQ(mediaItemFromChatRecord(video).thumbnailUrl, "https://x/c.jpg");
    EXPECT_EQ(mediaItemFromChatRecord(image).thumbnailUrl, "https://x/p.jpg");

    const UserCard card = UserCard::fromJson(objectOf(R"({"userId": 42, "name": "Zoe"})"));
    EXPECT_EQ(fanEntryFromCard(card, true), (FanEntry{"42", "", "Zoe", true, true}));
    EXPECT_FALSE(fanEntryFromCard(card, false).isSubscribe);

    // The desktop grid: 3 columns from 1440, 2 from 1120.
    UserPages *pages = UserPages::create(nullptr, nullptr);
    for (const auto &[width, columns] : {std::pair{1119.0, 1}, {1120.0, 2}, {1439.0, 2}, {1440.0, 3}})
        EXPECT_EQ(pages->connectionColumns(width), columns) << width;
}

TEST_F(UserPageTest, WhoSeesWhat)
{
    signIn();
    book().addFriend(QStringLiteral("200101"), QStringLiteral("Li Lei"));
    addContact(friendRow(QStringLiteral("200101"), QStringLiteral("Li Lei")));
    addConversation(QStringLiteral("200101100001"), QStringLiteral("200101"), minutesAgo(5));
    book().addFriend(QStringLiteral("200102"), QStringLiteral("Han Meimei")); // a friend without a contact row here
    struct Case {
        const char *id;
        bool friendActions;
        bool self;
        bool addFriend;
    };
    const Case cases[] = {
        {"200101", true, false, true},  // a friend with a conversation
        {"200102", false, false, true}, // a friend the device does not know yet: the request button
        {"300201", false, false, true}, // a stranger
        {"300204", false, false, false}, // a stranger who takes no requests: the disabled button
        {"100001", false, true, true},  // oneself: neither Follow nor a request
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const auto page = open(QString::fromLatin1(c.id));
        ASSERT_TRUE(page->hasProfile());
        EXPECT_EQ(page->friendActionsShown(), c.friendActions);
        EXPECT_EQ(page->viewingSelf(), c.self);
        EXPECT_EQ(page->profile()->addFriend, c.addFriend);
        EXPECT_FALSE(page->mediaShown());
    }
}

TEST_F(UserPageTest, FriendsLocalDataIsKeptUp)
{
    signIn();
    makePilotFriend(false);
    addMedia(4);
    const auto page = open(kPilot);
    // The conversation is made for the friend, and the page shows the actions.
    ASSERT_TRUE(page->chatSnapshot());
    EXPECT_EQ(page->chatSnapshot()->userId, kPilot);
    EXPECT_FALSE(page->chatSnapshot()->isFixedTop || page->chatSnapshot()->isMute || page->chatSnapshot()->isHiden);
    EXPECT_TRUE(runTask(db->getConversationById(kPilotChannel)).has_value());
    EXPECT_TRUE(page->friendActionsShown());
    EXPECT_EQ(page->loadStatus(), UserDetailController::LoadStatus::loading); // not a success: the full path
    // The contact row follows the profile, the synced e-mail stays.
    const auto row = runTask(db->getFriendInfoById(kPilot));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->friendName, "Aiko Pilot");
    EXPECT_EQ(row->email, "aiko@synced.test");
    EXPECT_EQ(page->displayName(), "Aiko Pilot");

    // Four media: three tiles, the last standing for the one more.
    EXPECT_EQ(page->mediaCount(), 4);
    const QVariantList tiles = page->mediaTiles();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[0].toMap().value("source"), "https://x.test/cover-3"); // newest first, a video: its cover
    EXPECT_EQ(tiles[1].toMap().value("source"), "https://x.test/media-2"); // a picture: itself
    EXPECT_EQ(tiles[2].toMap().value("more"), 1);
    EXPECT_EQ(tiles[1].toMap().value("more"), 0);

    // The gallery's pages: the newest, then those older than the last shown.
    const QList<MediaItem> first = runTask(page->loadRecentUserMedia());
    ASSERT_EQ(first.size(), 4);
    EXPECT_TRUE(runTask(page->loadOlderUserMedia(first.at(1).id)).size() == 2);
    EXPECT_TRUE(runTask(page->loadOlderUserMedia(first.last().id)).isEmpty());
}

TEST_F(UserPageTest, ThreeMediaAreThreePlainTiles)
{
    signIn();
    makePilotFriend();
    addMedia(3);
    const auto page = open(kPilot);
    const QVariantList tiles = page->mediaTiles();
    ASSERT_EQ(tiles.size(), 3);
    for (const QVariant &t : tiles)
        EXPECT_EQ(t.toMap().value("more"), 0);
}

TEST_F(UserPageTest, FollowOneAtATime)
{
    signIn();
    const auto page = open(QStringLiteral("300201"));
    ASSERT_FALSE(page->following());
    social().holdAnswers = true;
    auto first = page->toggleUserFollow();
    EXPECT_TRUE(page->followBusy());
    // A second press while the first runs sends nothing and answers none.
    EXPECT_EQ(runTask(page->toggleUserFollow()), std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    social().holdAnswers = false;
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    EXPECT_EQ(runTask(std::move(first)), std::optional<bool>(true));
    EXPECT_FALSE(page->followBusy());
    EXPECT_TRUE(page->following());
    EXPECT_EQ(social().countOf("follow-user"), 1);
    EXPECT_EQ(page->profile()->fansNumber, 4); // no count changes

    // Unfollow; a refusal changes nothing.
    social().faults.insert(QStringLiteral("unfollow-user"), QStringLiteral("business"));
    EXPECT_EQ(runTask(page->toggleUserFollow()), std::nullopt);
    EXPECT_TRUE(page->following());
    EXPECT_FALSE(page->followBusy());
    social().faults.clear();
    EXPECT_EQ(runTask(page->toggleUserFollow()), std::optional<bool>(false));
    EXPECT_FALSE(page->following());
}

TEST_F(UserPageTest, FriendRequestWithAndWithoutMessage)
{
    signIn();
    // Leo asks for no message: sent at once with "".
    const auto leo = open(QStringLiteral("300202"));
    QSignalSpy leoAsked(leo.get(), &UserDetailController::friendMessageWanted);
    leo->requestFriendship();
    EXPECT_TRUE(waitUntil([&] { return social().countOf("apply-friend") == 1; }));
    EXPECT_EQ(leoAsked.count(), 0);
    EXPECT_EQ(social().actions.last().body, (QJsonObject{{"userId", "300202"}, {"remark", ""}}));
    // Mia wants a message: the page is asked for it first.
    const auto mia = open(QStringLiteral("300201"));
    QSignalSpy miaAsked(mia.get(), &UserDetailController::friendMessageWanted);
    mia->requestFriendship();
    EXPECT_EQ(miaAsked.count(), 1);
    EXPECT_EQ(social().countOf("apply-friend"), 1);
    EXPECT_TRUE(runTask(mia->sendFriendRequest(QStringLiteral("EUR/USD, hi"))));
    EXPECT_TRUE(waitUntil([&] { return networkIdle() && !mia->loading(); })); // the profile asked for again
    EXPECT_EQ(social().actions.last().body, (QJsonObject{{"userId", "300201"}, {"remark", "EUR/USD, hi"}}));
    // A refused request: no reload, the profile stays.
    social().faults.insert(QStringLiteral("apply-friend"), QStringLiteral("http"));
    const int loads = sandbox().requestsTo(sandbox::appPath("/app-api/v1/friend/user-info")).size();
    EXPECT_FALSE(runTask(mia->sendFriendRequest(QString())));
    EXPECT_EQ(sandbox().requestsTo(sandbox::appPath("/app-api/v1/friend/user-info")).size(), loads);
    EXPECT_TRUE(mia->hasProfile());
}

TEST_F(UserPageTest, RemarkAndRemoval)
{
    signIn();
    makePilotFriend();
    const auto page = open(kPilot);
    ASSERT_TRUE(page->friendActionsShown());
    QList<FriendInfoData> changedContacts;
    QStringList deleted;
    auto s1 = appEventBus().subscribe<ContactInfoChangedEvent>(page.get(), [&](const ContactInfoChangedEvent &e) { changedContacts << e.contact; });
    auto s2 = appEventBus().subscribe<FriendDeletedEvent>(page.get(), [&](const FriendDeletedEvent &e) { deleted << e.friendId; });

    // A remark saved: on the server, in the row, on the page, announced.
    EXPECT_TRUE(runTask(page->saveFriendRemark(QStringLiteral("Aiko (gold)"))));
    EXPECT_EQ(social().actions.last().body, (QJsonObject{{"userId", kPilot}, {"remark", "Aiko (gold)"}}));
    EXPECT_EQ(runTask(db->getFriendInfoById(kPilot))->remark, "Aiko (gold)");
    EXPECT_EQ(page->displayName(), "Aiko (gold)");
    EXPECT_TRUE(waitUntil([&] { return changedContacts.size() == 1; }));
    EXPECT_EQ(page->loadStatus(), UserDetailController::LoadStatus::success);
    // An empty remark is a remark too: the name shows again.
    EXPECT_TRUE(runTask(page->saveFriendRemark(QString())));
    EXPECT_EQ(page->displayName(), "Aiko Pilot");

    // A refused removal changes nothing.
    social().faults.insert(QStringLiteral("delete-friend"), QStringLiteral("business"));
    EXPECT_FALSE(runTask(page->removeFriend()));
    EXPECT_TRUE(page->friendActionsShown());
    EXPECT_TRUE(runTask(db->getFriendInfoById(kPilot))->isFriend);
    social().faults.clear();
    // Removed: the row's flag, the page without the friend actions, the event.
    EXPECT_TRUE(runTask(page->removeFriend()));
    EXPECT_EQ(social().actions.last().body, (QJsonObject{{"id", kPilot}}));
    EXPECT_FALSE(runTask(db->getFriendInfoById(kPilot))->isFriend);
    EXPECT_FALSE(page->friendActionsShown());
    EXPECT_FALSE(page->profile()->isFriend);
    EXPECT_FALSE(page->chatSnapshot());
    EXPECT_TRUE(waitUntil([&] { return deleted == QStringList{kPilot}; }));
}

TEST_F(UserPageTest, PinMuteAndTheHiddenConversation)
{
    signIn();
    makePilotFriend();
    runTask(db->setConversationHidden(kPilotChannel));
    const auto page = open(kPilot);
    QList<ChatSnapInfoData> changed;
    auto sub = appEventBus().subscribe<ConversationSettingsChangedEvent>(page.get(), [&](const ConversationSettingsChangedEvent &e) { changed << e.conversation; });
    // Pin and mute are stored, shown and announced; a second press while
    // one is stored does nothing. The database's worker may write the pin
    // before the controller awaits it (then it is done at once and there is
    // nothing to press against), so the second press is tried only while
    // the pin is still under way.
    auto pin = page->toggleUserChatPin();
    if (page->conversationBusy())
        EXPECT_FALSE(runTask(page->toggleUserChatMute()));
    EXPECT_TRUE(runTask(std::move(pin)));
    EXPECT_TRUE(page->pinned());
    EXPECT_TRUE(runTask(page->toggleUserChatMute()));
    EXPECT_TRUE(page->muted());
    const auto stored = runTask(db->getConversationById(kPilotChannel));
    EXPECT_TRUE(stored->isFixedTop && stored->isMute && stored->isHiden);
    EXPECT_TRUE(waitUntil([&] { return changed.size() == 2; }));

    // Message opens the room of a conversation the list hides; it stays hidden.
    EXPECT_TRUE(runTask(page->openUserChat()));
    EXPECT_TRUE(runTask(db->getConversationById(kPilotChannel))->isHiden);
    // Without a conversation nothing opens.
    EXPECT_FALSE(runTask(open(QStringLiteral("300201"))->openUserChat()));
}

TEST_F(UserPageTest, AProfileThatFailsShowsItsErrorAndLoadsAgain)
{
    signIn();
    struct Case {
        const char *id;
        const char *fault;
    };
    for (const Case &c : {Case{"300201", "business"}, Case{"300201", "http"}, Case{"300201", "json"},
                          Case{"300201", "nodata"}, Case{"300299", ""}}) {
        SCOPED_TRACE(std::string(c.id) + " " + c.fault);
        social().faults.insert(QStringLiteral("user-info"), QString::fromLatin1(c.fault));
        const auto page = open(QString::fromLatin1(c.id));
        EXPECT_FALSE(page->hasProfile());
        EXPECT_TRUE(page->failed());
        EXPECT_FALSE(page->errorText().isEmpty());
    }
    social().faults.clear();
    const auto page = open(QStringLiteral("300201"));
    social().faults.insert(QStringLiteral("user-info"), QStringLiteral("http"));
    runTask(page->loadUserDetail()); // a later failure keeps the profile shown
    EXPECT_TRUE(page->hasProfile());
    EXPECT_FALSE(page->failed());
}

TEST_F(UserPageTest, ALateProfileIsDropped)
{
    signIn();
    const auto page = open(QStringLiteral("300201"));
    social().holdAnswers = true;
    page->reload();
    EXPECT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    social().profileOverrides.insert(QStringLiteral("300201"), QJsonObject{{"nickname", "Newest"}});
    social().holdAnswers = false;
    runTask(page->loadUserDetail()); // the newer load answers first
    EXPECT_EQ(page->displayName(), "Newest");
    social().profileOverrides.insert(QStringLiteral("300201"), QJsonObject{{"nickname", "Stale"}});
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    EXPECT_TRUE(waitUntil([&] { return networkIdle(); }));
    EXPECT_EQ(page->displayName(), "Newest");
}

// ---- Fans and following lists ----

namespace {

class ConnectionsTest : public UserPageTest {
protected:
    std::unique_ptr<UserConnectionsController> list(const QString &userId, bool fans, int count)
    {
        social().fansCounts.insert(userId, count);
        auto c = std::make_unique<UserConnectionsController>(userId, fans);
        c->onInit();
        EXPECT_TRUE(waitUntil([&] { return !c->paging()->loading(); }));
        return c;
    }
    int fansRequests() { return int(sandbox().requestsTo(sandbox::appPath("/app-api/v1/friend/fans-list")).size()); }
};

} // namespace

TEST_F(ConnectionsTest, Paging)
{
    signIn();
    struct Case {
        int count;
        int afterFirst;
        bool noMoreAfterFirst;
    };
    for (const Case &c : {Case{12, 12, true}, Case{30, 30, false}, Case{0, 0, true}, Case{65, 30, false}}) {
        SCOPED_TRACE(c.count);
        const int before = fansRequests();
        const auto l = list(QStringLiteral("500") + QString::number(c.count), true, c.count);
        EXPECT_EQ(l->entries()->rowCount(), c.afterFirst);
        EXPECT_EQ(l->paging()->noMore(), c.noMoreAfterFirst);
        // To the end, one page at a time.
        while (!l->paging()->noMore()) {
            l->loadMore();
            EXPECT_TRUE(waitUntil([&] { return !l->paging()->loading(); }));
        }
        EXPECT_EQ(l->entries()->rowCount(), c.count);
        EXPECT_EQ(fansRequests() - before, c.count / 30 + 1);
        // A refresh after the end starts again and may page on.
        runTask(l->reloadUserConnections());
        EXPECT_EQ(l->entries()->rowCount(), std::min(c.count, 30));
        EXPECT_EQ(l->paging()->noMore(), c.count < 30);
    }
    const auto sent = sandbox().requestsTo(sandbox::appPath("/app-api/v1/friend/fans-list")).last().json();
    EXPECT_EQ(sent, (QJsonObject{{"page", 1}, {"pageSize", 30}, {"query", QJsonObject{{"id", "50065"}}}}));
}

TEST_F(ConnectionsTest, AFailedPageIsAskedForAgain)
{
    signIn();
    social().faults.insert(QStringLiteral("fans-list"), QStringLiteral("json"));
    const auto l = list(kPilot, true, 65);
    EXPECT_EQ(l->entries()->rowCount(), 0);
    EXPECT_TRUE(l->failed());
    EXPECT_FALSE(l->paging()->noMore());
    social().faults.clear();
    l->loadMore();
    EXPECT_TRUE(waitUntil([&] { return l->entries()->rowCount() == 30; }));
    EXPECT_FALSE(l->failed());
    EXPECT_EQ(l->paging()->page(), 2);
}

TEST_F(ConnectionsTest, ARefreshDropsTheRunningPage)
{
    signIn();
    const auto l = list(kPilot, true, 65);
    social().holdAnswers = true;
    l->loadMore(); // page 2, held
    EXPECT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    social().holdAnswers = false;
    runTask(l->reloadUserConnections());
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    EXPECT_TRUE(waitUntil([&] { return networkIdle(); }));
    EXPECT_EQ(l->entries()->rowCount(), 30); // page 2's late answer is not appended
    EXPECT_EQ(l->paging()->page(), 2);
}

TEST_F(ConnectionsTest, FollowTogglesGoByIdOneAtATime)
{
    signIn();
    const auto fans = list(kPilot, true, 65);
    const auto following = list(kPilot, false, 65);
    EXPECT_TRUE(fans->entries()->entries().at(0).isSubscribe);  // fans start followed
    EXPECT_FALSE(following->entries()->entries().at(0).isSubscribe);

    const QString first = fans->entries()->entries().at(0).userId;
    social().holdAnswers = true;
    auto press = fans->toggleConnectionFollow(first);
    EXPECT_TRUE(fans->entries()->isBusy(first));
    EXPECT_FALSE(runTask(fans->toggleConnectionFollow(first))); // a second press sends nothing
    EXPECT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    // A refresh meanwhile: the answer changes the same user, wherever he stands.
    social().holdAnswers = false;
    social().fansCounts.insert(kPilot, 64);
    runTask(fans->reloadUserConnections());
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    EXPECT_TRUE(runTask(std::move(press)));
    const int row = fans->entries()->rowOf(first);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(fans->entries()->entries().at(row).isSubscribe);
    EXPECT_TRUE(fans->entries()->entries().at(row + 1).isSubscribe);
    EXPECT_EQ(social().countOf("unfollow-user"), 1);
    EXPECT_EQ(social().actions.last().body, (QJsonObject{{"id", first}}));

    // A failed follow keeps the button.
    social().faults.insert(QStringLiteral("follow-user"), QStringLiteral("notbool"));
    const QString other = following->entries()->entries().at(3).userId;
    EXPECT_FALSE(runTask(following->toggleConnectionFollow(other)));
    EXPECT_FALSE(following->entries()->entries().at(3).isSubscribe);
    EXPECT_FALSE(following->entries()->isBusy(other));
}
