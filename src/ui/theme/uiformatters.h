#pragma once

#include "decimal.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// Text of a money amount: cut (toward zero) to two fraction digits, then
// "#,##0.00": comma groups of three, a full stop, exactly two fraction
// digits, "-" before a negative amount. No currency sign. Computed in exact
// decimal arithmetic, so amounts of any length keep every digit.
//   1234567.891 -> "1,234,567.89", -0.009 -> "0.00", 5 -> "5.00"
QString formatMoney(const Decimal &amount);

// "d/MM/yyyy HH:mm:ss" of the date-time as given (callers pass local time);
// "" for an invalid date-time.
QString formatDayMonthYearTime(const QDateTime &dateTime);

// Animation tween over exact decimals: at(t) = begin + (end - begin) * t,
// with t taken through its shortest decimal text. at(0) is begin and at(1)
// is end exactly.
struct DecimalTween {
    Decimal begin;
    Decimal end;

    // A t that is no number (NaN, infinite) answers begin.
    Decimal at(double t) const;
};

// A decimal from what QML hands over: a Decimal, a text ("12.5") or a number
// (through its shortest text). None for anything else.
std::optional<Decimal> decimalFromVariant(const QVariant &value);

// The formatters for QML, as the singleton Formatters:
//   Formatters.formatMoney("1234567.891")      -> "1,234,567.89"
//   Formatters.formatDayMonthYearTime(new Date())
//   Formatters.tweenDecimal(from, to, t)        -> canonical decimal text
class UiFormatters : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Formatters)
    QML_SINGLETON
public:
    explicit UiFormatters(QObject *parent = nullptr) : QObject(parent) {}

    // "--" when the amount is no decimal.
    Q_INVOKABLE QString formatMoney(const QVariant &amount) const;
    Q_INVOKABLE QString formatDayMonthYearTime(const QDateTime &dateTime) const;
    // "" when an end is no decimal.
    Q_INVOKABLE QString tweenDecimal(const QVariant &begin, const QVariant &end, double t) const;
};

} // namespace quorvi
