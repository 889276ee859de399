// The platform's public configuration as a test may set it: the market kinds
// the maker offers, in the order the maker lists them.
#pragma once

#include <QStringList>

namespace quorvi::sandbox {

struct PublicConfigSandbox {
    // The demo's maker offers every kind, so each list, page and form of the
    // app shows one consistent market.
    QStringList makerKinds{QStringLiteral("crypto"), QStringLiteral("stock"), QStringLiteral("forex"),
                           QStringLiteral("spot"),   QStringLiteral("indices"), QStringLiteral("etf"),
                           QStringLiteral("fund")};
};

} // namespace quorvi::sandbox
