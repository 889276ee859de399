#pragma once

#include "postmodels.h"

#include <QDateTime>

namespace quorvi {

// What a user-article record's resourceType code names: image 0, video 1,
// audio 2 (pdf 3 and anything else: none).
QString userPostAttachmentKind(std::optional<int> code);

// The post of one of a user's own records (his flash feed). The reply's time
// stands in for every resource's. A record without gmtCreate or without
// resourceList fails (JsonReadError), and with it its page.
CommunityPost communityPostFromUserArticle(const ArticleRecord &record, const QDateTime &replyTime);

} // namespace quorvi
