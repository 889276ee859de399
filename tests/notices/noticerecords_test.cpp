// The notice records as the server sends them (the reading rules, a page
// with unreadable notices), the formatters of the rows and detail pages,
// the explorer addresses, and the template registry over every number.
#include "noticemodels.h"
#include "noticetemplates.h"
#include "translationtable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;

namespace {

// Both overrides act outside the fixture object, so TearDown withdraws them; otherwise one test's
// explorer addresses would still apply in the next. The expected strings in these tests are the US
// English ones, which is why the locale is pinned before each test.
class NoticeRecords : public ::testing::Test {
protected:
    void SetUp() override { setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override
    {
        clearTranslationLocale();
        // This takes std::nullopt and not ExplorerBases{}, because the latter is itself an
        // override: it stands for having no explorer at all, as ExplorerAddresses uses it.
        setExplorerBasesForTesting(std::nullopt);
    }
};

QJsonObject object(const char *json)
{
    // Text that does not parse, or whose top level is no object, gives an empty object and no
    // error. A typo in a test's JSON therefore shows up as missing fields.
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QString contentOf(const QJsonObject &content)
{
    return QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact));
}

// Fills the item directly instead of going through NoticeItem::fromMessage, so the formatter tests
// do not depend on the reading rules. The content is already an object here, not the JSON text
// that the server sends. The sender name is not set, yet the social titles below expect "System"
// in its place.
NoticeItem itemWith(int styleType, const QJsonObject &content = {}, int type = 1)
{
    NoticeItem item;
    item.id = QStringLiteral("n1");
    item.styleType = styleType;
    item.type = type;
    item.content = content;
    item.time = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    return item;
}

// Every text of a detail's body, nested ones included, in order.
QStringList bodyTexts(const QVariantList &body)
{
    // The result is flat, so a caller can check each text in one loop however deeply the body
    // nests.
    QStringList out;
    for (const QVariant &v : body) {
        const QVariantMap e = v.toMap();
        // The keys are listed in reading order because a QVariantMap iterates alphabetically,
        // which would put "tail" before "value". With this list, a paragraph made of lead, value
        // and tail comes out as it is read.
        for (const char *key : {"text", "lead", "link", "value", "tail"})
            if (e.contains(QLatin1String(key)))
                out << e.value(QLatin1String(key)).toString();
        // A row becomes one text, such as "Hash = 0xabc", so that an untranslated label is caught
        // as well as an untranslated value.
        for (const QVariant &r : e.value(QStringLiteral("rows")).toList())
            out << r.toMap().value(QStringLiteral("label")).toString() + QStringLiteral(" = ")
                    + r.toMap().value(QStringLiteral("value")).toString();
        // An element without "items" gives an empty list here, and that ends the recursion.
        out << bodyTexts(e.value(QStringLiteral("items")).toList());
    }
    return out;
}

// Joins the rows of the body's top-level elements into one list. Unlike bodyTexts it does not go
// into "items", so rows nested there are not found.
QVariantList rowsOf(const QVariantList &body)
{
    QVariantList rows;
    for (const QVariant &v : body)
        rows << v.toMap().value(QStringLiteral("rows")).toList();
    return rows;
}

} // namespace

