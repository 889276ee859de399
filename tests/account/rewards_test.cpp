// The rewards: amount texts, the tiles' avatar strips, the filters, the
// distinct people behind a tile, the records' JSON form, the controller's
// start by build and what a tile opens. The edge cases apply the sample
// through applyRewardSummary themselves, so they hold in every build.
#include "../features/auth/authtesting.h"
#include "applogger.h"
#include "jsonnumbers.h"
#include "profiledefaults.h"
#include "rewardscontroller.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Differs from all the picture addresses in the rows below, so a fallback to the default can be
// recognised in the results.
const QString kDefault = QStringLiteral("https://static.test/default/manAvatar.png");
// A fixed time instead of the clock, so the dates derived from it can be compared exactly.
const QDateTime kNow = QDateTime(QDate(2026, 4, 2), QTime(12, 0), Qt::UTC);

// Parsing from text keeps the amounts out of double, which could not hold all the digits of
// 12345678901234567.80.
Decimal dec(const char *text)
{
    return Decimal::parse(std::string_view(text));
}

// Fills only the fields that decide who is behind a row; the others keep their defaults, so these
// rows have no id or amount of their own.
RewardItem row(int type, const char *userId, const char *name, const char *avatar)
{
    RewardItem r;
    r.rewardType = type;
    r.sourceUserId = QString::fromUtf8(userId);
    r.sourceUserName = QString::fromUtf8(name);
    r.sourceUserAvatar = QString::fromUtf8(avatar);
    return r;
}

// Keeps order and duplicates, so comparing the lists checks the sequence of the rows too.
QStringList ids(const QList<RewardItem> &rows)
{
    QStringList out;
    for (const RewardItem &r : rows)
        out << r.id;
    return out;
}

} // namespace

// Zeros are dropped only behind the decimal point: 170.60 becomes 170.6 and 90.00 loses its point
// as well, but 1000 stays whole. The row's text is the same with a plus in front.
TEST(RewardRecords, AmountTexts)
{
    const std::pair<const char *, const char *> cases[] = {
        {"170.60", "170.6"}, {"90.00", "90"}, {"342.18", "342.18"}, {"0.5", "0.5"}, {"0", "0"},
        {"1000", "1000"},    {"0.010", "0.01"}, {"12345678901234567.80", "12345678901234567.8"},
    };
    for (const auto &[amount, text] : cases) {
        EXPECT_EQ(rewardAmountText(dec(amount)), QString::fromLatin1(text)) << amount;
        RewardItem item;
        item.rewardAmount.amount = dec(amount);
        EXPECT_EQ(formatRewardAmount(item), QLatin1Char('+') + QString::fromLatin1(text)) << amount;
    }
}

TEST(RewardRecords, TheSampleFillsTheTiles)
{
    const RewardSummary sample = sampleRewardSummary(kNow, QStringLiteral("https://static.test"));
    const QList<RewardSummaryTile> tiles = rewardTilesFor(sample, kDefault);
    // Ends the test before the tiles are indexed if the number differs. Their order is fixed:
    // invited people, their commission, followed people, their profit.
    ASSERT_EQ(tiles.size(), 4);
    const QStringList values{tiles[0].value, tiles[1].value, tiles[2].value, tiles[3].value};
    EXPECT_EQ(values, QStringList({"3", "170.6", "2", "342.18"}));
    EXPECT_EQ(tiles[0].avatarUrls.size(), 3);
    EXPECT_EQ(tiles[2].avatarUrls.size(), 2);
    EXPECT_EQ(tiles[0].action, RewardSummaryAction::invitedUsers);
    EXPECT_EQ(tiles[1].action, RewardSummaryAction::invitedCommission);
    EXPECT_EQ(tiles[2].action, RewardSummaryAction::followUsers);
    EXPECT_EQ(tiles[3].action, RewardSummaryAction::followProfit);
    // The rows add up to the totals, and are dated back from now.
    Decimal invited, follow;
    // Type 1 rows go to the invited sum, the others to the follow sum. Decimal adds exactly, so
    // the sums can be compared for equality with 170.6 and 342.18 without a tolerance.
    for (const RewardItem &r : sample.items)
        (r.rewardType == 1 ? invited : follow) = (r.rewardType == 1 ? invited : follow) + r.rewardAmount.amount;
    EXPECT_EQ(invited, sample.summary.invitedCommission.amount);
    EXPECT_EQ(follow, sample.summary.followProfit.amount);
    // Two hours before kNow, so 10:00 UTC on the same day.
    EXPECT_EQ(sample.items.first().gmtCreate, kNow.addSecs(-2 * 3600));

    // Before a summary: "--", and only the amount tiles open something.
    const QList<RewardSummaryTile> placeholders = placeholderRewardTiles();
    for (const RewardSummaryTile &t : placeholders)
        EXPECT_EQ(t.value, "--");
    EXPECT_EQ(placeholders[0].action, std::nullopt);
    EXPECT_EQ(placeholders[1].action, RewardSummaryAction::invitedCommission);
    EXPECT_EQ(placeholders[2].action, std::nullopt);
    EXPECT_EQ(placeholders[3].action, RewardSummaryAction::followProfit);
}

