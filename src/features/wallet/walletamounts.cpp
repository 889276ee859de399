/*
 * Judges typed amounts as text, digit by digit, and turns them into a Decimal once the form rules
 * have passed. amountDigits reduces a text to its significant digits, validateDepositAmount
 * measures those against the limits, and withdrawalAmountError puts a blank check before and a
 * balance check after. The first rule that fails gives the message, so the order of the checks
 * decides what the user reads.
 */
#include "walletamounts.h"

#include "translationtable.h"
#include "uiformatters.h"
#include "walletrecords.h"

#include <QRegularExpression>

namespace quorvi {

namespace {

// The digits of a plain amount text, without leading zeros in the whole
// part and without trailing zeros in the fraction ("007.50" gives "7" and
// "5"); none for any other text.
struct AmountDigits {
    QString whole;
    QString fraction;
    bool isZero() const { return whole.isEmpty() && fraction.isEmpty(); }
};

std::optional<AmountDigits> amountDigits(const QString &text)
{
    // Digits are needed on both sides of a point, so ".5" and "5." do not match. Without a point
    // the second group is captured as empty, which makes "5" and "5.00" equal from here on.
    static const QRegularExpression plain(QStringLiteral("^([0-9]+)(?:\\.([0-9]+))?$"));
    const QRegularExpressionMatch m = plain.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    AmountDigits d{m.captured(1), m.captured(2)};
    qsizetype lead = 0;
    while (lead < d.whole.size() && d.whole.at(lead) == QLatin1Char('0'))
        ++lead;
    d.whole.remove(0, lead);
    while (d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
    return d;
}

QString largestAmountText()
{
    return formatMoney(Decimal::parse(QString(kAmountWholeDigits, QLatin1Char('9')) + QLatin1Char('.')
                                      + QString(kAmountFractionDigits, QLatin1Char('9'))));
}

} // namespace

QString validateDepositAmount(const QString &text, const QString &unit)
{
    const auto digits = amountDigits(text);
    // "0.00" has lost all its zeros by now, so it is reported as missing and not as below the
    // minimum.
    if (!digits || digits->isZero())
        return translate(QStringLiteral("tradeOrder_depWD_formErr_required"));
    // Below 0.01: no whole part and at least two zeros after the point.
    if (digits->whole.isEmpty() && digits->fraction.startsWith(QLatin1String("00")))
        return translateWithParams(QStringLiteral("tradeOrder_depWD_formErr_min"),
                                   {{QStringLiteral("num"), QStringLiteral("0.01")}, {QStringLiteral("unit"), unit}});
    // Leading zeros are already gone and do not count: "0000000000005" has one whole digit and
    // passes, while a 1 followed by twelve zeros has 13 and is refused.
    if (digits->whole.size() > kAmountWholeDigits)
        return translateWithParams(QStringLiteral("tradeOrder_depWD_formErr_max"),
                                   {{QStringLiteral("num"), largestAmountText()}, {QStringLiteral("unit"), unit}});
    // "1.500" was cut to the fraction "5" and passes; "1.005" keeps three digits and is refused.
    if (digits->fraction.size() > kAmountFractionDigits)
        return translateWithParams(QStringLiteral("tradeOrder_depWD_formErr_decimals"),
                                   {{QStringLiteral("num"), QString::number(kAmountFractionDigits)}});
    return {};
}

QString withdrawalAmountError(const QString &text, const std::optional<Decimal> &available)
{
    if (const QString blank = requiredFieldError(text); !blank.isEmpty())
        return blank;
    if (const QString rule = validateDepositAmount(text, QStringLiteral("USD")); !rule.isEmpty())
        return rule;
    // An unknown balance is tested first, since the comparison reads its value. The whole balance
    // may be withdrawn: with 100.00 available, "100" passes and "100.01" does not.
    if (!available || acceptedAmount(text) > *available)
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
