#pragma once

namespace quorvi {

// Registers the pilot rankings: QML types, the pilot routes and the ranking
// home of the home frame's Copy Trade section.
void registerPilotRankingModule();

} // namespace quorvi