TEST_F(NoticeRecords, ReadingRules)
{
    // The given time differs from the time in the messages and from the real clock, so the result
    // shows which of the three a notice took its time from.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'765'000'000'000);
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    // The content field holds the parsed object, while in the JSON the content is a string with
    // JSON inside it. Fields a case leaves out are expected as 0, unread and empty content, and a
    // null counts as left out.
    struct Case {
        const char *name;
        const char *json;
        QString id;
        bool read;
        int styleType;
        int type;
        QDateTime time;
        QJsonObject content;
    };
    const Case cases[] = {
        {"full", R"({"id":"a","type":2,"tplType":8,"readStatus":1,"gmtCreate":"1700000000000","content":"{\"ticker\":\"EURUSD\"}"})",
         "a", true, 8, 2, at, object(R"({"ticker":"EURUSD"})")},
        {"ten digits are seconds", R"({"id":"a","gmtCreate":"1700000000"})", "a", false, 0, 0, at, {}},
        {"a number time", R"({"id":"a","gmtCreate":1700000000000})", "a", false, 0, 0, at, {}},
        {"no time", R"({"id":"a"})", "a", false, 0, 0, now, {}},
        // The current time (not the given one), as a time that is no number.
        {"a time that is no number", R"({"id":"a","gmtCreate":"yesterday"})", "a", false, 0, 0, QDateTime(), {}},
        {"readStatus 2 is unread", R"({"id":"a","readStatus":2})", "a", false, 0, 0, now, {}},
        {"a number id", R"({"id":123456789012})", "123456789012", false, 0, 0, now, {}},
        {"no id", R"({"type":1})", "", false, 0, 1, now, {}},
        {"null content", R"({"id":"a","content":null,"tplType":null})", "a", false, 0, 0, now, {}},
        {"a fraction of a type is cut", R"({"id":"a","type":3.9})", "a", false, 0, 3, now, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reading has two steps: the raw JSON becomes a message, then the message becomes an item.
        // The second step takes the time to use when the message has none.
        const NoticeItem item = NoticeItem::fromMessage(NoticeMessage::fromJson(object(c.json)), now);
        EXPECT_EQ(item.id, c.id);
        EXPECT_EQ(item.isRead, c.read);
        EXPECT_EQ(item.styleType, c.styleType);
        EXPECT_EQ(item.type, c.type);
        // An invalid expected time marks the case that falls back to the real clock. That value
        // cannot be known beforehand, so anything less than 60 seconds away passes.
        if (c.time.isValid())
            EXPECT_EQ(item.time, c.time);
        else
            EXPECT_LT(qAbs(item.time.secsTo(QDateTime::currentDateTime())), 60);
        EXPECT_EQ(item.content, c.content);
        // None of the messages names a sender, so this is the value a notice gets without one.
        EXPECT_EQ(item.senderName, QStringLiteral("System"));
    }

    // What cannot be read: a text where a number belongs, content that is
    // no JSON object.
    const char *unreadable[] = {R"({"id":"a","type":"1"})", R"({"id":"a","tplType":"3"})", R"({"id":"a","readStatus":"1"})",
                                R"({"id":"a","content":"[1,2]"})", R"({"id":"a","content":"\"text\""})",
                                R"({"id":"a","content":"{broken"})"};
    // Either step may throw, and the test does not say which. How strict the reading is depends on
    // the field: a number is accepted for the id and turned into text, but text is refused for the
    // type, the template number and the read status.
    for (const char *json : unreadable) {
        SCOPED_TRACE(json);
        EXPECT_ANY_THROW(NoticeItem::fromMessage(NoticeMessage::fromJson(object(json)), now));
    }
}

TEST_F(NoticeRecords, APageDropsOnlyItsUnreadableNotices)
{
    // The 2nd and 4th cannot be read; the page keeps the rest in order and
    // still reports what the server sent.
    const QJsonObject data = object(R"({"total":"61","items":[
        {"id":"1","type":1},
        {"id":"2","type":"1"},
        {"id":"3","type":2,"content":"{\"amount\":\"5\"}"},
        {"id":"4","content":"[1]"},
        "not a notice",
        {"id":"6"}]})");
    // The fifth entry, a bare string, is dropped like the two unreadable objects, so three of six
    // entries remain.
    const NoticePage page = NoticePage::fromJson(data);
    QStringList ids;
    for (const NoticeItem &n : page.items)
        ids << n.id;
    EXPECT_EQ(ids, (QStringList{"1", "3", "6"}));
    // The count covers the raw entries, dropped ones included, so it can exceed the number of
    // items: 6 here against 3. Code that needs to know how full the server's page was must use
    // this value and not the size of the list.
    EXPECT_EQ(page.sent, 6);
    // The total arrives as the text "61" and is still read as a number, unlike a notice's type,
    // which is refused as text.
    EXPECT_EQ(page.total, 61);

    // A page without a list of items is no page.
    EXPECT_ANY_THROW(NoticePage::fromJson(object(R"({"total":3})")));
    EXPECT_ANY_THROW(NoticePage::fromJson(object(R"({"items":{"id":"1"}})")));
    // An empty list is a valid page, and so is one without a total. Only a missing "items", or one
    // that is not a list, makes reading throw.
    EXPECT_EQ(NoticePage::fromJson(object(R"({"items":[]})")).sent, 0);
}

