#pragma once

namespace quorvi {

// The registration entry point of the wallet: the QML types of
// Quorvi.Wallet and the wallet's routes (walletroutes.h).
void registerWalletModule();

} // namespace quorvi
