#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The shared choices the toggles and chips offer, for QML: the funding
// currencies (CoinType, by its index) with their icons and labels, and the
// label keys of the two login types.
//   CoinChip { coin: ChoiceLabels.Usdt }
class ChoiceLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList loginTypeLabelKeys READ loginTypeLabelKeys CONSTANT)
public:
    // CoinType's members by index.
    enum Coin { Usdt = 0, Usd = 1 };
    Q_ENUM(Coin)
    // LoginType's members by index.
    enum LoginKind { Email = 0, Mobile = 1 };
    Q_ENUM(LoginKind)

    explicit ChoiceLabels(QObject *parent = nullptr) : QObject(parent) {}

    // The icon of a coin, as a resource address.
    Q_INVOKABLE static QString coinIcon(int coin);
    // "USDT" or "USD".
    Q_INVOKABLE static QString coinLabel(int coin);
    // The translation keys of the login types, email first: "Email", "Mobile".
    static QStringList loginTypeLabelKeys();
};

} // namespace quorvi
