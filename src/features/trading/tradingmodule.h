#pragma once

namespace quorvi {

void registerTradingModule();

} // namespace quorvi
