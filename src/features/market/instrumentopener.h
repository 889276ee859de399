#pragma once

#include "enums.h"
#include "marketmodels.h"

#include <QVariantMap>

namespace quorvi {

// The instrument page of one ticker of one kind, on the page stack. The
// module that has the page registers it under this route; the market's
// lists, boards, search and watchlist push it by name, so they do not link
// that module. Arguments, flat: "kindKey" (the kind's key text, "stock",
// "crypto", ...) and the opening row as QuoteListRow::toJson (logo, ticker,
// name, and percent, change, ask and bid as decimal texts), with
// "pricePrecision" when the row knows it.
namespace instrumentroute {
inline constexpr char Detail[] = "/market/instrument";
} // namespace instrumentroute

QVariantMap instrumentRouteArguments(MarketType kind, const QuoteListRow &openingRow);
// Pushes the instrument page; false (and a log line) for a row without a
// ticker or while no module has registered the route.
bool openInstrumentPage(MarketType kind, const QuoteListRow &openingRow);

} // namespace quorvi
