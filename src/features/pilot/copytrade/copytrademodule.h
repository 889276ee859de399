/*
 * Declares the one call that registers the copy-trading pages' routes.
 */
#pragma once

namespace quorvi {
void registerCopyTradeModule();
}
