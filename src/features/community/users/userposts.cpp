#include "userposts.h"

#include "jsonread.h"

namespace quorvi {

QString userPostAttachmentKind(std::optional<int> code)
{
    switch (code.value_or(-1)) {
    case 0: return QStringLiteral("image");
    case 1: return QStringLiteral("video");
    case 2: return QStringLiteral("audio");
    default: return {}; // pdf (3), or no kind
    }
}

CommunityPost communityPostFromUserArticle(const ArticleRecord &record, const QDateTime &replyTime)
{
    if (!record.gmtCreate)
        throw JsonReadError("a post without gmtCreate");
    if (!record.resourceList)
        throw JsonReadError("a post without resourceList");
    // The feed's mapping, then what differs here: the kind of every code,
    // each address a resource of its own (its picture and cover alike, no
    // id), and the post shown as public.
    CommunityPost post = mapArticleToPost(record, replyTime);
    post.resourceType = userPostAttachmentKind(record.resourceType);
    for (PostResource &r : post.resourceList) {
        r.id.clear();
        r.cover = r.resourceUrl;
        r.resourceType = post.resourceType;
    }
    post.publicType = 1;
    post.shareCount = 0;
    return post;
}

} // namespace quorvi
