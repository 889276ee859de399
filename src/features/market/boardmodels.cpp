/*
 * Turns market answers into the values and texts that the boards show. Industries pass from JSON
 * through a category of optional fields to a node with defaults, quotes become sector rows, and
 * the view functions at the end build the maps for QML from them. The text, tone and layout
 * functions are pure: their results depend only on their arguments. Signs are mostly taken from
 * the exact decimal, before it is rounded for display.
 */
#include "boardmodels.h"

#include "calendarcounts.h"
#include "jsonread.h"
#include "uiformatters.h"

#include <QJsonArray>

#include <algorithm>

namespace quorvi {

namespace {
const Decimal kZero;

int signOf(const Decimal &d)
{
    return d.sign() > 0 ? 1 : (d.sign() < 0 ? -1 : 0);
}
} // namespace

IndustryCategory IndustryCategory::fromJson(const QJsonObject &o)
{
    IndustryCategory c;
    c.id = jsonText(o, u"id");
    c.name = jsonText(o, u"name");
    c.icon = jsonText(o, u"icon");
    c.sort = jsonInt(o, u"sort");
    c.pec = jsonInt(o, u"pec");
    c.percent = jsonDecimal(o, u"percent");
    return c;
}

QJsonObject IndustryCategory::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("id"), id);
    putIfPresent(o, QStringLiteral("name"), name);
    putIfPresent(o, QStringLiteral("icon"), icon);
    putIfPresent(o, QStringLiteral("sort"), sort);
    putIfPresent(o, QStringLiteral("pec"), pec);
    // Written as text, which keeps the exact decimal; like the other fields, a missing percent
    // leaves its key out.
    if (percent)
        o.insert(QStringLiteral("percent"), percent->toString());
    return o;
}

IndustryNode IndustryNode::fromCategory(const IndustryCategory &c)
{
    IndustryNode n;
    n.id = c.id.value_or(QString());
    n.name = c.name.value_or(QString());
    n.icon = c.icon.value_or(QString());
    n.sort = c.sort.value_or(0);
    // A percent that is present wins even at 0: percent 1.25 with pec 1 gives 1.25, percent 0 with
    // pec 3 gives 0, and no percent with pec 3 gives 3.
    n.pec = c.percent ? *c.percent : Decimal(c.pec.value_or(0));
    return n;
}

QJsonObject IndustryNode::toJson() const
{
    return QJsonObject{{QStringLiteral("parentId"), parentId}, {QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},         {QStringLiteral("icon"), icon},
                       {QStringLiteral("sort"), sort},         {QStringLiteral("pec"), pec.toString()}};
}

// Missing figures become 0 and can't be told from real zeros afterwards: such a row shows "--" as
// its price but "+0.00%" as its percent, and counts as an advancer.
SectorStockRow SectorStockRow::fromQuote(const TickerQuote &q)
{
    SectorStockRow r;
    r.logo = q.logo.value_or(QString());
    r.ticker = q.ticker.value_or(QString());
    r.name = q.name.value_or(QString());
    r.percent = q.percent.value_or(kZero);
    r.change = q.change.value_or(kZero);
    r.price = q.ask.value_or(kZero);
    return r;
}

QJsonObject SectorStockRow::toJson() const
{
    return QJsonObject{{QStringLiteral("logo"), logo},
                       {QStringLiteral("ticker"), ticker},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("tcp"), percent.toString()},
                       {QStringLiteral("tc"), change.toString()},
                       {QStringLiteral("price"), price.toString()}};
}

std::optional<CalendarCountSummary> CalendarCountSummary::fromCounter(const std::optional<CalendarCounter> &side)
{
    if (!side)
        return std::nullopt;
    // A side that is present gives a summary even when its count is 0; only an absent side gives
    // none.
    return CalendarCountSummary{side->count(), side->iconList()};
}

QJsonObject CalendarCountSummary::toJson() const
{
    return QJsonObject{{QStringLiteral("icons"), QJsonArray::fromStringList(icons)}, {QStringLiteral("number"), number}};
}

SectorFigures sectorFigures(const QList<SectorStockRow> &rows)
{
    SectorFigures f;
    f.constituentCount = int(rows.size());
    f.advancerCount = int(std::count_if(rows.begin(), rows.end(), [](const SectorStockRow &r) { return r.percent >= kZero; }));
    // Without rows the searches below would return the end iterator, which must not be
    // dereferenced.
    if (rows.isEmpty())
        return f;
    // The first of the highest and the first of the lowest, in loaded order.
    const auto byPercent = [](const SectorStockRow &a, const SectorStockRow &b) { return a.percent < b.percent; };
    // With a single row, or when all percents are equal, this and the top performer are the same
    // first row.
    f.laggingName = *std::min_element(rows.begin(), rows.end(), byPercent);
    f.topPerformer = *std::max_element(rows.begin(), rows.end(), byPercent);
    return f;
}

QString sectorPriceText(const Decimal &price)
{
    return price > kZero ? price.toString() : QStringLiteral("--");
}

QString sectorPercentText(const Decimal &percent)
{
    // The plus follows the unrounded percent, so 0.001 gives "+0.00%"; a negative percent brings
    // its own minus from toFixed.
    return (percent >= kZero ? QStringLiteral("+") : QString()) + percent.toFixed(2) + QLatin1Char('%');
}

