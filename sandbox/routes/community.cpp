// The community endpoints: the detail of a news story. The instrument
// pages' stories ("<ticker>-news-<n>") come in three forms by n: a block
// story with a video first, a plain story with cover and source, and a
// block story without blocks (shown plain, no cover, no source); the
// search desk's stories ("news-<ticker>") are block stories without a
// video. Any other id is unknown.
#include "communitydata.h"
#include "marketdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace quorvi::sandbox {

namespace {

QJsonObject block(const char *type, const QString &key, const QString &value)
{
    return {{QStringLiteral("type"), QString::fromLatin1(type)}, {key, value}};
}

QJsonObject story(const Sandbox &sb, const QString &id, const QString &ticker, int form, qint64 atMs)
{
    const QString logo = sb.origin().toString() + demoLogoPath(ticker);
    QJsonObject s{{QStringLiteral("id"), id},
                  {QStringLiteral("time"), QString::number(atMs)},
                  {QStringLiteral("title"), QStringLiteral("%1 holds its range as traders weigh the week's data").arg(ticker)},
                  {QStringLiteral("createBy"), QStringLiteral("Markets Desk")},
                  {QStringLiteral("createAvatar"), sb.origin().toString() + demoLogoPath(QStringLiteral("DESK"))},
                  {QStringLiteral("likeCount"), 42},
                  {QStringLiteral("description"),
                   QStringLiteral("%1 traded in a narrow band through the session. Volume ran below its twenty-day "
                                  "average while positioning stayed light ahead of the central bank minutes. Desk "
                                  "notes point to the prior week's high as the level in focus; a close above it "
                                  "would open the way to the upper end of the quarter's range. <b>Markup</b> stays "
                                  "plain text.")
                       .arg(ticker)}};
    const QString source = QStringLiteral("https://news.quorvi.test/markets/%1-%2").arg(ticker.toLower(), id);
    switch (form) {
    case 0: // blocks, a video first
        s.insert(QStringLiteral("type"), QStringLiteral("yahoo"));
        s.insert(QStringLiteral("path"), source);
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
        s.insert(QStringLiteral("content"), QJsonArray{});
        s.remove(QStringLiteral("createAvatar"));
        break;
    }
    return s;
}

} // namespace

QUORVI_SANDBOX_ROUTES(communityRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/article/news-detail")), [](Sandbox &sb, const RecordedRequest &req) {
        const CommunitySandbox &c = sb.state<CommunitySandbox>();
        const QString id = req.json().value(QStringLiteral("id")).toString();
        Reply reply = Reply::businessError(40401, QStringLiteral("This story is no longer available"));
        static const QRegularExpression tickerNews(QStringLiteral("^(.+)-news-(\\d+)$"));
        const QRegularExpressionMatch m = tickerNews.match(id);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (m.hasMatch()) {
            const int n = m.captured(2).toInt();
            reply = Reply::ok(story(sb, id, m.captured(1), n % 3, now - qint64(n) * 47 * 60'000));
        } else if (id.startsWith(QLatin1String("news-")) && id.size() > 5) {
            QJsonObject s = story(sb, id, id.mid(5), 0, now - 3600'000);
            QJsonArray blocks = s.value(QStringLiteral("content")).toArray();
            blocks.removeFirst(); // no video
            s.insert(QStringLiteral("content"), blocks);
            reply = Reply::ok(s);
        }
        if (c.newsDetailFault == QLatin1String("business"))
            reply = Reply::businessError(50001, QStringLiteral("News is resting, try again later"));
        else if (c.newsDetailFault == QLatin1String("http"))
            reply = Reply::html(500);
        else if (c.newsDetailFault == QLatin1String("json"))
            reply = Reply::malformedJson();
        else if (c.newsDetailFault == QLatin1String("nodata"))
            reply = Reply::ok();
        return reply.after(c.newsDetailDelayMs);
    });
}

} // namespace quorvi::sandbox
