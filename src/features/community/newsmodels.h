#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// One row of a news-list reply. The id is read exactly (a text as sent, a
// whole number as its digits, never through a double); the other texts
// take any JSON value's text form, `time` a server time (10 digits or
// fewer seconds, more milliseconds), `likeCount` a JSON number (fraction
// cut). A value of the wrong JSON type makes fromJson throw JsonReadError
// naming the key.
struct NewsListItem {
    std::optional<QString> id;
    std::optional<QDateTime> time;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> createBy;
    std::optional<QString> coverImg;
    std::optional<QString> createAvatar;
    std::optional<int> likeCount;

    static NewsListItem fromJson(const QJsonObject &o);
    // Every key; none as null, the time as epoch milliseconds.
    QJsonObject toJson() const;
    bool operator==(const NewsListItem &) const = default;
};

// One page of the news list as the client keeps it: the rows that could be
// read, and how many the server sent (which decides the paging, whatever
// was kept). A row that cannot be read is dropped with a log line; "items"
// missing or not a list makes the whole reply unreadable (DataFormatError).
struct NewsPage {
    qint64 total = 0;
    QList<NewsListItem> items;
    int sent = 0;

    static NewsPage fromJson(const QJsonObject &data);
};

// The data of a news-detail reply. The id is read exactly, as in
// NewsListItem; the other texts take any JSON value's text form,
// `time` a server time (10 digits or fewer seconds, more milliseconds),
// `likeCount` a JSON number (fraction cut); `content` must be a list, and
// each of its items that is an object becomes one body block (other items
// are left out with a log line). A value of the wrong JSON type makes
// fromJson throw JsonReadError naming the key.
struct NewsDetail {
    std::optional<QString> id;
    std::optional<QString> path; // the source article's address
    std::optional<QString> type; // "yahoo": the body comes as blocks
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> createBy;
    std::optional<QString> coverImg;
    std::optional<QString> createAvatar;
    std::optional<QDateTime> time;
    std::optional<int> likeCount;
    std::optional<QList<QVariantMap>> content;

    static NewsDetail fromJson(const QJsonObject &o);
    // Every key; none as null, the time as epoch milliseconds.
    QJsonObject toJson() const;
    bool operator==(const NewsDetail &) const = default;
};

// A story as the screens show it: never absent fields (empty texts, no
// blocks, 0 likes by default).
struct NewsStory {
    QString id;
    QString path;
    QDateTime time;
    QString tickers;
    QString keywords;
    QString title;
    QString description;
    QString create_by;
    QString cover_img;
    int like_count = 0;
    QString create_avatar;
    QString type;
    QList<QVariantMap> content;

    // "id" ... "create_avatar" (the time as ISO-8601 text); no type, no content.
    QJsonObject toJson() const;
    bool operator==(const NewsStory &) const = default;
};

// The story of a listed row: missing texts empty, a missing time now, a
// missing count 0; no source, no blocks.
NewsStory newsStoryFromListItem(const NewsListItem &item, const QDateTime &now);

// The story of a detail alone: missing texts empty, a missing time now,
// a missing count 0, missing blocks none.
NewsStory newsStoryFromDetail(const NewsDetail &detail, const QDateTime &now);

// A detail over a story already listed (the News Desk's selection): each
// field the detail has replaces the listed one, every other stays; tickers
// and keywords are empty.
NewsStory newsStoryWithDetail(const NewsStory &listed, const NewsDetail &detail);

// A story as a list shows it (the feed's cards, the desk's rows): {id,
// title, description, author, cover (loadable or ""), timeText
// ("yyyy/MM/dd HH:mm", local time), path (openable web address or "")}.
QVariantMap newsStoryRow(const NewsStory &story);

// What the article view draws of a story's body. A "yahoo" story (exactly
// that, letter case counts) with at least one block has a structured body:
// a video card when its first block is a video, then its image, heading
// and text blocks in order (other blocks, and videos after the first
// block, are left out). Any other story has the plain body: its cover and
// its description.
struct NewsBodyItem {
    enum class Kind { image, heading, text };
    Kind kind = Kind::text;
    QString picture; // image: a loadable address ("" when it is none)
    QString text;    // heading, text
    double gapAbove = 0; // 0 for the first item; 8, or 12 + 8 before an image or heading
};

struct NewsBody {
    bool structured = false;
    bool hasVideo = false;
    QString videoCover; // loadable, or ""
    QString videoUrl;
    QList<NewsBodyItem> items;
    // The plain body:
    QString cover; // loadable, or ""
    QString description;
};
NewsBody newsBodyOf(const NewsStory &story);

// The story's time as the article shows it: "Wed, December 16, 2026 at 9:05 AM" (local time).
QString newsArticleTime(const QDateTime &time);

// The article view's model of a story: {id, title, author, avatar (loadable
// or ""), timeText, path (openable web address or ""), structured, hasVideo,
// videoCover, videoUrl, items: [{kind, picture, text, gapAbove}], cover,
// description}.
QVariantMap newsArticleView(const NewsStory &story);

} // namespace quorvi
