#pragma once

#include "orderentryport.h"
#include "orderrules.h"
#include "submissionguard.h"
#include "traderecords.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvi {

// The state behind one open order sheet: direction, order type, working
// price, stops and the slider, over the instrument page's order fields
// (OrderEntryPort), with every figure and check of the order rules ready
// for the page. Prices are exact decimals, shown and entered as texts.
//
// The working price of a market order is the live quote of the chosen side:
// taken when the sheet opens and followed while it is open. OK stays off
// while no price is known.
class OrderSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made for an instrument page's order fields")
    Q_PROPERTY(int orderTypeIndex READ orderTypeIndex WRITE selectOrderType NOTIFY stateChanged)
    Q_PROPERTY(bool isBuy READ isBuy WRITE selectDirection NOTIFY stateChanged)
    Q_PROPERTY(bool stopsEnabled READ stopsEnabled WRITE setStopsEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString workingPrice READ workingPriceText WRITE setWorkingPriceText NOTIFY stateChanged)
    Q_PROPERTY(QString takeProfit READ takeProfitText WRITE setTakeProfitText NOTIFY stateChanged)
    Q_PROPERTY(QString stopLoss READ stopLossText WRITE setStopLossText NOTIFY stateChanged)
    Q_PROPERTY(double quantityPercent READ quantityPercent WRITE setQuantityFromSlider NOTIFY stateChanged)
    Q_PROPERTY(qint64 quantity READ quantity NOTIFY figuresChanged)
    // Why the typed quantity cannot be sent as it stands ("" when it can).
    Q_PROPERTY(QString quantityMessage READ quantityMessage NOTIFY figuresChanged)
    Q_PROPERTY(int maxQty READ maxQty NOTIFY figuresChanged)
    Q_PROPERTY(QString requiredText READ requiredText NOTIFY figuresChanged)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY figuresChanged)
    Q_PROPERTY(QString amountMessage READ amountMessage NOTIFY figuresChanged)
    Q_PROPERTY(QString takeProfitMessage READ takeProfitMessage NOTIFY figuresChanged)
    Q_PROPERTY(QString stopLossMessage READ stopLossMessage NOTIFY figuresChanged)
    Q_PROPERTY(bool okEnabled READ okEnabled NOTIFY figuresChanged)
    Q_PROPERTY(QString askText READ askText NOTIFY figuresChanged)
    Q_PROPERTY(QString bidText READ bidText NOTIFY figuresChanged)
    Q_PROPERTY(QString summaryPriceText READ summaryPriceText NOTIFY figuresChanged)
    Q_PROPERTY(int priceDigits READ priceDigits NOTIFY figuresChanged)
    Q_PROPERTY(QString priceStep READ priceStepText NOTIFY figuresChanged)
    Q_PROPERTY(QString stopLossCeiling READ stopLossCeilingText NOTIFY figuresChanged)
    Q_PROPERTY(QString limitMinimum READ limitMinimumText NOTIFY figuresChanged)
    Q_PROPERTY(QString limitMaximum READ limitMaximumText NOTIFY figuresChanged) // "" = unbounded
    Q_PROPERTY(QString limitPriceError READ limitPriceError NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY figuresChanged)
    Q_PROPERTY(QString ticker READ ticker NOTIFY figuresChanged)
    Q_PROPERTY(QString logo READ logo NOTIFY figuresChanged)
    Q_PROPERTY(bool isCrypto READ isCrypto NOTIFY figuresChanged)
    Q_PROPERTY(QString marketName READ marketName NOTIFY figuresChanged)
    Q_PROPERTY(QString coinLabel READ coinLabel NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList coins READ coins NOTIFY figuresChanged)
    Q_PROPERTY(int marginRate READ marginRate NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList marginRates READ marginRates NOTIFY figuresChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY submitted)
    Q_PROPERTY(QVariantMap feeConfig READ feeConfig NOTIFY figuresChanged)
    // The busy guard of the orders it places: while an earlier order's
    // outcome is unknown the sheet is locked and says so.
    Q_PROPERTY(quorvi::SubmissionGuard *guard READ guard CONSTANT)

