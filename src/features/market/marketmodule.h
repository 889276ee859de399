#pragma once

namespace quorvi {

// The registration entry point of the market data: the QML types of
// Quorvi.Market, the quote subscriptions' sign-in and sign-out clean-up,
// and the market pages of the home frame.
void registerMarketModule();

} // namespace quorvi
