/*
 * Gives QML the stock home's controller, page openings and tile rules, the rules as plain maps and
 * strings. The static methods hold no changing state and repack results of shared helpers under
 * the string keys that QML reads. The data-source notice looks up the public configuration on
 * every call, so it follows a change only when its binding is evaluated again.
 */
#include "marketboards.h"

#include "appnavigator.h"
#include "boardmodels.h"
#include "calendarroutes.h"
#include "marketlists.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "translationtable.h"
#include "stockhomecontroller.h"

#include <QJSEngine>

namespace quorvi {

namespace {
// Text that does not parse becomes a default Decimal, so a tile can still be built from an empty
// or broken value.
Decimal decimalOrZero(const QString &text)
{
    return Decimal::tryParse(QStringView(text)).value_or(Decimal());
}
} // namespace

StockHomeController *MarketBoards::stockHome()
{
    StockHomeController *c = stockHomeController();
    // Without this, the QML engine could take ownership of a parentless object returned from an
    // invokable and garbage-collect it while C++ still uses it.
    QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

bool MarketBoards::openSector(const QString &industryId, const QString &industryName)
{
    return AppNavigator::instance()->push(QString::fromLatin1(marketroute::Sector),
                                          {{QStringLiteral("industryId"), industryId},
                                           {QStringLiteral("industryName"), industryName}});
}

bool MarketBoards::openCalendar(int kind)
{
    // Only 1 means financial; any other number, not just 0, opens the economic calendar.
    return openCalendarPage(kind == 1 ? FinancialCalendarType::financial : FinancialCalendarType::economic);
}

QVariantMap MarketBoards::indexTile(const QString &percent, const QString &change)
{
    const Decimal p = decimalOrZero(percent);
    const Decimal c = decimalOrZero(change);
    // The same tone goes into the map and into the percent text, so the two agree.
    const int tone = indexTileTone(p, c);
    return QVariantMap{{QStringLiteral("tone"), tone},
                       {QStringLiteral("changeText"), indexChangeText(c)},
                       {QStringLiteral("percentText"), indexPercentText(p, tone)}};
}

QVariantMap MarketBoards::industryLayout(double width)
{
    const IndustryBoardLayout l = industryBoardLayout(width);
    return QVariantMap{{QStringLiteral("featured"), l.featured}, {QStringLiteral("perLine"), l.perLine}};
}

QVariantMap MarketBoards::regionChips(const QStringList &marks, bool compact)
{
    // The qualifier reaches the free function; the bare name would find this method, which hides
    // it in class scope.
    const RegionChips chips = quorvi::regionChips(marks, compact);
    return QVariantMap{{QStringLiteral("shown"), chips.shown}, {QStringLiteral("more"), chips.more}};
}

bool MarketBoards::isPictureMark(const QString &mark)
{
    return quorvi::isPictureMark(mark);
}

QString MarketBoards::pictureMarkUrl(const QString &mark)
{
    return quorvi::isPictureMark(mark) ? safePictureUrl(mark).toString() : QString();
}

QString MarketBoards::kindTabLabel(const QString &kindKey)
{
    // marketKindLabel hands an unknown key back as it is, so the keys are filtered first: "bonds"
    // gives an empty label, not "bonds".
    static const QStringList kinds{QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("spot"), QStringLiteral("crypto"),
                                   QStringLiteral("indices"), QStringLiteral("fund"), QStringLiteral("etf")};
    return kinds.contains(kindKey) ? MarketLists::marketKindLabel(kindKey) : QString();
}

QVariantMap MarketBoards::dataSourceNotice(bool isStockTab, int) const
{
    const auto *config = locator().find<PublicConfigController>();
    const std::optional<MakerInfo> *info = config ? &config->makerInfo() : nullptr;
    const std::optional<MakerProfile> maker = info && *info ? (*info)->makerInfo : std::nullopt;
    const bool shown = maker.has_value() || isStockTab;
    QString title = translate(QStringLiteral("Market"));
    QString logo;
    if (shown && isStockTab) {
        title = QStringLiteral("Charles Schwab");
    } else if (shown) {
        // Shown without the stock tab means that maker holds a value, so it can be dereferenced
        // without another check.
        title = maker->shortName.value_or(QString());
        logo = safePictureUrl(maker->logo.value_or(QString())).toString();
    }
    return QVariantMap{{QStringLiteral("shown"), shown},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("logoUrl"), logo},
                       {QStringLiteral("stockTile"), shown && isStockTab}};
}

} // namespace quorvi
