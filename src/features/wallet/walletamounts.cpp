#include "walletamounts.h"

#include "translationtable.h"
#include "walletrecords.h"

#include <QRegularExpression>

namespace quorvi {

namespace {

std::optional<Decimal> plainAmount(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    const QString t = text.trimmed();
    return plain.match(t).hasMatch() ? Decimal::tryParse(t) : std::nullopt;
}

} // namespace

QString validateDepositAmount(const QString &text, const QString &unit)
{
    const auto value = plainAmount(text);
    if (!value || value->sign() <= 0)
        return translate(QStringLiteral("tradeOrder_depWD_formErr_required"));
    if (*value < Decimal::parse("0.01") || value->fractionDigits() > 2)
        return translateWithParams(QStringLiteral("tradeOrder_depWD_formErr_min"),
                                   {{QStringLiteral("num"), QStringLiteral("0.01")}, {QStringLiteral("unit"), unit}});
    return {};
}

QString withdrawalAmountError(const QString &text, const std::optional<Decimal> &available)
{
    if (const QString blank = requiredFieldError(text); !blank.isEmpty())
        return blank;
    if (const QString rule = validateDepositAmount(text, QStringLiteral("USD")); !rule.isEmpty())
        return rule;
    if (!available || *plainAmount(text) > *available)
        return translate(QStringLiteral("marketPage_balanceNotEnough"));
    return {};
}

Decimal acceptedAmount(const QString &text)
{
    return Decimal::parse(text.trimmed());
}

QString maskedCardTail(const QString &bankAccount)
{
    const QString account = bankAccount.trimmed();
    return QStringLiteral("******") + (account.size() < 4 ? QString() : account.right(4));
}

} // namespace quorvi
