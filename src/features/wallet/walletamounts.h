#pragma once

#include "decimal.h"

#include <QString>

#include <optional>

namespace quorvi {

// The amount rules of the wallet's money forms. Texts are translated.
//
// An amount is plain digits with an optional fraction (blanks around it
// ignored); "1,000", "1e3", "-5" or "abc" is no amount. Money moves in
// cents: a fraction finer than 0.01 is refused, never rounded.

// The trade-account deposit: the error text of the amount field, or "" when
// the amount may be sent. No text, no amount or a value of 0 or less:
// "tradeOrder_depWD_formErr_required"; below 0.01 or finer than cents:
// "tradeOrder_depWD_formErr_min" with num "0.01" and the currency text as
// unit.
QString validateDepositAmount(const QString &text, const QString &unit);

// The wire withdrawal: blank "errorTip_required"; then the deposit rules in
// USD; then an amount above the USD available balance, or any amount while
// that balance is unknown: "marketPage_balanceNotEnough".
QString withdrawalAmountError(const QString &text, const std::optional<Decimal> &available);

// The value of an amount that passed its rules (the text trimmed).
Decimal acceptedAmount(const QString &text);

// A bound card's account as its tile shows it: "******" and the last four
// characters; "******" alone for an account shorter than four.
QString maskedCardTail(const QString &bankAccount);

} // namespace quorvi
