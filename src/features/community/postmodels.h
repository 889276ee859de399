#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// One post of an article-list reply. Every field may be absent. Ids and
// texts take any JSON value's text form (a number as its exact digits);
// the counts and resourceType must be JSON numbers (a fraction cut), the
// flags JSON booleans, resourceList a list (each element's text form);
// a value of another JSON type (a count sent as text, say) makes fromJson
// throw JsonReadError naming the key, and with it the whole page.
struct ArticleRecord {
    std::optional<QString> id;
    std::optional<QString> userId;
    std::optional<QString> nickname;
    std::optional<QString> avatar;
    std::optional<QString> title;
    std::optional<QString> titleIcon;
    std::optional<QString> context;
    std::optional<int> resourceType; // 0 pictures, 1 video
    std::optional<int> reviewerCount;
    std::optional<int> commentCount;
    std::optional<int> likeCount;
    std::optional<bool> liked;
    std::optional<bool> favorite;
    std::optional<QDateTime> gmtCreate;
    std::optional<QStringList> resourceList;

    static ArticleRecord fromJson(const QJsonObject &o);
    // The same keys; gmtCreate as epoch milliseconds or null, the rest as held (absent as null).
    QJsonObject toJson() const;
    bool operator==(const ArticleRecord &) const = default;
};

// The article list's filter; the moments feed sends both as null.
struct ArticleSearchQuery {
    std::optional<QString> keyword;
    std::optional<int> status;
    QJsonObject toJson() const;
};

// One page of the article list: every record, and how many the server
// sent. "items" missing or not a list of objects, or any record that
// cannot be read, fails the page (DataFormatError / JsonReadError).
struct ArticlePage {
    qint64 total = 0;
    QList<ArticleRecord> items;
    int sent = 0;

    static ArticlePage fromJson(const QJsonObject &data);
};

// The body of publish-article, keys in this order: context, resourceType
// (0 pictures, 1 video, null for a text-only post), resource (the uploaded
// addresses, null for a text-only post), reviewPermission (1 everyone,
// 2 friends, 3 only the author).
struct PublishArticleRequest {
    QString context;
    std::optional<int> resourceType;
    std::optional<QStringList> resource;
    int reviewPermission = 1;
    QJsonObject toJson() const;
};

// One item of the composer's media: a picture's original file and its
// shown rendition, or a video and its cover picture.
struct ComposerMediaItem {
    bool video = false;
    QString path;        // the file that is uploaded
    QString previewPath; // the file shown in the grid
    bool operator==(const ComposerMediaItem &) const = default;
};

// One picture or video of a post.
struct PostResource {
    QString id; // "resource_" + the position
    QDateTime gmtModified;
    QDateTime gmtCreate;
    bool deleted = false;
    QString quoteId;
    QString resourceUrl;      // the full picture, or the video
    QString resourceType;     // "video" or "image"
    QString resourceName;
    QString resourceUrlThemp; // the picture lists show
    QString cover;            // a video's cover
    int height = 0;
    int width = 0;

    // The same keys; the times as ISO-8601 text.
    QJsonObject toJson() const;
    bool operator==(const PostResource &) const = default;
};

// A post as every post view shows it (the moments feed, a user's posts).
struct CommunityPost {
    QString id;
    QString authorId;
    QString avatar;
    QString nickName;
    QString title;
    QString titleIcon;
    QString resourceType; // "video" or "image"
    QString text;
    QList<PostResource> resourceList;
    int publicType = 0;
    int shareCount = 0;
    int commentCount = 0;
    bool isLike = false;
    int likeCount = 0;
    int readCount = 0;
    // Collected by the signed-in user (the feed's collect action turns it).
    bool isSubscribe = false;
    // The signed-in user follows the author: set by the feed's follow and
    // unfollow, on every post of that author (the article list does not
    // say, so a post starts unfollowed). Apart from isSubscribe, or a
    // follow would show the post collected and the next collect would
    // send an uncollect.
    bool isFollow = false;
    QDateTime createTime;

    // The same keys; the times as ISO-8601 text.
    QJsonObject toJson() const;
    bool operator==(const CommunityPost &) const = default;
};

// The post of a listed record; `now` stands in for a missing creation time
// and is every resource's time. Never fails.
CommunityPost mapArticleToPost(const ArticleRecord &record, const QDateTime &now);

// A post as the QML views show it: {id, authorId, avatar, nickName, title,
// titleIcon, text, isVideo, resources: [{url, thumb, cover, video}],
// likeCount, commentCount, readCount, isLike, isSubscribe, isFollow, timeText
// ("HH:mm:ss", local time)}. Texts as they came (the views draw them as
// plain text); addresses as they came (ServerPicture checks them).
QVariantMap postRow(const CommunityPost &post);

// The chat message content of a shared post (a flash message's card), JSON
// text with the keys in the order id, avatar, nickname, content, cover; the
// cover is the first picture's list picture, a video's cover, or "".
QString sharedPostCardText(const CommunityPost &post);

} // namespace quorvi
