// The community endpoints: the news stream (news-list) and the detail of a
// news story (news-detail).
//
// The stream's stories (communitydata.h) come from one table, so a story's
// row and its detail agree on title, author, time and cover. The instrument
// pages' stories ("<ticker>-news-<n>") come in three forms by n: a block
// story with a video first, a plain story with cover and source, and a
// block story without blocks (shown plain, no cover, no source); the search
// desk's stories ("news-<ticker>") are block stories without a video. Any
// other id is unknown.
#include "communitydata.h"
#include "marketdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace quorvi::sandbox {

namespace {

// An author's picture: the initials of the name ("Markets Desk": "MD").
QString avatarPath(const QString &author)
{
    // Empty parts must be skipped in the loop, as front() needs a non-empty word. The result is
    // only a path; callers put the sandbox's origin in front.
    QString initials;
    for (const QString &word : author.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        initials += word.front().toUpper();
    return QStringLiteral("/static/avatar/") + initials.left(3) + QStringLiteral(".svg");
}

// The key varies with the kind of block: headings, texts and quotes carry "content", images carry
// "url". Videos have more fields and are written out where they are used.
QJsonObject block(const char *type, const QString &key, const QString &value)
{
    return {{QStringLiteral("type"), QString::fromLatin1(type)}, {key, value}};
}

// Builds a story from its ticker alone, with no table behind it, so any ticker gets one. The
// shared fields come first, then form adds or removes the ones that differ. atMs goes out as a
// text of milliseconds.
QJsonObject story(const Sandbox &sb, const QString &id, const QString &ticker, int form, qint64 atMs)
{
    const QString logo = sb.origin().toString() + demoLogoPath(ticker);
    QJsonObject s{{QStringLiteral("id"), id},
                  {QStringLiteral("time"), QString::number(atMs)},
                  {QStringLiteral("title"), QStringLiteral("%1 holds its range as traders weigh the week's data").arg(ticker)},
                  {QStringLiteral("createBy"), QStringLiteral("Markets Desk")},
                  {QStringLiteral("createAvatar"), sb.origin().toString() + avatarPath(QStringLiteral("Markets Desk"))},
                  {QStringLiteral("likeCount"), 42},
                  {QStringLiteral("description"),
                   QStringLiteral("%1 traded in a narrow band through the session. Volume ran below its twenty-day "
                                  "average while positioning stayed light ahead of the central bank minutes. Desk "
                                  "notes point to the prior week's high as the level in focus; a close above it "
                                  "would open the way to the upper end of the quarter's range. <b>Markup</b> stays "
                                  "plain text.")
                       .arg(ticker)}};
    // Both values are passed in one arg() call, which fills them in a single pass, so a percent
    // sign within the ticker is not taken for a placeholder.
    const QString source = QStringLiteral("https://news.quorvi.test/markets/%1-%2").arg(ticker.toLower(), id);
    switch (form) {
    case 0: // blocks, a video first
        s.insert(QStringLiteral("type"), QStringLiteral("yahoo"));
        s.insert(QStringLiteral("path"), source);
        // The leading video has a cover and the closing one has none, and a quote stands between
        // the texts, so one story exercises several kinds of block. The news-detail handler relies
        // on the video being first when it strips it.
        s.insert(QStringLiteral("content"),
                 QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("video")},
                                        {QStringLiteral("cover"), logo},
                                        {QStringLiteral("url"), QStringLiteral("https://media.quorvi.test/clips/%1.mp4").arg(ticker)}},
                            block("heading", QStringLiteral("content"), QStringLiteral("What moved %1 today").arg(ticker)),
                            block("text", QStringLiteral("content"),
                                  QStringLiteral("Buyers stepped in twice near the session low, and the rebound faded "
                                                 "into the close as liquidity thinned.")),
                            block("quote", QStringLiteral("content"), QStringLiteral("A quote block the reader skips.")),
                            block("image", QStringLiteral("url"), logo),
                            block("text", QStringLiteral("content"),
                                  QStringLiteral("The calendar turns to inflation figures next; options pricing implies "
                                                 "a move of a little over one percent either way.")),
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("video")},
                                        {QStringLiteral("url"), QStringLiteral("https://media.quorvi.test/clips/late.mp4")}}});
        break;
    case 1: // plain, with cover and source
        s.insert(QStringLiteral("type"), QStringLiteral("wire"));
        s.insert(QStringLiteral("path"), source);
        s.insert(QStringLiteral("coverImg"), logo);
        break;
    default: // "yahoo" without blocks: plain, no cover, no source
        s.insert(QStringLiteral("type"), QStringLiteral("yahoo"));
        // The type announces blocks but the list is empty, so a reader has to fall back on the
        // description set above.
        s.insert(QStringLiteral("content"), QJsonArray{});
        s.remove(QStringLiteral("createAvatar"));
        break;
    }
    return s;
}