TEST_F(NoticeRecords, TimeAgo)
{
    // A fixed time is passed to the formatter, so the boundaries are exact to the second and do
    // not depend on when the test runs.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'765'000'000'000);
    struct Case {
        qint64 secondsAgo;
        const char *expected;
    };
    constexpr qint64 day = 86'400;
    // Each unit is the whole number of times it fits, with 30 days to a month and 365 to a year.
    // So 364 days are 364 / 30 = 12 months, one day more is 1 year, and 729 days are still 1 year.
    // The plural form is kept for 1, and a time in the future counts as just now.
    const Case cases[] = {
        {0, "Just now"},
        {59, "Just now"},
        {60, "1 minutes ago"},
        {59 * 60 + 59, "59 minutes ago"},
        {3600, "1 hours ago"},
        {23 * 3600 + 59 * 60, "23 hours ago"},
        {day, "1 days ago"},
        {29 * day, "29 days ago"},
        {30 * day, "1 months ago"},
        {364 * day, "12 months ago"},
        {365 * day, "1 years ago"},
        {729 * day, "1 years ago"},
        {730 * day, "2 years ago"},
        {-3600, "Just now"}, // an hour ahead
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatTimeAgo(now.addSecs(-c.secondsAgo), now), QString::fromLatin1(c.expected)) << c.secondsAgo;
}

TEST_F(NoticeRecords, NoticeTimesAmountsAndPictures)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'765'000'000'000);
    // The expected text is made in the machine's own time zone, as a fixed string would hold in
    // one zone only.
    const auto local = [](qint64 ms) {
        return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    struct TimeCase {
        QJsonValue value;
        QString expected;
    };
    // A missing or null value gives a blank, but a text that is empty or no number gives the
    // current time. Ten digits are taken as seconds, so 1700000000 and 1700000000000 name the same
    // moment, whether sent as text or as a number.
    const TimeCase times[] = {
        {QStringLiteral("1700000000"), local(1'700'000'000'000)},
        {QStringLiteral("1700000000000"), local(1'700'000'000'000)},
        {1700000000, local(1'700'000'000'000)},
        {QJsonValue(QJsonValue::Undefined), QString()},
        {QJsonValue(QJsonValue::Null), QString()},
        {QStringLiteral(""), local(now.toMSecsSinceEpoch())},
        {QStringLiteral("soon"), local(now.toMSecsSinceEpoch())},
    };
    for (const TimeCase &c : times)
        EXPECT_EQ(formatNoticeTime(c.value, now), c.expected) << c.value.toVariant().toString().toStdString();

    struct AmountCase {
        QJsonValue amount;
        QJsonValue transferType;
        const char *expected;
    };
    // Each minus sign is removed wherever it stands, not just a leading one: "--1-0" becomes "10".
    // The currency is USD for exactly "WIRE" and USDT for other transfer types. If the amount is
    // null or the transfer type is missing, the whole text is empty and no lone currency is shown.
    const AmountCase amounts[] = {
        {QStringLiteral("-25.5"), QStringLiteral("WIRE"), "25.5 USD"},
        {QStringLiteral("-25.5"), QStringLiteral("CRYPTO"), "25.5 USDT"},
        {QStringLiteral("--1-0"), QStringLiteral("eth"), "10 USDT"},
        {QStringLiteral("25.5"), QStringLiteral("wire"), "25.5 USDT"}, // compared exactly
        {-7, QStringLiteral("WIRE"), "7 USD"},
        {QStringLiteral("25.5"), QJsonValue(QJsonValue::Undefined), ""},
        {QJsonValue(QJsonValue::Null), QStringLiteral("WIRE"), ""},
    };
    for (const AmountCase &c : amounts)
        EXPECT_EQ(formatNoticeAmount(c.amount, c.transferType), QString::fromLatin1(c.expected)) << c.expected;

    struct PictureCase {
        const char *text;
        bool picture;
    };
    // A picture needs an http or https scheme and a path that ends in a picture extension, both in
    // either case. What follows the "?" is not part of the path, so "?v=2" does no harm. "/png"
    // fails because it has no dot and so no extension.
    const PictureCase pictures[] = {
        {"https://cdn.example/maker.png", true},
        {"HTTP://cdn.example/MAKER.JPEG", true},
        {"https://cdn.example/maker.PNG?v=2", true},
        {"https://cdn.example/a.webp?x=1&y=.gif", true},
        {"https://cdn.example/maker", false},
        {"https://cdn.example/png", false},
        {"ftp://cdn.example/maker.png", false},
        {"cdn.example/maker.png", false},
        {"", false},
    };
    for (const PictureCase &c : pictures)
        EXPECT_EQ(isImageUrl(QString::fromLatin1(c.text)), c.picture) << c.text;
}

