#pragma once

namespace quorvi::communityroute {

// The community home (tabs News and Moments), the compact frame's
// Community tab as a page of its own.
inline constexpr char Home[] = "/community";

// The page of one news story, opened with {id} (a text, possibly empty).
// Other modules open it by this name: the instrument page's news and the
// search desk's news results.
inline constexpr char NewsDetail[] = "/community/news/detail";

// The detail page of one post of a moments feed, with its comments,
// opened with {postId}.
inline constexpr char PostDetail[] = "/community/post";

// The replies of one comment, opened with {articleId, threadRootId, root}
// (root: the comment's row as its page shows it).
inline constexpr char CommentThread[] = "/community/comment/thread";

} // namespace quorvi::communityroute
