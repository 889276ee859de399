#pragma once

namespace quorvi {

// The registration entry point of KYC and account opening: the QML types of
// Quorvi.Kyc and the route "/kyc".
void registerKycModule();

} // namespace quorvi