public:
    explicit OrderSheetController(OrderEntryPort *port, QObject *parent = nullptr);

    // The owner's notices (see OrderEntryPort).
    void quotesChanged();
    void fieldsChanged();
    // The sheet is no longer shown: later quotes change nothing.
    void detach();

    int orderTypeIndex() const { return m_orderTypeIndex; }
    bool isBuy() const { return m_isBuy; }
    bool stopsEnabled() const { return m_stopsEnabled; }
    const Decimal &workingPrice() const { return m_workingPrice; }
    const Decimal &takeProfitPrice() const { return m_takeProfit; }
    const Decimal &stopLossPrice() const { return m_stopLoss; }
    double quantityPercent() const { return m_quantityPercent; }
    qint64 quantity() const;
    QString quantityMessage() const;
    int maxQty() const;

    Q_INVOKABLE void selectDirection(bool buy);
    Q_INVOKABLE void selectOrderType(int index);
    Q_INVOKABLE void setStopsEnabled(bool on);
    // Menu choices by index into coins / marginRates.
    Q_INVOKABLE void selectCoin(int coinIndex);
    Q_INVOKABLE void selectLeverage(int rate);
    Q_INVOKABLE void setQuantityFromSlider(double percent);
    Q_INVOKABLE void setQuantityFromField(int value);
    // The quantity field's text, read as a decimal: whole units of any size
    // (beyond the 64-bit range the largest); a fraction is not applied (the
    // sheet holds 0, so OK stays off) and quantityMessage says why.
    Q_INVOKABLE void setQuantityText(const QString &text);
    // A tap on the quantity field: with no quantity to offer, says why.
    Q_INVOKABLE void quantityFieldTapped();
    void setWorkingPrice(const Decimal &price);
    void setTakeProfit(const Decimal &price);
    void setStopLoss(const Decimal &price);
    // OK: the entity when the order may be sent (also kept as result()),
    // none otherwise.
    std::optional<TradeEntity> submit();
    Q_INVOKABLE bool submitSheet();
    const std::optional<TradeEntity> &result() const { return m_result; }
    bool hasResult() const { return m_result.has_value(); }
    QVariantMap feeConfig() const { return m_port ? m_port->feeConfigMap() : QVariantMap(); }
    SubmissionGuard *guard() const { return m_port ? m_port->submissionGuard() : nullptr; }

    // A stepper's button: value moved by one step (direction +1 or -1),
    // kept within minimum and maximum ("" = unbounded) and written with
    // `digits` fraction digits. An unreadable value counts as 0.
    static QString stepValue(const QString &value, const QString &step, int direction,
                                         const QString &minimum, const QString &maximum, int digits);

    StopInputs stopInputs() const;
    QuantityRules rules() const;

Q_SIGNALS:
    void stateChanged();
    void figuresChanged();
    // OK was accepted; the page closes with the entity (a map for QML).
    void submitted();
    // A message for a toast (already translated) and its duration in ms.
    void toastRequested(const QString &text, int durationMs);

private:
    Decimal sidePrice() const;
    Decimal stopDistance() const;
    void applyStopDefaults();
    void resetQuantity();
    void changed();

    QString workingPriceText() const { return m_workingPrice.toString(); }
    void setWorkingPriceText(const QString &text);
    QString takeProfitText() const { return m_takeProfit.toString(); }
    void setTakeProfitText(const QString &text);
    QString stopLossText() const { return m_stopLoss.toString(); }
    void setStopLossText(const QString &text);
    QString requiredText() const;
    QString balanceText() const;
    QString amountMessage() const;
    QString takeProfitMessage() const;
    QString stopLossMessage() const;
    bool okEnabled() const;
    QString askText() const;
    QString bidText() const;
    QString summaryPriceText() const;
    int priceDigits() const;
    QString priceStepText() const;
    QString stopLossCeilingText() const;
    QString limitMinimumText() const;
    QString limitMaximumText() const;
    QString limitPriceError() const;
    QString title() const;
    QString ticker() const { return m_port ? m_port->orderInputs().ticker : QString(); }
    QString logo() const;
    bool isCrypto() const;
    QString marketName() const;
    QString coinLabel() const;
    QVariantList coins() const;
    int marginRate() const;
    QVariantList marginRates() const;

    OrderEntryPort *m_port = nullptr;
    int m_orderTypeIndex = 0;
    bool m_isBuy = true;
    bool m_stopsEnabled = false;
    Decimal m_workingPrice;
    Decimal m_takeProfit;
    Decimal m_stopLoss;
    double m_quantityPercent = 0.0;
    bool m_fractionTyped = false; // the field holds a fraction of a unit
    void applyFieldQuantity(qint64 quantity);
    Decimal m_lastAsk;
    Decimal m_lastBid;
    std::optional<TradeEntity> m_result;
};

// The steppers' exact arithmetic for QML (stateless).
class OrderSteps : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString stepValue(const QString &value, const QString &step, int direction, const QString &minimum,
                                  const QString &maximum, int digits) const
    {
        return OrderSheetController::stepValue(value, step, direction, minimum, maximum, digits);
    }
};

// A decimal typed into a field: none for text that is no number.
std::optional<Decimal> parseEnteredDecimal(const QString &text);

} // namespace quorvi
