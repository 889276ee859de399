#pragma once

#include "enums.h"
#include "sharedsingleton.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class MarketListController;
struct QuoteListRow;

// The instrument page's route (the instrument module registers it); its
// arguments are instrumentPageArguments of the row.
inline constexpr char kInstrumentPageRoute[] = "/market/instrument";

// The news story page's route (the community module registers it), opened
// with {id}: a text, empty for a story without one.
inline constexpr char kNewsStoryRoute[] = "/community/news/detail";
// Opens a story's page by that route name; "StayTuned" (and false) while the
// route is not registered.
bool openNewsStoryPage(const QString &id);
// kindKey, and the row's ticker, name, logo, percent, change, ask, bid
// (texts) and pricePrecision when it has one.
QVariantMap instrumentPageArguments(const QString &kindKey, const QuoteListRow &row);
class PublicConfigController;

// What the market pages reach in C++, as the singleton MarketLists: the
// maker's style of each kind, the open
// state and closed notice, and the user's price-flash strength. `revision`
// grows whenever the configuration behind them changes, so a binding that
// passes it along is evaluated again.
class MarketLists : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(MarketLists)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(double flashStrength READ flashStrength NOTIFY flashStrengthChanged)

public:
    int revision() const { return m_revision; }
    // The stored price-flash setting over its default (0.38), kept within 0..3.
    double flashStrength() const;
    static double flashStrengthOf(double intensity);

    // "v1", "v2" or "v3" from the maker's style of the kind; "" otherwise.
    Q_INVOKABLE QString listStyle(const QString &kindKey, int revision = 0) const;
    // The kind's own open flag, or its parent kind's (etf and fund are stock).
    Q_INVOKABLE bool isOpen(const QString &kindKey, int revision = 0) const;
    // "Closed: start ～ end" while the kind is closed with known hours; "" otherwise.
    Q_INVOKABLE QString closedNotice(const QString &kindKey, int revision = 0) const;
    // The key's own open flag of the configuration (false before it loads).
    Q_INVOKABLE bool isKindTextOpen(const QString &kindKey, int revision = 0) const;
    Q_INVOKABLE bool isDepthEnabled(const QString &kindKey, int revision = 0) const;
    Q_INVOKABLE bool isKlineEnabled(const QString &kindKey, int revision = 0) const;
    // The kind's label: translated "Stock", "Forex" ..., "ETF", or the key itself.
    Q_INVOKABLE static QString marketKindLabel(const QString &kindKey);
    // Opens the instrument page of a list row (found in the kind's list or
    // favourites; the ticker alone when neither shows it) by its route
    // name; "StayTuned" while the route is not registered.
    Q_INVOKABLE void openInstrument(const QString &kindKey, const QString &ticker);
    // The same for a row that no list holds (a search result, a board):
    // {ticker, name, logo, percent, change, ask, bid} as texts.
    Q_INVOKABLE void openInstrumentRow(const QString &kindKey, const QVariantMap &row);

Q_SIGNALS:
    void changed();
    void flashStrengthChanged();

private:
    MarketLists();
    void openInstrumentPage(const QString &kindKey, const QuoteListRow &row);
    PublicConfigController *config() const;
    void watchConfig();

    int m_revision = 0;
    mutable QPointer<PublicConfigController> m_watched;
};

// The closed notice of a kind text from the configuration's market status
// (marketClosedNoticeForKind): "" without a status, while open or when the
// hours are unknown.
QString marketClosedNoticeForKind(const PublicConfigController *config, const QString &kindKey);
QString marketClosedNotice(const PublicConfigController *config, MarketType kind);

} // namespace quorvi
