#pragma once

#include "decimal.h"

#include <QString>

#include <optional>

namespace quorvi {

// The amount rule of every money form of the wallet (the withdrawal, the
// wire deposit, the trade-account deposit). Texts are translated.
//
// An amount is plain digits with an optional fraction (blanks around it
// ignored); "1,000", "1e3", "-5" or "abc" is no amount. Money moves in
// cents, and below a trillion: a fraction finer than 0.01 is refused, never
// rounded, and so is an amount of more than kAmountWholeDigits whole digits
// (the platform takes the amount as a JSON number).
inline constexpr int kAmountWholeDigits = 12;
inline constexpr int kAmountFractionDigits = 2;

// The error text of an amount field, or "" when the amount may be sent, in
// this order: no text, no amount or a value of 0 or less:
// "tradeOrder_depWD_formErr_required"; below 0.01:
// "tradeOrder_depWD_formErr_min" with num "0.01" and the currency text as
// unit; more whole digits than the cap: "tradeOrder_depWD_formErr_max" with
// the largest amount (999,999,999,999.99) and the unit; finer than cents:
// "tradeOrder_depWD_formErr_decimals" with num 2. The texts are read
// without ever parsing more digits than the caps allow.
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
