#pragma once

namespace quorvi {

// Registers the community's QML types and the news story page's route.
void registerCommunityModule();

} // namespace quorvi
