#pragma once

#include "enums.h"
#include "klinechartcontroller.h"
#include "servicelocator.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// What a chart panel is built from: the instrument's KlineChartController,
// found in the locator under its tag or made and registered there, and the
// panel's interval tabs. Every source (each layout's panel, the full-screen
// page) and the instrument page itself hold the controller, counted: it
// goes after the last of them, so a layout switch, whichever panel is
// built first, keeps its interval, indicators and drawings.
class KlineChartSource : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The market kind's key ("crypto", "stock", ...).
    Q_PROPERTY(QString marketType READ marketType WRITE setMarketType NOTIFY inputsChanged)
    Q_PROPERTY(QString ticker READ ticker WRITE setTicker NOTIFY inputsChanged)
    // Interval codes to offer ("rt", "1h", ...); empty offers all.
    Q_PROPERTY(QStringList intervals READ intervals WRITE setIntervals NOTIFY inputsChanged)
    // The interval codes the market kind's chart offers.
    Q_PROPERTY(QStringList marketIntervals READ marketIntervals NOTIFY inputsChanged)
    Q_PROPERTY(quorvi::KlineChartController *controller READ controller NOTIFY controllerChanged)
    // [{code, label}] in interval order.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    // The tab of the controller's interval; -1 when it has none.
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged)

public:
    explicit KlineChartSource(QObject *parent = nullptr);
    ~KlineChartSource() override;

    QString marketType() const { return m_marketKey; }
    void setMarketType(const QString &key);
    QString ticker() const { return m_ticker; }
    void setTicker(const QString &ticker);
    QStringList intervals() const { return m_intervals; }
    QStringList marketIntervals() const { return intervalsForMarket(m_marketKey); }
    void setIntervals(const QStringList &codes);
    KlineChartController *controller() const { return m_chart.get(); }
    QVariantList tabs() const { return m_tabs; }
    int selectedTab() const;

    // Interval codes a market kind's chart offers (klineIntervalsForMarket).
    Q_INVOKABLE static QStringList intervalsForMarket(const QString &marketKey);
    // The interval of a tab; nothing for an index out of range.
    Q_INVOKABLE void selectTab(int index);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void inputsChanged();
    void controllerChanged();
    void tabsChanged();
    void selectedTabChanged();

private:
    void bind();
    void release();
    void rebuildTabs();

    QString m_marketKey;
    QString m_ticker;
    QStringList m_intervals;
    // The instrument's chart controller, shared with every other panel of
    // the instrument and with its pages, counted (the last one removes it).
    SharedHold<KlineChartController> m_chart;
    QVariantList m_tabs;
    QList<KlineTypeEnum> m_tabIntervals;
    bool m_complete = false;
};

} // namespace quorvi
