#pragma once

#include "chartdrawingcontroller.h"
#include "enums.h"
#include "eventbus.h"
#include "klinecandle.h"
#include "klineindicators.h"
#include "klinemodels.h"
#include "klinechartstyle.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

// The k-line chart of one instrument (a ticker of one market kind): the
// candles of the chosen interval, loaded 200 at a time and older pages on
// demand, the newest candle kept moving by the instrument page's ticks
// (KlineTickEvent), and every chart setting the panel switches. It owns the
// chart's drawings.
//
// Each interval switch starts a new generation: an answer of an earlier
// generation (a page or a newest-bar refresh) is dropped, and a page still
// loading for the previous interval never blocks the new one's first page.
// Candles are kept by time, oldest first, one per time: a page put in front
// holds only candles older than the oldest one loaded (the server's bound
// is inclusive). Indicators are always those of a pass over the whole list;
// a tick brings the newest candle's up to date from the running state kept
// before it, which gives the same values.
class KlineChartController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("obtained through KlineChartSource")
    Q_PROPERTY(QString marketType READ marketKey CONSTANT)
    Q_PROPERTY(QString ticker READ ticker CONSTANT)
    // The interval's code ("1h", "rt", ...).
    Q_PROPERTY(QString selectedInterval READ selectedIntervalCode NOTIFY selectedIntervalChanged)
    Q_PROPERTY(bool isRealTimeInterval READ isRealTimeInterval NOTIFY selectedIntervalChanged)
    Q_PROPERTY(int candleCount READ candleCount NOTIFY candlesChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(bool lineMode READ lineMode WRITE setLineMode NOTIFY settingsChanged)
    Q_PROPERTY(bool gridHidden READ gridHidden WRITE setGridHidden NOTIFY settingsChanged)
    Q_PROPERTY(bool showLastPrice READ showLastPrice WRITE setShowLastPrice NOTIFY settingsChanged)
    Q_PROPERTY(bool volumeHidden READ volumeHidden WRITE setVolumeHidden NOTIFY settingsChanged)
    Q_PROPERTY(bool maOverlayOn READ maOverlayOn WRITE setMaOverlayOn NOTIFY settingsChanged)
    Q_PROPERTY(bool bollOverlayOn READ bollOverlayOn WRITE setBollOverlayOn NOTIFY settingsChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY settingsChanged)
    // "MA", "BOLL" or "NONE", from the two overlay switches.
    Q_PROPERTY(QString mainState READ mainStateName NOTIFY settingsChanged)
    // "MACD", "KDJ", "RSI", "WR", "CCI" or "NONE".
    Q_PROPERTY(QString secondaryState READ secondaryStateName WRITE setSecondaryStateName NOTIFY settingsChanged)
    Q_PROPERTY(quorvi::ChartDrawingController *drawingController READ drawingController CONSTANT)

public:
    // The newest candles a real-time chart keeps.
    static constexpr int kRealTimeCap = 10000;
    static constexpr int kPageSize = 200;

    KlineChartController(MarketType marketType, QString ticker, QObject *parent = nullptr);
    ~KlineChartController() override;

    // The locator tag: the market kind's key, "-", the ticker and "-kline".
    static QString tagFor(MarketType marketType, const QString &ticker);
    // Makes the instrument's controller when the locator asks for it.
    static std::function<KlineChartController *()> factoryFor(MarketType marketType, QString ticker);

    // Start hook: the first page of the current interval, then the ticks.
    void onInit();
    // Close hook: no more ticks; the drawings go.
    void onClose();

    // Clears the candles, loads the first page of the interval. isBusy is
    // true until that page has arrived or failed; a failure reaches the
    // caller (its toast has been shown).
    QCoro::Task<> switchKlineInterval(KlineTypeEnum interval);
    // The same from the interval tabs; a failure is logged.
    Q_INVOKABLE void selectInterval(const QString &code);
    // One page of 200 bars before the oldest candle (or before now for the
    // first page); more = false appends, true puts it in front. Returns at
    // once while a page of this interval loads or after an empty answer.
    QCoro::Task<> loadKlinePage(bool more = false);
    // The view's request for older candles; a failure is logged.
    Q_INVOKABLE void loadMore();
    // The bus listener.
    void applyKlineTick(const KlineTickEvent &event);
    // Puts bars of the host's own in place of the loaded ones (benchmarks
    // and previews without a server), as if a first page had brought them.
    void resetCandles(std::vector<kline::CandleEntity> candles);

    MarketType marketType() const { return m_marketType; }
    QString marketKey() const;
    QString ticker() const { return m_ticker; }
    KlineTypeEnum selectedInterval() const { return m_interval; }
    QString selectedIntervalCode() const { return enumCode(m_interval); }
    bool isRealTimeInterval() const { return m_interval == KlineTypeEnum::realTime; }
    const std::vector<kline::CandleEntity> &candles() const { return m_candles; }
    int candleCount() const { return int(m_candles.size()); }
    bool isBusy() const { return m_busy; }
    bool pageLoading() const { return m_loadingGeneration == m_generation; }
    bool noMoreHistory() const { return m_noMoreHistory; }
    bool followsTicks() const { return m_subscriptions.size() > 0; }
    std::optional<qint64> oldestLoadedTime() const;

    bool lineMode() const { return m_lineMode; }
    bool gridHidden() const { return m_gridHidden; }
    bool showLastPrice() const { return m_showLastPrice; }
    bool volumeHidden() const { return m_volumeHidden; }
    bool maOverlayOn() const { return m_maOverlayOn; }
    bool bollOverlayOn() const { return m_bollOverlayOn; }
    bool fullScreen() const { return m_fullScreen; }
    kline::MainState mainState() const;
    QString mainStateName() const;
    kline::SecondaryState secondaryState() const { return m_secondary; }
    QString secondaryStateName() const;
    void setLineMode(bool on);
    void setGridHidden(bool on);
    void setShowLastPrice(bool on);
    void setVolumeHidden(bool on);
    void setMaOverlayOn(bool on);
    void setBollOverlayOn(bool on);
    void setFullScreen(bool on);
    void setSecondaryState(kline::SecondaryState state);
    void setSecondaryStateName(const QString &name);

    ChartDrawingController *drawingController() const { return m_drawings; }

Q_SIGNALS:
    void selectedIntervalChanged();
    void candlesChanged();
    void isBusyChanged();
    void settingsChanged();

private:
    QCoro::Task<QList<KlineBar>> fetchBars(qint64 startTime, int limit);
    QCoro::Task<> refreshCandleVolume(qint64 candleTime, quint64 generation);
    void setBusy(bool busy);
    void subscribeTicks();
    void recomputeAll();
    void updateNewestIndicators();
    void appendTickCandle(const KlinePush &push);
    void setFlag(bool &flag, bool on);

    MarketType m_marketType;
    QString m_ticker;
    KlineTypeEnum m_interval = KlineTypeEnum::oneHour;
    std::vector<kline::CandleEntity> m_candles;
    // Indicator state after every candle but the newest.
    kline::IndicatorState m_beforeNewest;
    bool m_busy = true;
    bool m_lineMode = false;
    bool m_gridHidden = true;
    bool m_showLastPrice = true;
    bool m_volumeHidden = false;
    bool m_maOverlayOn = false;
    bool m_bollOverlayOn = false;
    bool m_fullScreen = false;
    kline::SecondaryState m_secondary = kline::SecondaryState::NONE;
    ChartDrawingController *m_drawings;
    quint64 m_generation = 0;
    std::optional<quint64> m_loadingGeneration;
    bool m_noMoreHistory = false;
    int m_lastLoadedCount = 0;
    SubscriptionList m_subscriptions;
};

} // namespace quorvi