// ---- the news stream --------------------------------------------------------------------------

struct Subject {
    const char *code; // the logo's letters
    const char *name;
};

// Fifteen markets of the demo book and nine angles: every pair once in 45 stories.
const Subject kSubjects[] = {
    {"XAUUSD", "Gold"},          {"USOIL", "WTI crude"},       {"BTCUSDT", "Bitcoin"},
    {"EURUSD", "EUR/USD"},       {"ETHUSDT", "Ether"},             {"COPPER", "Copper"},
    {"NGAS", "Natural gas"},     {"XAGUSD", "Silver"},         {"SOLUSDT", "Solana"},
    {"UKOIL", "Brent"},          {"WHEAT", "Wheat"},           {"COFFEE", "Coffee"},
    {"COCOA", "Cocoa"},          {"LITHIUM", "Lithium"},       {"XPTUSD", "Platinum"},
};

// One way of telling a story, combined with any market. title and summary are filled through arg()
// and need their %1; heading is used as it stands and must not contain one.
struct Angle {
    const char *title;   // %1: the market's name
    const char *summary; // %1: the market's name
    const char *heading;
    const char *author;
};

// streamRow and streamDetail pick from this table with i % 9, so that number must change along
// with the count of entries here.
const Angle kAngles[] = {
    {"%1 climbs as buyers defend the week's low",
     "%1 recovered from an early dip as dip buyers returned near the week's low. Momentum indicators turned up "
     "for the first time in five sessions, though volume stayed thin.",
     "Where the buyers stepped in", "Markets Desk"},
    {"%1 slips after a firmer dollar print",
     "A stronger than expected dollar reading weighed on %1 through the European morning. Traders trimmed "
     "positions ahead of the US open and kept an eye on the yield curve.",
     "The dollar's part in the move", "Macro Wire"},
    {"What traders are watching in %1 before the close",
     "Three levels stand out on the %1 chart into the close: the overnight high, the session midpoint and the "
     "prior settlement. Desk notes favour patience until one of them breaks.",
     "Three levels into the close", "Quorvi Research"},
    {"%1 volatility cools as ranges tighten",
     "Implied volatility in %1 eased to its lowest level in a month as daily ranges narrowed. Option sellers "
     "were active, while spot traders waited for a catalyst.",
     "Quiet before the data", "Derivatives Desk"},
    {"Funds add to %1 longs for a third week",
     "Positioning data showed managed money adding to %1 longs for a third straight week. The build-up leaves "
     "the market exposed to a quick reversal if the macro tone sours.",
     "Positioning at a glance", "Flow Monitor"},
    {"%1 breaks out of its three-week triangle",
     "%1 pushed through the upper edge of a three-week triangle on rising volume. Chart watchers now eye a "
     "measured move, with the breakout level as first support.",
     "Reading the breakout", "Technical Desk"},
    {"Central bank minutes leave %1 traders guessing",
     "The minutes offered little new on the rate path, and %1 swung in both directions before settling near "
     "unchanged. Attention shifts to next week's inflation figures.",
     "Between the lines", "Macro Wire"},
    {"Supply worries lift %1 in Asian trade",
     "Reports of tighter supply lifted %1 during Asian hours. European desks questioned how long the premium "
     "would last without confirmation from official data.",
     "What the supply data says", "Commodities Desk"},
    {"%1: five charts for the week ahead",
     "From seasonality to open interest, five charts frame the week ahead for %1. Together they point to a "
     "market that is stretched but not yet extreme.",
     "The week ahead in charts", "Quorvi Research"},
};

// With this spacing story 39 is 1443 minutes older than story 0, so the first 39 stories span just
// under a day.
constexpr int kMinutesBetweenStories = 37;

