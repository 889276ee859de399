#pragma once

#include "decimal.h"
#include "ordersworkspacecontroller.h"

#include <QCoroTask>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvi {

// ---- the checks of the stop-loss / take-profit form ----

// "errorTip_number" (translated) unless the text is a plain number
// (-?digits, or digits.digits); "" when it is.
QString checkNumberFormat(const QString &text);
// The text's message against its bounds (translated, bounds filled in as
// plain decimal texts), "" when the text is valid. Without a maximum a value
// below the minimum gets the minimum's message; with one, the range's.
QString validateAmountInRange(const QString &text, const Decimal &minimum, const std::optional<Decimal> &maximum);

struct AmountBounds {
    Decimal minimum;
    std::optional<Decimal> maximum;
};
// A take profit lies beyond the reference price by at least the stop
// distance in the position's favour; a stop loss as far the other way.
// 0 (no stop) is always allowed and is not checked against these.
AmountBounds takeProfitBounds(bool isBuy, const Decimal &reference, const Decimal &distance);
AmountBounds stopLossBounds(bool isBuy, const Decimal &reference, const Decimal &distance);
// The stop distance of a position: the order sheet's rule, counted in the
// instrument's price precision, else in the digits of the reference price.
Decimal positionStopDistance(const PositionRow &row, const Decimal &reference);
// A stop field's message, "" when valid ("0" always is).
QString checkStopText(const QString &text, const AmountBounds &bounds);

// ---- the close sheet's quantity ----

// The quantity a slider position (0..100 %) of a position of `maximum` units
// closes: at least 1, the integer part of maximum x percent / 100.
qint64 closeQuantityAtPercent(qint64 maximum, double percent);

// The prices of the sheets: the reference price as fixed text with the
// row's precision (6 without one).
QString sheetPriceText(const PositionRow &row, const Decimal &price);

// What both sheets share: the workspace, the position (taken from its shown
// bucket when both are set) and the busy flag of its requests.
class PositionSheetForm : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(quorvi::OrdersWorkspaceController *controller READ controller WRITE setController NOTIFY rowChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY rowChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    OrdersWorkspaceController *controller() const { return m_controller; }
    void setController(OrdersWorkspaceController *controller);
    QString orderId() const { return m_row ? m_row->row.id : QString(); }
    void setOrderId(const QString &orderId);
    const std::optional<LivePositionRow> &row() const { return m_row; }
    bool busy() const { return m_controller && m_controller->isBusy(); }

Q_SIGNALS:
    void rowChanged();
    void busyChanged();
    // The acting quote moved (the reference price may have).
    void priceChanged();

protected:
    // The position was taken: the sheet's fields start from it.
    virtual void rowTaken() = 0;

    QPointer<OrdersWorkspaceController> m_controller;
    std::optional<LivePositionRow> m_row;

private:
    void takeRow();
    QString m_pendingId;
};

// The state of one close sheet: the position (taken when the order id is
// set), the quantity to close, the slider's percentage, the live price.
class ClosePositionForm : public quorvi::PositionSheetForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int quantity READ quantity WRITE setQuantity NOTIFY quantityChanged)
    Q_PROPERTY(int maximum READ maximum NOTIFY rowChanged)
    Q_PROPERTY(double percentage READ percentage NOTIFY quantityChanged)
    Q_PROPERTY(bool singleUnit READ singleUnit NOTIFY rowChanged)
    Q_PROPERTY(QString priceText READ priceText NOTIFY priceChanged)

public:
    explicit ClosePositionForm(QObject *parent = nullptr);

    int quantity() const { return int(m_quantity); }
    // The stepper: the value truncated, then the slider follows.
    void setQuantity(int quantity);
    int maximum() const { return m_row ? int(m_row->row.quantity) : 0; }
    double percentage() const { return m_percentage; }
    bool singleUnit() const { return m_singleUnit; }
    QString priceText() const;

    // The slider moved to percent (ignored for a single unit).
    Q_INVOKABLE void setPercentage(double percent);
    // The close button: nothing while a request runs; else the sheet is
    // closed (closing) and the close is sent.
    Q_INVOKABLE void confirm();

Q_SIGNALS:
    void quantityChanged();
    void closing();

protected:
    void rowTaken() override;

private:
    qint64 m_quantity = 0;
    double m_percentage = 0;
    bool m_singleUnit = false;
};

// The state of one stop-loss / take-profit form: the two texts and their
// messages against the live reference price.
class ModifyOrderForm : public quorvi::PositionSheetForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString quantity READ quantityText NOTIFY rowChanged)
    Q_PROPERTY(QString takeProfitText READ takeProfitText WRITE setTakeProfitText NOTIFY textsChanged)
    Q_PROPERTY(QString stopLossText READ stopLossText WRITE setStopLossText NOTIFY textsChanged)
    Q_PROPERTY(QString takeProfitError READ takeProfitError NOTIFY checksChanged)
    Q_PROPERTY(QString stopLossError READ stopLossError NOTIFY checksChanged)
    Q_PROPERTY(QString priceText READ priceText NOTIFY priceChanged)

public:
    explicit ModifyOrderForm(QObject *parent = nullptr);

    QString quantityText() const { return m_row ? QString::number(m_row->row.quantity) : QString(); }
    QString takeProfitText() const { return m_takeProfit; }
    void setTakeProfitText(const QString &text);
    QString stopLossText() const { return m_stopLoss; }
    void setStopLossText(const QString &text);
    QString takeProfitError() const;
    QString stopLossError() const;
    QString priceText() const;
    Decimal referencePrice() const;

    // Confirm: nothing while a field is invalid or a request runs; else the
    // change is sent, and `done` follows when nothing changed or the server
    // accepted it.
    QCoro::Task<bool> submit();
    Q_INVOKABLE void confirm();

Q_SIGNALS:
    void textsChanged();
    void checksChanged();
    void done();

protected:
    void rowTaken() override;

private:
    QString m_takeProfit;
    QString m_stopLoss;
};

} // namespace quorvi
