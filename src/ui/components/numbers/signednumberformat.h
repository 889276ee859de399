#pragma once

#include "decimal.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// Text of a signed figure (a profit, a change): "+" before a value above
// zero, then the number, then the suffix. The number is formatMoney's
// ("#,##0.00", cut to two digits) with moneyFormat, else the value rounded
// exactly to fractionDigits digits, halves away from zero; a value that
// rounds to zero shows no minus. Sign and colour follow the value before
// rounding, so +0.00 (for 0.001) is a rise and 0.00 (for -0.001) a fall.
QString signedNumberText(const Decimal &value, int fractionDigits, bool moneyFormat, const QString &suffix = {});

// For QML, as the singleton SignedNumberFormat; values are Decimal texts
// (or numbers). A value that is no decimal shows "--" and counts as zero.
class SignedNumberFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SignedNumberFormat(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString text(const QVariant &value, int fractionDigits, bool moneyFormat,
                                    const QString &suffix = {});
    // -1, 0 or 1.
    Q_INVOKABLE static int sign(const QVariant &value);
};

} // namespace quorvi
