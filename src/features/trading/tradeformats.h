#pragma once

#include "decimal.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvi {

// "-$1,234.50" below zero, else "$" and the amount ($0.00 for zero).
QString formatSignedUsd(const Decimal &amount);

// The picture of the pilot a copied order follows: its avatar, or the
// platform's default avatar when it has none.
QString followAvatarAddress(const std::optional<QString> &avatar);

// The trading cards' number texts for QML, from decimal texts (an
// unreadable text counts as 0). Stateless.
class TradeFormats : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // Plain decimal text: 1.2300 gives 1.23.
    Q_INVOKABLE QString plain(const QString &value) const;
    // Fixed with the precision (half away from zero), plain without one.
    Q_INVOKABLE QString price(const QString &value, const QVariant &precision) const;
    Q_INVOKABLE QString money(const QString &value) const;
    // Cut to cents, "+" before a positive value: -12.349 gives "-12.34".
    Q_INVOKABLE QString signedCents(const QString &value) const;
    Q_INVOKABLE int sign(const QString &value) const;
    Q_INVOKABLE QString signedUsd(const QString &value) const;
    // An ISO-8601 time as "d/MM/yyyy HH:mm:ss" in local time.
    Q_INVOKABLE QString time(const QString &iso) const;
};

} // namespace quorvi
