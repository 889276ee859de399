#pragma once

namespace quorvi::communityroute {

// The page of one news story, opened with {id} (a text, possibly empty).
// Other modules open it by this name: the instrument page's news and the
// search desk's news results.
inline constexpr char NewsDetail[] = "/community/news/detail";

} // namespace quorvi::communityroute
