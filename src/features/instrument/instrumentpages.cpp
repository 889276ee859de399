/*
 * Gives the QML pages a shared controller per instrument and a set of small text helpers.
 * openController checks the kind and ticker, turns the opening row into a QuoteListRow and takes
 * one hold on the detail controller and one on the chart controller, both under tags made from
 * kind and ticker. releaseController rebuilds the same tags from the controller and gives both
 * holds back, so each successful open needs one release. The text helpers are static and keep no
 * state.
 */
#include "instrumentpages.h"

#include "applogger.h"
#include "decimal.h"
#include "homecontroller.h"
#include "instrumentdetailcontroller.h"
#include "klinechartsource.h"
#include "marketlists.h"
#include "quoteformats.h"
#include "servicelocator.h"
#include "webaddress.h"

#include <algorithm>

namespace quorvi {

namespace {

// A missing or unreadable value becomes 0 and raises no error.
Decimal decimalOf(const QVariant &v)
{
    return Decimal::tryParse(v.toString().trimmed()).value_or(Decimal());
}

QuoteListRow rowOf(const QVariantMap &m)
{
    QuoteListRow row;
    row.ticker = m.value(QStringLiteral("ticker")).toString();
    row.name = m.value(QStringLiteral("name")).toString();
    row.logo = m.value(QStringLiteral("logo")).toString();
    row.percent = decimalOf(m.value(QStringLiteral("percent")));
    row.change = decimalOf(m.value(QStringLiteral("change")));
    row.ask = decimalOf(m.value(QStringLiteral("ask")));
    row.bid = decimalOf(m.value(QStringLiteral("bid")));
    // The precision is taken over only when it is there and converts to a number. Otherwise the
    // row keeps its own default, so that a failed conversion is not taken for a precision of 0.
    bool ok = false;
    const int precision = m.value(QStringLiteral("pricePrecision")).toInt(&ok);
    if (ok && m.value(QStringLiteral("pricePrecision")).isValid() && !m.value(QStringLiteral("pricePrecision")).isNull())
        row.pricePrecision = boundedPricePrecision(precision, "instrument page row");
    return row;
}

} // namespace

InstrumentDetailController *InstrumentPages::openController(const QString &kindKey, const QVariantMap &row)
{
    const std::optional<MarketType> kind = marketTypeFromKey(kindKey);
    const QuoteListRow opening = rowOf(row);
    // The ticker is half of the tag, so an empty one is refused here, before anything is
    // registered.
    if (!kind || !marketTypeCode(*kind) || opening.ticker.isEmpty()) {
        qCWarning(lcInstrument) << "no instrument page for" << kindKey << opening.ticker;
        return nullptr;
    }
    const QString tag = InstrumentDetailController::tagFor(*kind, opening.ticker);
    // The lambda captures the locals by reference. That works because acquire hands back the
    // finished controller, so the lambda cannot be needed after this function returns.
    InstrumentDetailController *c = locator().acquire<InstrumentDetailController>(
        tag, [&] { return new InstrumentDetailController(*kind, opening); }, Registration{tag});
    // The page holds its chart's controller too (the first chart panel
    // builds it), so that it lives until the page closes, whichever of its
    // layouts' panels comes and goes.
    const QString chartTag = KlineChartController::tagFor(*kind, opening.ticker);
    // This factory can run long after the locals above are gone, so it comes from factoryFor and
    // not from a lambda that refers to them.
    locator().acquireLazy<KlineChartController>(chartTag, KlineChartController::factoryFor(*kind, opening.ticker),
                                                Registration{chartTag});
    return c;
}

void InstrumentPages::releaseController(InstrumentDetailController *controller)
{
    if (!controller)
        return;
    const QString tag = InstrumentDetailController::tagFor(controller->marketType(), controller->ticker());
    // Only what the page holds: an entry removed meanwhile is not released again.
    if (!locator().isCreated<InstrumentDetailController>(tag) || locator().find<InstrumentDetailController>(tag) != controller)
        return;
    // The last page's release removes them on the next turn of the event
    // loop: the page is still being torn down, and its bindings read them.
    locator().release<InstrumentDetailController>(tag);
    // The controller is still read here after its own release, which relies on the removal being
    // put off to the event loop.
    locator().release<KlineChartController>(KlineChartController::tagFor(controller->marketType(), controller->ticker()));
}

QString InstrumentPages::fixedDigits(const QString &decimal, int digits)
{
    // Digits outside 0 to kMaxPricePrecision are pulled to the nearest bound, so -1 gives a whole
    // number.
    const std::optional<Decimal> d = Decimal::tryParse(decimal.trimmed());
    return d ? d->toFixed(std::clamp(digits, 0, kMaxPricePrecision)) : decimal;
}

QStringList InstrumentPages::pairCodes(const QString &logo)
{
    // Empty parts count: "EUR," gives "EUR" and an empty code. Parts after the second are ignored.
    const QStringList parts = logo.split(QLatin1Char(','));
    if (parts.size() < 2)
        return {};
    return {parts.at(0).trimmed(), parts.at(1).trimmed()};
}

QString InstrumentPages::statOrDash(const QString &text)
{
    return formatStatOrDash(text);
}

QString InstrumentPages::positiveOrDash(const QString &decimal)
{
    // Text that is no number counts as 0 and so shows the dash.
    return formatPositiveOrDash(Decimal::tryParse(decimal.trimmed()).value_or(Decimal()));
}

QString InstrumentPages::rangeOrDash(double value)
{
    return formatRangeOrDash(value);
}

QStringList InstrumentPages::klineIntervals(const QString &kindKey)
{
    return KlineChartSource::intervalsForMarket(kindKey);
}

QString InstrumentPages::pictureUrl(const QString &address)
{
    return serverPictureUrl(address);
}

QString InstrumentPages::spread(const QString &ask, const QString &bid)
{
    // A side that is no number counts as 0, so an ask of 1.25 with an empty bid gives 1.25.
    const Decimal a = Decimal::tryParse(ask.trimmed()).value_or(Decimal());
    const Decimal b = Decimal::tryParse(bid.trimmed()).value_or(Decimal());
    return (a - b).abs().toString();
}

void InstrumentPages::openHomePage(const QString &name)
{
    // The controller is looked up only when it already exists, so this call does not build one.
    HomeController *home = locator().isCreated<HomeController>() ? locator().find<HomeController>() : nullptr;
    if (!home) {
        HomeController::showStayTuned();
        return;
    }
    home->openPage(name);
}

void InstrumentPages::openNewsStory(const QString &id)
{
    openNewsStoryPage(id);
}

} // namespace quorvi
