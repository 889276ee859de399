#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(wallet)
{
    return {
        {"/my"},
        {"/wallet/transfer-menu"},
        {"/wallet/deposit"},
        {"/wallet/deposit/crypto"},
        {"/wallet/deposit/wire-info"},
        {"/wallet/deposit/wire"},
        {"/wallet/deposit/transfer-amount", {{"title", "Add money"}, {"account", "trade"}}},
        {"/wallet/funding-entry"},
        {"/wallet/funding-entry/bank"},
        {"/wallet/funding-entry/notice"},
        {"/wallet/funding-entry/form"},
        {"/wallet/bank-binding"},
        {"/wallet/bank-binding/search"},
        {"/wallet/bank-binding/form"},
        {"/wallet/withdrawal"},
        {"/wallet/transfer-to-user"},
        {"/wallet/exchange"},
        {"/wallet/account-history", {{"type", 1}}},
        {"/wallet/funds-in-process"},
        {"/wallet/funding-history", {{"way", "crypto"}}},
    };
}
