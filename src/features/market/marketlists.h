#pragma once

#include "enums.h"
#include "sharedsingleton.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class MarketListController;
class PublicConfigController;

// What the market pages reach in C++, as the singleton MarketLists: the
// list controller of a kind, the maker's style of each kind, the open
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

    // The list controller of the kind ("forex" ...) and mode, found or made;
    // null for a text that names no list kind, or while signed out.
    Q_INVOKABLE quorvi::MarketListController *controllerFor(const QString &kindKey, bool isFocus = false);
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
    // Opens the instrument page of a row; "StayTuned" while there is none.
    Q_INVOKABLE void openInstrument(const QString &kindKey, const QString &ticker);

Q_SIGNALS:
    void changed();
    void flashStrengthChanged();

private:
    MarketLists();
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