// The two strips have different sources and limits: up to three avatars from the invited list, and
// up to five from the distinct people of the type 2 rows.
TEST(RewardRecords, AvatarStrips)
{
    struct Case {
        const char *what;
        QStringList invited;
        QList<RewardItem> rows;
        QStringList invitedShown, followersShown;
    };
    // Addresses and ids are trimmed before use, so " 7 " and "7" are one follower and a tab counts
    // as blank. In the third case five rows give three avatars: the two for x merge, and the two
    // blank ones share the default.
    const QList<Case> cases{
        {"blank invited avatars are skipped, a fourth is never shown",
         {"", "  ", "https://a/1", " https://a/2 ", "\t", "https://a/3", "https://a/4"},
         {},
         {"https://a/1", "https://a/2", "https://a/3"},
         {}},
        {"two rows of one follower give the first row's avatar",
         {},
         {row(2, " 7 ", "A", "https://f/7a"), row(2, "7", "A", "https://f/7b")},
         {},
         {"https://f/7a"}},
        {"followers without id are told apart by avatar; blank ones are one, the default",
         {},
         {row(2, "", "A", "https://f/x"), row(2, "", "B", "https://f/x"), row(2, "", "C", ""),
          row(2, " ", "D", "   "), row(2, "", "E", "https://f/y")},
         {},
         {"https://f/x", kDefault, "https://f/y"}},
        {"invitation rows never give follower avatars",
         {},
         {row(1, "1", "A", "https://i/1"), row(2, "2", "B", "https://f/2"), row(1, "3", "C", "https://i/3")},
         {},
         {"https://f/2"}},
        {"a sixth distinct follower is not shown",
         {},
         {row(2, "1", "", "https://f/1"), row(2, "2", "", "https://f/2"), row(2, "3", "", "https://f/3"),
          row(2, "4", "", "https://f/4"), row(2, "5", "", "https://f/5"), row(2, "6", "", "https://f/6")},
         {},
         {"https://f/1", "https://f/2", "https://f/3", "https://f/4", "https://f/5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RewardSummary s;
        // The entries all get the same first value "u", and yet three different avatars are shown,
        // so entries of this list are not merged by it.
        for (const QString &url : c.invited)
            s.inviteAvatarList.append({QStringLiteral("u"), url});
        s.items = c.rows;
        const QList<RewardSummaryTile> tiles = rewardTilesFor(s, kDefault);
        EXPECT_EQ(tiles[0].avatarUrls, c.invitedShown);
        EXPECT_EQ(tiles[2].avatarUrls, c.followersShown);
    }
}

// A person is recognised by the trimmed id or, without one, by trimmed name and avatar together.
// The first row decides what is shown, so " 9 " with a new name adds nothing to "9".
TEST(RewardRecords, DistinctPeople)
{
    struct Case {
        const char *what;
        QList<RewardItem> rows;
        QList<RewardPerson> people;
    };
    // In the third case both rows read "--" with the default picture and still remain two people,
    // since one has an id and the other has none. The id "Ann|x" would collide with name "Ann" and
    // avatar "x" if the parts were simply joined by that character.
    const QList<Case> cases{
        {"two rows of one user give one person, the first row's",
         {row(1, "9", "Nine", "https://p/9"), row(1, " 9 ", "Renamed", "https://p/9b")},
         {{"Nine", "https://p/9"}}},
        {"without id, equal trimmed name and avatar are one person",
         {row(1, "", " Ann ", "https://p/a"), row(1, "", "Ann", " https://p/a "), row(1, "", "Ann", "https://p/b")},
         {{"Ann", "https://p/a"}, {"Ann", "https://p/b"}}},
        {"no name reads --, no avatar the default",
         {row(2, "3", "  ", ""), row(2, "", "", "")},
         {{"--", kDefault}, {"--", kDefault}}},
        {"an id is not mistaken for a name and avatar", {row(1, "Ann|x", "Z", "z"), row(1, "", "Ann", "x")},
         {{"Z", "z"}, {"Ann", "x"}}},
        {"no rows", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(distinctRewardPeople(c.rows, kDefault), c.people);
    }
}

TEST(RewardRecords, JsonFormKeepsEveryValueExactly)
{
    const RewardSummary sample = sampleRewardSummary(kNow, QStringLiteral("https://static.test"));
    const QJsonObject json = sample.toJson();
    EXPECT_EQ(json.value("summary").toObject().value("invitedCommission").toObject().value("amount"), "170.6");
    const QJsonObject first = json.value("items").toArray().first().toObject();
    EXPECT_EQ(first.value("rewardAmount").toObject().value("amount"), "38.6");
    // The time is written in milliseconds since 1970; 7200 seconds are the two hours by which the
    // sample dates its first row back.
    EXPECT_EQ(first.value("gmtCreate").toInteger(), kNow.addSecs(-7200).toMSecsSinceEpoch());
    EXPECT_EQ(RewardSummary::fromJson(json), sample);

    // Amounts sent as long numbers and ids as numbers keep their digits.
    const QByteArray text = R"({"summary":{"invitedUserCount":1,"invitedCommission":{"amount":12345678901234567.89,"coinType":0}},
        "items":[{"id":9007199254740993,"rewardType":1,"walletRecordType":5,"rewardAmount":{"amount":"0.10","coinType":0},
                  "sourceUserId":9007199254740995,"gmtCreate":1775131200123}]})";
    // 9007199254740993 is one above 2 to the power of 53, and a double would turn it into
    // 9007199254740992. The exact parser has to be used here for the ids and the amount to arrive
    // unchanged.
    const RewardSummary read = RewardSummary::fromJson(parseExactJson(text).object());
    EXPECT_EQ(read.summary.invitedCommission.amount, dec("12345678901234567.89"));
    EXPECT_EQ(read.summary.invitedCommission.coinType, 0);
    EXPECT_EQ(read.items.first().id, "9007199254740993");
    EXPECT_EQ(read.items.first().sourceUserId, "9007199254740995");
    EXPECT_EQ(read.items.first().gmtCreate.toMSecsSinceEpoch(), 1775131200123);
    EXPECT_EQ(read.total, 1); // no total: the rows counted
    // A missing amount reads as zero and is no error, unlike the values of a wrong type below.
    EXPECT_EQ(read.summary.followProfit.amount, Decimal());

    // A value of the wrong type names its key.
    for (const char *bad : {R"({"items":{"id":1}})", R"({"items":[{"rewardType":"one"}]})",
                            R"({"items":[{"rewardAmount":{"amount":"ten"}}]})"}) {
        SCOPED_TRACE(bad);
        // The three texts have an object in place of the list, a word in place of the type number,
        // and an amount that cannot be parsed. Each must throw instead of being read as a default.
        EXPECT_THROW(RewardSummary::fromJson(parseExactJson(bad).object()), JsonReadError);
    }
}

namespace {

// The controller is a plain member and not taken from the locator, so each test starts with a new
// one that holds nothing until the test calls onInit or applies a summary.
class RewardsTest : public AuthTest {
protected:
    RewardsController controller;
    RewardSummary sample = sampleRewardSummary(kNow, QStringLiteral("https://static.test"));
};

} // namespace

TEST_F(RewardsTest, ADevelopmentBuildStartsWithTheSampleAnyOtherWithThePlaceholders)
{
    // Called by hand, since the fixture creates the controller directly. The expectations follow
    // the build, so the same test passes in both kinds.
    controller.onInit();
    EXPECT_EQ(controller.hasSummary(), isDevelopmentBuild());
    if (!isDevelopmentBuild()) {
        EXPECT_EQ(controller.tiles(), placeholderRewardTiles());
        EXPECT_TRUE(controller.filteredRewardItems().isEmpty());
    }
}

TEST_F(RewardsTest, FiltersKeepTheGivenOrder)
{
    EXPECT_TRUE(controller.filteredRewardItems().isEmpty());
    EXPECT_TRUE(controller.itemsOfRewardType(1).isEmpty());
    controller.applyRewardSummary(sample);
    EXPECT_EQ(ids(controller.filteredRewardItems()),
              QStringList({"reward_mock_1", "reward_mock_2", "reward_mock_3", "reward_mock_4", "reward_mock_5"}));
    // The spies are attached after the sample has been applied, so they count only the signals of
    // the filter changes.
    QSignalSpy filterChanged(&controller, &RewardsController::filterChanged);
    QSignalSpy rowsChanged(&controller, &RewardsController::rowsChanged);
    controller.selectFilter(RewardDetailFilter::invited);
    EXPECT_EQ(ids(controller.filteredRewardItems()), QStringList({"reward_mock_1", "reward_mock_2", "reward_mock_3"}));
    controller.selectFilter(RewardDetailFilter::follow);
    EXPECT_EQ(ids(controller.filteredRewardItems()), QStringList({"reward_mock_4", "reward_mock_5"}));
    EXPECT_EQ(filterChanged.count(), 2);
    // The filter can also be given as an int, so values outside the enum are possible. Neither
    // these two calls nor a repeated choice may signal, or the counts would pass 2.
    controller.selectFilter(int(RewardDetailFilter::follow)); // the selected one: nothing
    controller.selectFilter(7);                               // no filter: nothing
    EXPECT_EQ(filterChanged.count(), 2);
    EXPECT_EQ(rowsChanged.count(), 2);
    // The people pages take every row of their type, whatever the filter.
    EXPECT_EQ(ids(controller.itemsOfRewardType(1)), QStringList({"reward_mock_1", "reward_mock_2", "reward_mock_3"}));
}

// Changes a copy of one sample row to reach the fallbacks together: coin type 0 reads USD, a blank
// avatar gives the default picture, and reward type 3, which is neither invited nor follow, gets
// the general earnings caption.
TEST_F(RewardsTest, RowsAsTheirCardsShowThem)
{
    RewardItem usd = sample.items.first();
    usd.rewardAmount = {dec("90.00"), 0};
    usd.tickerName.clear();
    usd.sourceUserAvatar = QStringLiteral("  ");
    usd.rewardType = 3;
    const QVariantMap shown = RewardsController::rowView(usd);
    EXPECT_EQ(shown.value("amount"), "+90");
    EXPECT_EQ(shown.value("currency"), "USD");
    EXPECT_EQ(shown.value("ticker"), "");
    EXPECT_EQ(shown.value("avatar"), defaultAvatarUrl());
    EXPECT_EQ(shown.value("captionKey"), "commissionPage_earningsOverview");
    EXPECT_EQ(shown.value("recordTypeKey"), "wallet_record_type_num_5");
    // The expected text is converted to local time here too, so the result does not depend on the
    // time zone of the machine.
    EXPECT_EQ(shown.value("time"), usd.gmtCreate.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
    const QVariantMap usdt = RewardsController::rowView(sample.items.last());
    EXPECT_EQ(usdt.value("currency"), "USDT");
    EXPECT_EQ(usdt.value("captionKey"), "commissionPage_followProfit");
    EXPECT_EQ(usdt.value("ticker"), "BTCUSD");
}

TEST_F(RewardsTest, TilesOpenThePeopleOrTheWalletHistory)
{
    StandInRoute history{QStringLiteral("/wallet/account-history")};
    AppNavigator *nav = AppNavigator::instance();
    // Leaves a single route on the stack, so the complete route lists below can be compared.
    ASSERT_TRUE(nav->replaceAll(QStringLiteral("/home")));

    // Placeholders: the count tiles open nothing; the amount tiles the history.
    controller.openTile(0);
    EXPECT_EQ(nav->routes(), QStringList{"/home"});
    controller.openTile(1);
    EXPECT_EQ(nav->currentRoute(), "/wallet/account-history");
    // The argument tells the history which records to show: 5 for the commission tile and 8 for
    // the profit tile further down.
    EXPECT_EQ(nav->currentArguments().value("type"), 5);
    ASSERT_TRUE(nav->pop());

    controller.applyRewardSummary(sample);
    controller.selectFilter(RewardDetailFilter::follow);
    controller.openTile(0); // invited users, while the filter shows the follow rows
    EXPECT_EQ(nav->currentRoute(), "RewardPeoplePage");
    EXPECT_EQ(nav->currentArguments().value("titleKey"), "commissionPage_invitedTotal");
    const QVariantList people = nav->currentArguments().value("people").toList();
    // Three invited rows give three people, so none of them were merged, and the selected follow
    // filter has not emptied the list.
    ASSERT_EQ(people.size(), 3);
    EXPECT_EQ(people.first().toMap().value("name"), "Aiko Mori");
    ASSERT_TRUE(nav->pop());
    controller.openTile(2);
    EXPECT_EQ(nav->currentArguments().value("titleKey"), "commissionPage_followUsers");
    EXPECT_EQ(nav->currentArguments().value("people").toList().size(), 2);
    ASSERT_TRUE(nav->pop());
    controller.openTile(3);
    EXPECT_EQ(nav->currentArguments().value("type"), 8);
    // An index beyond the four tiles does nothing. The history opened by tile 3 was not popped, so
    // it is still on top of "/home" in the expected list.
    controller.openTile(9);
    EXPECT_EQ(nav->routes(), QStringList({"/home", "/wallet/account-history"}));
}