// The stream's times count back from the minute the sandbox started, so a
// row and its detail agree whenever they are asked for.
qint64 streamAnchorMs()
{
    // The static is set by the first call and kept for the life of the process. Dividing and
    // multiplying by 60'000 drops the seconds, and since the offsets are whole minutes too, a
    // story's time can be sent in seconds without loss.
    static const qint64 anchor = QDateTime::currentMSecsSinceEpoch() / 60'000 * 60'000;
    return anchor;
}

// Ids: every third story sends its id as a JSON number (the fifth one above
// 2^53), the others as texts.
QJsonValue streamIdValue(int i)
{
    // 2^53 + 1 is the first whole number a double cannot hold: a reader that goes through double
    // gets ...992 and then asks for a story that does not exist. qint64 keeps it exact here.
    if (i == 4)
        return QJsonValue(qint64(9007199254740993LL));
    // The order of the ids is therefore mixed: story 0 is 7300100, story 1 is story-002, story 2
    // is story-003 and story 3 is 7300103.
    if (i % 3 == 0)
        return QJsonValue(qint64(7300100 + i));
    return QStringLiteral("story-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}

} // namespace

// Gives the id as text whatever its JSON type, so index 3 gives "7300103". streamIndexOf compares
// against this form, and toInteger keeps the id above 2^53 exact.
QString newsStreamStoryId(int index)
{
    const QJsonValue v = streamIdValue(index);
    return v.isString() ? v.toString() : QString::number(v.toInteger());
}

namespace {

// Tries each index instead of taking the id apart, so streamIdValue stays the one place that knows
// how ids are formed. Ids at or beyond count are unknown, which keeps the detail in step with the
// length of the list. -1 means no match.
int streamIndexOf(const QString &id, int count)
{
    for (int i = 0; i < count; ++i)
        if (newsStreamStoryId(i) == id)
            return i;
    return -1;
}

// The row of the stream's story i, as news-list sends it.
QJsonObject streamRow(const Sandbox &sb, int i)
{
    // The two remainders run at different lengths, so market and angle pair up differently until
    // story 45, which has the pair of story 0 again. 15 must match the number of subjects.
    const Subject &subject = kSubjects[i % 15];
    const Angle &angle = kAngles[i % 9];
    const QString name = QString::fromUtf8(subject.name);
    // Story 0 lies 4 minutes before the anchor and story 2 lies 78 minutes before it (2 * 37 + 4),
    // so the stream runs from new to old. The cast makes the product 64-bit; as int it would
    // overflow after some 960 stories.
    const qint64 atMs = streamAnchorMs() - qint64(i) * kMinutesBetweenStories * 60'000 - 4 * 60'000;
    // likeCount spreads over 3 to 142 without chance: stories 0, 1 and 2 have 3, 32 and 61 likes,
    // and the detail repeats the same number.
    QJsonObject row{{QStringLiteral("id"), streamIdValue(i)},
                    {QStringLiteral("title"), QString::fromUtf8(angle.title).arg(name)},
                    {QStringLiteral("description"), QString::fromUtf8(angle.summary).arg(name)},
                    {QStringLiteral("createBy"), QString::fromUtf8(angle.author)},
                    {QStringLiteral("likeCount"), 3 + (i * 29) % 140}};
    // Seconds (a number) on even rows, milliseconds (a text) on odd ones.
    if (i % 2 == 0)
        row.insert(QStringLiteral("time"), atMs / 1000);
    else
        row.insert(QStringLiteral("time"), QString::number(atMs));
    // Rows 2, 7, 12 and so on have no cover.
    if (i % 5 != 2)
        row.insert(QStringLiteral("coverImg"), sb.origin().toString() + demoLogoPath(QString::fromLatin1(subject.code)));
    // Rows 3, 10, 17 and so on have no author's picture. As the two gaps recur at different
    // distances, they sometimes meet: row 17 has neither.
    if (i % 7 != 3)
        row.insert(QStringLiteral("createAvatar"), sb.origin().toString() + avatarPath(QString::fromUtf8(angle.author)));
    return row;
}

// The detail of the stream's story i: its row, a source (but on every
// sixth story), and its body in one of four forms.
QJsonObject streamDetail(const Sandbox &sb, int i)
{
    // Starting from the row is what keeps the shared fields equal; whatever is inserted below
    // under the same key replaces the row's value. The time's form comes along too: stories in
    // forms 0 and 2 have even numbers and so send seconds, those in forms 1 and 3 send
    // milliseconds as text.
    QJsonObject d = streamRow(sb, i);
    const Subject &subject = kSubjects[i % 15];
    const Angle &angle = kAngles[i % 9];
    const QString name = QString::fromUtf8(subject.name);
    // Worked out anew rather than read from the row, because the row may lack it: story 2 has no
    // coverImg, yet its video block below needs a cover.
    const QString cover = sb.origin().toString() + demoLogoPath(QString::fromLatin1(subject.code));
    // Stories 5, 11, 17 and so on have no source link.
    if (i % 6 != 5)
        d.insert(QStringLiteral("path"),
                 QStringLiteral("https://news.quorvi.test/stream/%1").arg(newsStreamStoryId(i)));
    const QString more = QStringLiteral(
        "Desk notes stress that the move came without a fresh headline, which tends to make it less durable. "
        "A daily close beyond the recent range would change that view; until then, the range rules.");
    // The form follows from the index, so stories 0 to 3 show all four and story 4 starts over.
    switch (i % 4) {
    case 0: // blocks [heading, video, text]: no video card, the later video is left out
        d.insert(QStringLiteral("type"), QStringLiteral("yahoo"));
        d.insert(QStringLiteral("content"),
                 QJsonArray{block("heading", QStringLiteral("content"), QString::fromUtf8(angle.heading)),
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("video")},
                                        {QStringLiteral("cover"), cover},
                                        {QStringLiteral("url"), QStringLiteral("https://media.quorvi.test/clips/stream-%1.mp4").arg(i)}},
                            block("text", QStringLiteral("content"), QString::fromUtf8(angle.summary).arg(name) + QLatin1Char(' ') + more)});
        break;
    case 1: // plain: the cover and the description
        d.insert(QStringLiteral("type"), QStringLiteral("wire"));
        // Replaces the row's short description with a longer one, the blank line parting its two
        // paragraphs. It is the one form whose description differs from the list's.
        d.insert(QStringLiteral("description"), QString::fromUtf8(angle.summary).arg(name) + QStringLiteral("\n\n") + more);
        break;
    case 2: // blocks with a video first
        d.insert(QStringLiteral("type"), QStringLiteral("yahoo"));
        d.insert(QStringLiteral("content"),
                 QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("video")},
                                        {QStringLiteral("cover"), cover},
                                        {QStringLiteral("url"), QStringLiteral("https://media.quorvi.test/clips/stream-%1.mp4").arg(i)}},
                            block("heading", QStringLiteral("content"), QString::fromUtf8(angle.heading)),
                            block("text", QStringLiteral("content"), QString::fromUtf8(angle.summary).arg(name)),
                            block("image", QStringLiteral("url"), cover),
                            block("text", QStringLiteral("content"), more)});
        break;
    default: // a block story without blocks: shown plain
        d.insert(QStringLiteral("type"), QStringLiteral("yahoo"));
        // The row's description is left as it was and is all the text this story has.
        d.insert(QStringLiteral("content"), QJsonArray{});
        break;
    }
    return d;
}

} // namespace

