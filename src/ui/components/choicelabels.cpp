/*
 * Maps the plain integers QML passes to enum members, whose helpers supply icon and label, while
 * compile-time checks keep the two sets of numbers equal.
 */
#include "choicelabels.h"

#include "enums.h"

namespace quorvi {

static_assert(static_cast<int>(CoinType::usdt) == ChoiceLabels::Usdt);
static_assert(static_cast<int>(CoinType::usd) == ChoiceLabels::Usd);
static_assert(static_cast<int>(LoginType::email) == ChoiceLabels::Email);
static_assert(static_cast<int>(LoginType::mobile) == ChoiceLabels::Mobile);

namespace {

CoinType coinOf(int coin)
{
    // Any number but Usdt counts as usd, so 7 or -1 gives the usd icon and label, not an error.
    return coin == ChoiceLabels::Usdt ? CoinType::usdt : CoinType::usd;
}

} // namespace

QString ChoiceLabels::coinIcon(int coin)
{
    return QStringLiteral("qrc:/") + coinTypeIcon(coinOf(coin));
}

QString ChoiceLabels::coinLabel(int coin)
{
    return enumLabel(coinOf(coin));
}

QStringList ChoiceLabels::loginTypeLabelKeys()
{
    QStringList keys;
    for (const LoginType t : enumValues<LoginType>())
        keys << enumLabel(t);
    return keys;
}

} // namespace quorvi
