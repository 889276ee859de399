#pragma once

namespace quorvi {

// Registers the chart's QML types and the full-screen chart page.
void registerKlineViewModule();

} // namespace quorvi