// news-list and news-detail share streamRow and newsStoryCount, so a listed story can be opened by
// the text form of its id. Both build their normal reply first, let a fault replace it, and add
// the delay last. Neither asks for a signed-in user.
QUORVI_SANDBOX_ROUTES(communityRoutes)
{
    // The authors' pictures, drawn from their initials.
    routes.get(QStringLiteral("/static/avatar/{name}"), [](Sandbox &, const RecordedRequest &req) {
        QString name = req.params.value(QStringLiteral("name"));
        name.chop(4); // ".svg"
        // Accepts one to three capitals, the form avatarPath makes from the authors' names, and
        // answers other names with 404. Being static, the pattern is compiled once.
        static const QRegularExpression initials(QStringLiteral("^[A-Z]{1,3}$"));
        if (!initials.match(name).hasMatch())
            return Reply::empty(404);
        return Reply::raw(demoLogoSvg(name), "image/svg+xml");
    });
    routes.post(appPath(QStringLiteral("/app-api/v1/article/news-list")), [](Sandbox &sb, const RecordedRequest &req) {
        const CommunitySandbox &c = sb.state<CommunitySandbox>();
        const QJsonObject body = req.json();
        // Page and size are forced into range before they are multiplied, so a page of 0 or -3
        // reads as 1 and the start index is not negative.
        const int page = qMax(1, body.value(QStringLiteral("page")).toInt(1));
        const int size = qBound(1, body.value(QStringLiteral("pageSize")).toInt(20), 100);
        QJsonArray items;
        // With 45 stories and a size of 20, page 3 covers the indices 40 to 44; page 4 is empty
        // but still reports the total.
        for (int i = (page - 1) * size; i < qMin(c.newsStoryCount, page * size); ++i) {
            QJsonObject row = streamRow(sb, i);
            // The index counts through the whole stream, not within the page. The row keeps its
            // other fields and gets a boolean where a number or text belongs, so one unusable row
            // stands among good ones.
            if (i == c.newsListBadRow)
                row.insert(QStringLiteral("id"), true);
            items.append(row);
        }
        Reply reply = Reply::ok(QJsonObject{{QStringLiteral("total"), c.newsStoryCount}, {QStringLiteral("items"), items}});
        // A fault replaces the whole page. "envelope" answers with success but has a text where
        // the page object belongs, while "nodata" answers with success and no data.
        if (c.newsListFault == QLatin1String("business"))
            reply = Reply::businessError(50002, QStringLiteral("The news desk is busy, try again later"));
        else if (c.newsListFault == QLatin1String("http"))
            reply = Reply::html(500);
        else if (c.newsListFault == QLatin1String("json"))
            reply = Reply::malformedJson();
        else if (c.newsListFault == QLatin1String("envelope"))
            reply = Reply::ok(QStringLiteral("no page here"));
        else if (c.newsListFault == QLatin1String("nodata"))
            reply = Reply::ok();
        // The delay applies to faulty replies as well.
        return reply.after(c.newsListDelayMs);
    });

    routes.post(appPath(QStringLiteral("/app-api/v1/article/news-detail")), [](Sandbox &sb, const RecordedRequest &req) {
        const CommunitySandbox &c = sb.state<CommunitySandbox>();
        // The id has to arrive as text, the form newsStreamStoryId gives; toString() turns a JSON
        // number into an empty string.
        const QString id = req.json().value(QStringLiteral("id")).toString();
        // The answer for an unknown id, which stays in place unless one of the branches below
        // recognises it.
        Reply reply = Reply::businessError(40401, QStringLiteral("This story is no longer available"));
        // The first group is greedy, so the split falls at the last "-news-" that is followed by
        // digits to the end.
        static const QRegularExpression tickerNews(QStringLiteral("^(.+)-news-(\\d+)$"));
        const QRegularExpressionMatch m = tickerNews.match(id);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The stream is asked first, so its ids win over the patterns. The other two kinds are not
        // looked up anywhere: their stories are made from the id.
        if (const int i = streamIndexOf(id, c.newsStoryCount); i >= 0) {
            reply = Reply::ok(streamDetail(sb, i));
        } else if (m.hasMatch()) {
            const int n = m.captured(2).toInt();
            // "XAUUSD-news-4" gives form 1 (4 % 3) and a time 188 minutes ago (4 * 47). This time
            // counts from the request, not from the stream's anchor, so it moves on with each
            // call.
            reply = Reply::ok(story(sb, id, m.captured(1), n % 3, now - qint64(n) * 47 * 60'000));
        } else if (id.startsWith(QLatin1String("news-")) && id.size() > 5) {
            // The 5 is the length of "news-": "news-EURUSD" gives the ticker EURUSD, while "news-"
            // alone fails the size test and stays unknown.
            QJsonObject s = story(sb, id, id.mid(5), 0, now - 3600'000);
            // toArray() returns a copy, so the shortened list has to be put back into the story.
            // Removing the first block is right only for form 0, which starts with the video.
            QJsonArray blocks = s.value(QStringLiteral("content")).toArray();
            blocks.removeFirst(); // no video
            s.insert(QStringLiteral("content"), blocks);
            reply = Reply::ok(s);
        }
        // A set fault overrides the outcome for any id, an unknown one included.
        if (c.newsDetailFault == QLatin1String("business"))
            reply = Reply::businessError(50001, QStringLiteral("News is resting, try again later"));
        else if (c.newsDetailFault == QLatin1String("http"))
            reply = Reply::html(500);
        else if (c.newsDetailFault == QLatin1String("json"))
            reply = Reply::malformedJson();
        else if (c.newsDetailFault == QLatin1String("nodata"))
            reply = Reply::ok();
        // The delay is looked up by id, so one story can be made slower than another and their
        // answers can arrive out of order.
        return reply.after(c.detailDelayFor(id));
    });
}

} // namespace quorvi::sandbox