QString sectorChangeText(const Decimal &change)
{
    return (change >= kZero ? QStringLiteral("+") : QString()) + formatMoney(change);
}

int indexTileTone(const Decimal &percent, const Decimal &change)
{
    // The percent is tested first and decides a rise whatever the change says. Percent 0.004
    // rounds to 0.00 and leaves the choice to the change: -0.0002 then makes a fall, -0.00001
    // rounds to 0 and stays neutral.
    if (percent.rounded(2) > kZero)
        return 1;
    if (change.rounded(4) < kZero)
        return -1;
    return 0;
}

QString indexChangeText(const Decimal &change)
{
    // The dollar sign appears only on a rise: 1.5 gives "+$1.50", but -1.5 gives "-1.50".
    return change > kZero ? QStringLiteral("+$") + change.toFixed(2) : change.toFixed(2);
}

QString indexPercentText(const Decimal &percent, int tone)
{
    // The plus comes from the tile's tone and not from the percent, so that text and tone agree:
    // 0.004 on a neutral tile gives "0.00%".
    return (tone > 0 ? QStringLiteral("+") : QString()) + percent.toFixed(2) + QLatin1Char('%');
}

QString industryPecText(const Decimal &pec)
{
    // Unlike a sector row's percent, exactly 0 gets no plus here.
    return (pec > kZero ? QStringLiteral("+") : QString()) + pec.toFixed(2) + QLatin1Char('%');
}

QString industryMoodText(const Decimal &pec)
{
    // The exact sign decides, so a pec of 0.001 already counts as building although its pill reads
    // "+0.00%".
    switch (signOf(pec)) {
    case 1: return QStringLiteral("Momentum building");
    case -1: return QStringLiteral("Risk-off rotation");
    default: return QStringLiteral("Watching for direction");
    }
}

QString industryBadgeText(const Decimal &pec)
{
    switch (signOf(pec)) {
    case 1: return QStringLiteral("Leading");
    case -1: return QStringLiteral("Under Pressure");
    default: return QStringLiteral("Balanced");
    }
}

QString industryDescription(const Decimal &pec)
{
    switch (signOf(pec)) {
    case 1:
        return QStringLiteral("Sector breadth is expanding and this board is attracting the strongest move in the stock workspace.");
    case -1:
        return QStringLiteral("This board is trading under pressure. Open the basket to inspect the names driving the drawdown.");
    default:
        return QStringLiteral("This board is trading flat for now. Open the basket to see where participation is building inside the group.");
    }
}

IndustryBoardLayout industryBoardLayout(double width)
{
    // Below 760 no tile is featured: 519 gives 2 per line, 520 gives 3. From 760 on the first tile
    // is featured and the count starts again at 2, then becomes 3 at 920 and 4 at 1260.
    if (width < 760)
        return {false, width >= 520 ? 3 : 2};
    return {true, width >= 1260 ? 4 : (width >= 920 ? 3 : 2)};
}

RegionChips regionChips(const QStringList &marks, bool compact)
{
    const int limit = compact ? 4 : 5;
    // Seven marks give 5 shown and 2 more, or 4 and 3 when compact. For a list shorter than the
    // limit, mid returns what there is and the maximum keeps the difference from going negative.
    return {marks.mid(0, limit), int(std::max<qsizetype>(0, marks.size() - limit))};
}

bool isPictureMark(const QString &mark)
{
    // The test is case-sensitive and also accepts "https"; it looks at the prefix only, not at
    // whether the address is valid.
    return mark.startsWith(QLatin1String("http"));
}

QVariantMap industryNodeView(const IndustryNode &node)
{
    // Uses the same sign as the mood, badge and description, so the tile's tone can't disagree
    // with its words.
    const int tone = signOf(node.pec);
    return QVariantMap{
        {QStringLiteral("id"), node.id},
        {QStringLiteral("name"), node.name},
        {QStringLiteral("iconUrl"), safePictureUrl(node.icon)},
        {QStringLiteral("pec"), node.pec.toString()},
        {QStringLiteral("tone"), tone},
        {QStringLiteral("pecText"), industryPecText(node.pec)},
        {QStringLiteral("mood"), industryMoodText(node.pec)},
        {QStringLiteral("badge"), industryBadgeText(node.pec)},
        {QStringLiteral("description"), industryDescription(node.pec)},
    };
}

// The rise flag uses the same test as the plus in the percent text and the advancer count, so a
// row at 0 is a rise in all three.
QVariantMap sectorRowView(const SectorStockRow &row)
{
    QString avatar = row.ticker.isEmpty() ? QStringLiteral("--") : row.ticker.left(1);
    return QVariantMap{
        {QStringLiteral("logoUrl"), safePictureUrl(row.logo)},
        {QStringLiteral("avatarText"), avatar},
        {QStringLiteral("ticker"), row.ticker},
        {QStringLiteral("name"), row.name},
        {QStringLiteral("priceText"), sectorPriceText(row.price)},
        {QStringLiteral("percentText"), sectorPercentText(row.percent)},
        {QStringLiteral("changeText"), sectorChangeText(row.change)},
        {QStringLiteral("rise"), row.percent >= kZero},
    };
}

} // namespace quorvi