TEST_F(NoticeRecords, ExplorerAddresses)
{
    // One base ends in a slash and the other does not; the expected addresses have exactly one
    // slash at the join in both cases.
    const ExplorerBases bases{QStringLiteral("https://eth.example/"), QStringLiteral("https://tron.example")};
    struct Case {
        const char *transferType;
        const char *hash;
        const char *expected;
    };
    // Only the exact text "eth" selects the first explorer, and other transfer types go to the
    // second. In the hash, "/", "?", "=" and "#" are percent-encoded, so it cannot add path
    // segments, a query or a fragment. An empty hash gives no address.
    const Case cases[] = {
        {"eth", "0xabc", "https://eth.example/tx/0xabc"},
        {"tron", "abc", "https://tron.example/#/transaction/abc"},
        {"CRYPTO", "abc", "https://tron.example/#/transaction/abc"},
        {"ETH", "abc", "https://tron.example/#/transaction/abc"}, // exactly "eth"
        // The hash is one path segment, whatever the server put in it.
        {"eth", "0x1/../../evil?q=1#x", "https://eth.example/tx/0x1%2F..%2F..%2Fevil%3Fq%3D1%23x"},
        {"eth", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(explorerTransactionUrl(QString::fromLatin1(c.transferType), QString::fromLatin1(c.hash), bases),
                  QString::fromLatin1(c.expected))
            << c.transferType << " " << c.hash;
    // Without a base the result is an empty string, not a relative address such as "/tx/0xabc".
    EXPECT_EQ(explorerTransactionUrl(QStringLiteral("eth"), QStringLiteral("0xabc"), ExplorerBases{}), QString());

    // On the deposit page: a link with an explorer, plain text without one;
    // a TRON hash loses its "0x"; a WIRE deposit has no hash row.
    const auto hashRow = [](const QJsonObject &content) {
        // The row is found by its translated label, so this relies on the English locale set by
        // the fixture. An empty map means that the page has no such row.
        const NoticeDetail d = noticeDetail(itemWith(10, content), QString(), QDateTime::currentDateTime());
        for (const QVariant &r : rowsOf(d.body))
            if (r.toMap().value(QStringLiteral("label")) == QStringLiteral("Hash"))
                return r.toMap();
        return QVariantMap();
    };
    // noticeDetail takes no explorer addresses as an argument, so the test has to set them through
    // the override before it builds a page.
    setExplorerBasesForTesting(bases);
    QVariantMap row = hashRow(object(R"({"transferType":"eth","hash":"0xabc","amount":"5"})"));
    EXPECT_EQ(row.value("value"), "0xabc");
    EXPECT_EQ(row.value("action"), "explorer");
    EXPECT_EQ(row.value("actionArg"), "https://eth.example/tx/0xabc");
    // The prefix is removed from both the shown value and the link, so "0xdef" becomes "def" in
    // each, while the "eth" row above keeps its "0x".
    row = hashRow(object(R"({"transferType":"tron","hash":"0xdef"})"));
    EXPECT_EQ(row.value("value"), "def");
    EXPECT_EQ(row.value("actionArg"), "https://tron.example/#/transaction/def");
    EXPECT_TRUE(hashRow(object(R"({"transferType":"WIRE","amount":"5"})")).isEmpty());
    // With both bases empty the row and its value stay; only the action goes.
    setExplorerBasesForTesting(ExplorerBases{});
    row = hashRow(object(R"({"transferType":"eth","hash":"0xabc"})"));
    EXPECT_EQ(row.value("value"), "0xabc");
    EXPECT_EQ(row.value("action"), "");
}

TEST_F(NoticeRecords, RegistryOverEveryNumber)
{
    // One content carries the fields of several templates at once, and each number picks out its
    // own: 2 takes the reason, 7, 10 and 12 the amount, 15 the title and 16 the event name.
    const QJsonObject content = object(R"({"reason":"Blurry photo","amount":"-25.5","transferType":"WIRE",
                                           "title":"Gold","eventName":"Cup final"})");
    struct Case {
        int number;
        const char *kind;
        const char *title;
        const char *subtitle;
        bool warning;
    };
    // An empty kind stands for a number without a template: the gaps 6 and 20, and -1 and 24 just
    // outside the range. Number 7 shows the amount as sent, "-25.5", while 10 and 12 pass it
    // through the amount format and show "25.5 USD".
    const Case cases[] = {
        {-1, "", "", "", false},
        {0, "registrationSuccessful", "Registration Successful", "", false},
        {1, "openAccountSuccessful", "Account Opened", "", false},
        {2, "openAccountSupply", "Additional Information Required", "Reason: Blurry photo", true},
        {3, "passwordChange", "Password Changed", "", false},
        {4, "accountSafe", "Security Alert", "", false},
        {5, "tradeSuccessful", "Order Executed", "", false},
        {6, "", "", "", false},
        {7, "insufficientMargin", "Margin Call", "Additional margin required: -25.5", false},
        {8, "forcedLiquidation", "Position Liquidated", "", false},
        {9, "tradeRise", "Risk Warning", "", false},
        {10, "depositSuccessful", "Deposit Credited: 25.5 USD", "", false},
        {11, "depositFail", "Deposit Failed", "", false},
        {12, "withdrawSuccessful", "Withdrawal Completed: 25.5 USD", "", false},
        {13, "withdrawFail", "Withdrawal Failed", "", false},
        {14, "socialFollow", "System started following you", "", false},
        {15, "socialComments", "System commented on your post: Gold", "", false},
        {16, "event", "Cup final", "", false},
        {17, "closeTradeSuccessful", "Position Closed", "", false},
        {18, "rewardBug", "Bug Bounty Reward", "", false},
        {19, "limitOrderCancel", "Limit Order Cancelled", "", false},
        {20, "", "", "", false},
        {21, "accountLogin", "New Sign-in", "", false},
        {22, "pilotOpenSuccess", "Pilot Application Approved", "", false},
        {23, "pilotOpenFail", "Pilot Application Not Approved", "", true},
        {24, "", "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const NoticeItem item = itemWith(c.number, content);
        EXPECT_EQ(noticeKind(c.number), QString::fromLatin1(c.kind));
        EXPECT_EQ(hasNoticeTemplate(c.number), *c.kind != '\0');
        EXPECT_EQ(noticeListTitle(item),
                  (NoticeListTitle{QString::fromLatin1(c.title), QString::fromLatin1(c.subtitle), c.warning}));
        const NoticeDetail d = noticeDetail(item, QStringLiteral("ann@example.test"), QDateTime::currentDateTime());
        EXPECT_EQ(d.kind, QString::fromLatin1(c.kind));
        // Every text of the body is translated: no key shows, but for the
        // three that the English table lacks by design (missing_keys.txt).
        static const QStringList englishGaps{"noticeCenter_tpl_depositFail_p7", "noticeCenter_tpl_withdrawFail_p7",
                                             "noticeCenter_tpl_withdrawSuccessful_p9"};
        // A text passes if it holds no key prefix, or if it is exactly one of the three listed
        // keys. A listed key inside a longer text, such as a "label = value" row, would still
        // fail.
        for (const QString &text : bodyTexts(d.body))
            EXPECT_TRUE(!text.contains(QLatin1String("noticeCenter_")) || englishGaps.contains(text)) << text.toStdString();
        // A number without a template still gives a detail object, only with an empty kind and
        // body, so callers need no null check.
        if (*c.kind == '\0')
            EXPECT_TRUE(d.body.isEmpty());
    }

    // A reason absent: the subtitle's placeholder is simply blank.
    EXPECT_EQ(noticeListTitle(itemWith(2)).subtitle, QStringLiteral("Reason: "));
    // The category plays no part: a trade notice numbered 0 is a registration.
    EXPECT_EQ(noticeListTitle(itemWith(0, {}, 2)).title, QStringLiteral("Registration Successful"));
}

TEST_F(NoticeRecords, DetailFrameValues)
{
    const QDateTime now = QDateTime::currentDateTime();
    // A template with market maker values and none in the content: an empty
    // name line, no address, signed with the empty name.
    QVariantMap d = noticeDetail(itemWith(5), QStringLiteral("ann@example.test"), now).toVariantMap();
    EXPECT_EQ(d.value("greeting"), "Dear ann@example.test,");
    EXPECT_EQ(d.value("hasMarketMaker"), true);
    EXPECT_EQ(d.value("marketMakerLine"), "Service provided by ");
    EXPECT_EQ(d.value("marketMakerUrl"), "");
    EXPECT_EQ(d.value("signer"), "");

    // Without market maker values: no card, the team signs.
    d = noticeDetail(itemWith(3), QString(), now).toVariantMap();
    EXPECT_EQ(d.value("hasMarketMaker"), false);
    EXPECT_EQ(d.value("signer"), "Quorvi Team");
    // An empty account name leaves the greeting as it is, with nothing between "Dear" and the
    // comma.
    EXPECT_EQ(d.value("greeting"), "Dear ,");

    // A picture address is the avatar (trimmed), not a line of the card; a
    // page address stays a line; a file-transfer picture is no picture.
    d = noticeDetail(itemWith(1, object(R"({"marketMakerName":"Harbor","marketMakerUrl":" https://cdn.example/h.PNG?v=2 "})")),
                     QString(), now)
            .toVariantMap();
    EXPECT_EQ(d.value("signer"), "Harbor");
    EXPECT_EQ(d.value("marketMakerUrl"), "");
    EXPECT_EQ(d.value("avatarUrl"), "https://cdn.example/h.PNG?v=2");
    d = noticeDetail(itemWith(1, object(R"({"marketMakerUrl":"https://harbor.example/about"})")), QString(), now).toVariantMap();
    EXPECT_EQ(d.value("marketMakerUrl"), "https://harbor.example/about");
    EXPECT_EQ(d.value("avatarUrl"), "");
    d = noticeDetail(itemWith(1, object(R"({"marketMakerUrl":"ftp://harbor.example/h.png"})")), QString(), now).toVariantMap();
    EXPECT_EQ(d.value("marketMakerUrl"), "ftp://harbor.example/h.png");

    // An event: its name untranslated and its page; a social page's title is
    // its list title.
    const NoticeDetail event = noticeDetail(itemWith(16, object(R"({"eventName":"noticeCenter_title","url":"https://e.example/x"})")),
                                            QString(), now);
    // The event name is deliberately spelled like a translation key. If it went through the
    // translation, the title would come out as something else.
    EXPECT_EQ(event.title, QStringLiteral("noticeCenter_title"));
    EXPECT_EQ(event.webUrl, QStringLiteral("https://e.example/x"));
    EXPECT_EQ(noticeDetail(itemWith(15, object(R"({"title":"Gold"})")), QString(), now).title,
              QStringLiteral("System commented on your post: Gold"));
    // The funds titles with an amount carry it, as their rows do.
    EXPECT_EQ(noticeDetail(itemWith(10, object(R"({"amount":"-5","transferType":"eth"})")), QString(), now).title,
              QStringLiteral("Deposit Credited: 5 USDT"));
    EXPECT_EQ(noticeDetail(itemWith(12, object(R"({"amount":"-5","transferType":"WIRE"})")), QString(), now).title,
              QStringLiteral("Withdrawal Completed: 5 USD"));

    // The filled-limit-order page that no number selects.
    EXPECT_EQ(limitOrderSuccessfulDetail(itemWith(19), QString(), now).title, QStringLiteral("Limit Order Placed"));
    // The same item gives two pages: number 19 leads to the cancelled order, and the placed order
    // is reached only by calling its own function.
    EXPECT_EQ(noticeDetail(itemWith(19), QString(), now).title, QStringLiteral("Limit Order Cancelled"));

    // The pilot pages name who reviewed: the maker, else "System".
    const auto reviewer = [&](const char *content) {
        const QStringList texts = bodyTexts(noticeDetail(itemWith(22, object(content)), QString(), now).body);
        // The paragraph is picked by the part of its sentence that does not change. If there is
        // none, value(0) gives an empty string, so the comparison fails instead of reading past
        // the end.
        return texts.filter(QStringLiteral("review was carried out")).value(0);
    };
    EXPECT_EQ(reviewer(R"({"marketMakerName":"Harbor"})"), QStringLiteral("This review was carried out by Harbor."));
    EXPECT_EQ(reviewer("{}"), QStringLiteral("This review was carried out by System."));
}

TEST_F(NoticeRecords, ServerTextIsNeverMarkup)
{
    // The supplement page's reason is a warning paragraph of plain text; the
    // linked and highlighted paragraphs carry their parts escaped for the
    // styled text they are drawn with.
    const QString img = QStringLiteral("<img src=\"http://127.0.0.2/track.png\">");
    const NoticeDetail supply = noticeDetail(itemWith(2, QJsonObject{{"reason", img}}), QString(), QDateTime::currentDateTime());
    // Without this flag the loop would pass on a body that has no warning paragraph at all.
    bool sawWarning = false;
    for (const QVariant &v : supply.body) {
        const QVariantMap e = v.toMap();
        if (e.value("kind") == "warning") {
            sawWarning = true;
            EXPECT_TRUE(e.value("text").toString().contains(img));
        }
        // The escaped form is a separate entry beside the plain one, so whoever draws the
        // paragraph must take "leadHtml" for styled text and "lead" for plain text.
        if (e.value("kind") == "link")
            EXPECT_EQ(e.value("leadHtml"), e.value("lead").toString().toHtmlEscaped());
    }
    EXPECT_TRUE(sawWarning);

    const NoticeDetail rise = noticeDetail(itemWith(9, QJsonObject{{"amount", QStringLiteral("<b>9%</b>")}}), QString(),
                                           QDateTime::currentDateTime());
    // The map stays empty if the body has no highlighted paragraph, and both comparisons below
    // then fail.
    QVariantMap highlight;
    for (const QVariant &v : rise.body)
        if (v.toMap().value("kind") == "highlight")
            highlight = v.toMap();
    EXPECT_EQ(highlight.value("value"), "<b>9%</b>");
    EXPECT_EQ(highlight.value("valueHtml"), "&lt;b&gt;9%&lt;/b&gt;");
}
