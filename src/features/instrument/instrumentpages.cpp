#include "instrumentpages.h"

#include "applogger.h"
#include "decimal.h"
#include "homecontroller.h"
#include "instrumentdetailcontroller.h"
#include "servicelocator.h"
#include "webaddress.h"

namespace quorvi {

namespace {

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
    bool ok = false;
    const int precision = m.value(QStringLiteral("pricePrecision")).toInt(&ok);
    if (ok && m.value(QStringLiteral("pricePrecision")).isValid() && !m.value(QStringLiteral("pricePrecision")).isNull())
        row.pricePrecision = precision;
    return row;
}

} // namespace

InstrumentDetailController *InstrumentPages::openController(const QString &kindKey, const QVariantMap &row)
{
    const std::optional<MarketType> kind = marketTypeFromKey(kindKey);
    const QuoteListRow opening = rowOf(row);
    if (!kind || !marketTypeCode(*kind) || opening.ticker.isEmpty()) {
        qCWarning(lcInstrument) << "no instrument page for" << kindKey << opening.ticker;
        return nullptr;
    }
    const QString tag = InstrumentDetailController::tagFor(*kind, opening.ticker);
    ++m_pages[tag];
    if (auto *existing = locator().find<InstrumentDetailController>(tag))
        return existing;
    return locator().put(new InstrumentDetailController(*kind, opening), Registration{tag, false, Scope::Session});
}

void InstrumentPages::releaseController(InstrumentDetailController *controller)
{
    if (!controller)
        return;
    const QString tag = InstrumentDetailController::tagFor(controller->marketType(), controller->ticker());
    auto it = m_pages.find(tag);
    if (it != m_pages.end() && --it->second > 0)
        return;
    if (it != m_pages.end())
        m_pages.erase(it);
    if (locator().find<InstrumentDetailController>(tag) == controller)
        locator().remove<InstrumentDetailController>(tag);
}

QString InstrumentPages::fixedDigits(const QString &decimal, int digits)
{
    const std::optional<Decimal> d = Decimal::tryParse(decimal.trimmed());
    return d ? d->toFixed(std::max(0, digits)) : decimal;
}

QStringList InstrumentPages::pairCodes(const QString &logo)
{
    const QStringList parts = logo.split(QLatin1Char(','));
    if (parts.size() < 2)
        return {};
    return {parts.at(0).trimmed(), parts.at(1).trimmed()};
}

QString InstrumentPages::pictureUrl(const QString &address)
{
    return serverPictureUrl(address);
}

QString InstrumentPages::spread(const QString &ask, const QString &bid)
{
    const Decimal a = Decimal::tryParse(ask.trimmed()).value_or(Decimal());
    const Decimal b = Decimal::tryParse(bid.trimmed()).value_or(Decimal());
    return (a - b).abs().toString();
}

void InstrumentPages::openNewsStory(const QString &id)
{
    qCInfo(lcInstrument) << "news story" << id << "has no page yet";
    HomeController::showStayTuned();
}

} // namespace quorvi
