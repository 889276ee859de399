/*
 * Answers QML's questions about a market kind from the public configuration, and opens instrument
 * and news pages by route name. Configuration lookups go through config(), which finds the
 * controller in the locator and starts watching it when it is first seen. A change signal then
 * raises the revision, so bindings that pass it along run again. Opening an instrument builds a
 * quote row, flattens it into route arguments and pushes them, or shows a notice when the page
 * cannot be opened.
 */
#include "marketlists.h"

#include "appnavigator.h"
#include "homecontroller.h"
#include "keyvaluestore.h"
#include "marketlistcontroller.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "storekeys.h"
#include "translationtable.h"


#include <algorithm>

namespace quorvi {

MarketLists::MarketLists()
{
    // The signal goes out for a change of any stored key; flashStrength reads the store afresh, so
    // an unrelated change costs only another read. The store has to be registered before this
    // object is made for the connection to exist.
    if (auto *store = locator().find<KeyValueStore>())
        connect(store, &KeyValueStore::valueChanged, this, [this](const QString &) { Q_EMIT flashStrengthChanged(); });
}

double MarketLists::flashStrengthOf(double intensity)
{
    // The default 0.38 gives 1.0 and 0.19 gives 0.5; 1.5 would give about 3.9 and is cut to 3.0.
    return std::clamp(intensity / 0.38, 0.0, 3.0);
}

double MarketLists::flashStrength() const
{
    const auto *store = locator().find<KeyValueStore>();
    // Without a store the default is divided by itself, which gives the normal strength of 1.0.
    return flashStrengthOf(store ? readMarketFlashIntensity(*store) : 0.38);
}

PublicConfigController *MarketLists::config() const
{
    auto *config = locator().find<PublicConfigController>();
    // Keeps the connections to one set per controller: connecting on every lookup would make a
    // single change raise the revision many times. The QPointer turns null when the controller is
    // destroyed, so one registered later is noticed and watched.
    if (config != m_watched) {
        m_watched = config;
        // Watching connects this object; the lookups stay const for QML.
        const_cast<MarketLists *>(this)->watchConfig();
    }
    return config;
}

void MarketLists::watchConfig()
{
    if (!m_watched)
        return;
    const auto bump = [this] {
        ++m_revision;
        Q_EMIT changed();
    };
    connect(m_watched, &PublicConfigController::makerInfoChanged, this, bump);
    connect(m_watched, &PublicConfigController::marketOpenFlagsChanged, this, bump);
    connect(m_watched, &PublicConfigController::marketStatusChanged, this, bump);
}

QString MarketLists::listStyle(const QString &kindKey, int) const
{
    const PublicConfigController *c = config();
    // The configuration, its maker info and the style block can each be absent, for instance
    // before loading, and each must be checked before pick is called.
    if (!c || !c->makerInfo() || !c->makerInfo()->marketStyle)
        return {};
    const MarketStyle *style = c->makerInfo()->marketStyle->pick(kindKey);
    const QString s = style ? style->listStyle.value_or(QString()) : QString();
    // Any other style text becomes empty, so the views need to handle just these three values and
    // the empty one.
    return s == QLatin1String("v1") || s == QLatin1String("v2") || s == QLatin1String("v3") ? s : QString();
}

bool MarketLists::isOpen(const QString &kindKey, int) const
{
    const std::optional<MarketType> kind = marketTypeFromKey(kindKey);
    // A text that is no market kind may still have a flag in the configuration, so it is asked for
    // by its text.
    if (!kind)
        return config() && config()->isMarketKindTextOpen(kindKey);
    // The parent kind decides when there is one: an etf is open exactly when stock is. A kind
    // without a parent uses its own flag.
    return isMarketKindOpen(config(), parentKind(*kind).value_or(*kind));
}

bool MarketLists::isKindTextOpen(const QString &kindKey, int) const
{
    return config() && config()->isMarketKindTextOpen(kindKey);
}

QString MarketLists::closedNotice(const QString &kindKey, int) const
{
    return marketClosedNoticeForKind(config(), kindKey);
}

bool MarketLists::isDepthEnabled(const QString &kindKey, int) const
{
    const std::optional<MarketType> kind = marketTypeFromKey(kindKey);
    return kind && isDepthEnabledForMarket(config(), *kind);
}

bool MarketLists::isKlineEnabled(const QString &kindKey, int) const
{
    const PublicConfigController *c = config();
    if (!c || !c->makerInfo() || !c->makerInfo()->marketStyle)
        return false;
    const MarketStyle *style = c->makerInfo()->marketStyle->pick(kindKey);
    // A style without a klineStyle value counts as switched off.
    return style && style->klineStyle.value_or(false);
}

QString MarketLists::marketKindLabel(const QString &kindKey)
{
    static const QStringList translated{QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("spot"),
                                        QStringLiteral("crypto"), QStringLiteral("indices"), QStringLiteral("fund")};
    if (kindKey == QLatin1String("etf"))
        return QStringLiteral("ETF");
    // Translation keys start with a capital, so "forex" is looked up as "Forex".
    if (translated.contains(kindKey))
        return translate(kindKey.left(1).toUpper() + kindKey.mid(1));
    return kindKey;
}

QVariantMap instrumentPageArguments(const QString &kindKey, const QuoteListRow &row)
{
    QVariantMap arguments = row.toJson().toVariantMap();
    arguments.insert(QStringLiteral("kindKey"), kindKey);
    if (row.pricePrecision)
        arguments.insert(QStringLiteral("pricePrecision"), *row.pricePrecision);
    return arguments;
}

void MarketLists::openInstrument(const QString &kindKey, const QString &ticker)
{
    // The row as the kind's list (or favourites) shows it: its identity and
    // prices seed the page until the instrument's own data arrives.
    QuoteListRow row;
    // Set before the search, so a ticker that neither list shows still opens the page, with the
    // other fields at their defaults.
    row.ticker = ticker;
    if (const std::optional<MarketType> kind = marketTypeFromKey(kindKey)) {
        // The kind's full list is tried first and the favourites second; the first one that has
        // the ticker supplies the row.
        for (bool focus : {false, true}) {
            const auto *list = locator().find<MarketListController>(MarketListController::listTag(*kind, focus));
            if (const QuoteListRow *shown = list ? list->rowsModel().row(ticker) : nullptr) {
                // The pointer leads into the list's own model, so the row is copied out rather
                // than kept by address.
                row = *shown;
                break;
            }
        }
    }
    openInstrumentPage(kindKey, row);
}

void MarketLists::openInstrumentRow(const QString &kindKey, const QVariantMap &row)
{
    QuoteListRow r;
    r.ticker = row.value(QStringLiteral("ticker")).toString();
    r.name = row.value(QStringLiteral("name")).toString();
    r.logo = row.value(QStringLiteral("logo")).toString();
    // Surrounding spaces are dropped, and a missing or unreadable text falls back to a default
    // Decimal, so one bad field does not keep the page from opening.
    const auto decimal = [&row](const char *key) {
        return Decimal::tryParse(row.value(QString::fromLatin1(key)).toString().trimmed()).value_or(Decimal());
    };
    r.percent = decimal("percent");
    r.change = decimal("change");
    r.ask = decimal("ask");
    r.bid = decimal("bid");
    // The map's pricePrecision, if it has one, is not read, so the page gets no precision for such
    // a row.
    openInstrumentPage(kindKey, r);
}

bool openNewsStoryPage(const QString &id)
{
    AppNavigator *nav = AppNavigator::instance();
    // Checked before the push so the user gets a notice instead of a tap that does nothing.
    if (!nav->isRouteRegistered(QString::fromLatin1(kNewsStoryRoute))) {
        HomeController::showStayTuned();
        return false;
    }
    return nav->push(QString::fromLatin1(kNewsStoryRoute), {{QStringLiteral("id"), id}});
}

void MarketLists::openInstrumentPage(const QString &kindKey, const QuoteListRow &row)
{
    AppNavigator *nav = AppNavigator::instance();
    // A row without a ticker ends in the same notice as an unregistered route, since the page
    // would have nothing to identify the instrument by.
    if (row.ticker.isEmpty() || !nav->isRouteRegistered(QString::fromLatin1(kInstrumentPageRoute))) {
        HomeController::showStayTuned();
        return;
    }
    nav->push(QString::fromLatin1(kInstrumentPageRoute), instrumentPageArguments(kindKey, row));
}

QString marketClosedNoticeForKind(const PublicConfigController *config, const QString &kindKey)
{
    if (!config || !config->marketStatus())
        return {};
    const MarketOpenStatus *status = config->marketStatus()->pick(kindKey);
    // A missing status flag counts as open, and one missing end of the hours is enough to give no
    // notice.
    if (!status || status->status.value_or(true) || !status->gmtStart || !status->gmtEnd)
        return {};
    // Converted to local time before the years are compared, because the conversion can cross New
    // Year: 2024-12-31 23:00 GMT is already 2025 at two hours ahead.
    const QDateTime start = status->gmtStart->toLocalTime();
    const QDateTime end = status->gmtEnd->toLocalTime();
    if (!start.isValid() || !end.isValid())
        return {};
    const QString startText = start.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // The end carries its year only when it differs from the start's: after a start of 2024-12-24
    // 18:00, an end two days later reads "12-26 09:00", but one in January reads "2025-01-02
    // 09:00".
    const QString endText = end.toString(start.date().year() == end.date().year() ? QStringLiteral("MM-dd HH:mm")
                                                                                   : QStringLiteral("yyyy-MM-dd HH:mm"));
    return translateWithParams(QStringLiteral("marketPage_closedNotice"),
                               {{QStringLiteral("start"), startText}, {QStringLiteral("end"), endText}});
}

// Goes through the kind's key text, so both forms give the same notice for the same kind.
QString marketClosedNotice(const PublicConfigController *config, MarketType kind)
{
    return marketClosedNoticeForKind(config, marketTypeKey(kind));
}

} // namespace quorvi
