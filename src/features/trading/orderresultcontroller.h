#pragma once

#include "enums.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace quorvi {

// One line of the result's detail card.
struct OrderResultRow {
    QString label;
    QString value;
    TradeResultDialogDetailTone tone = TradeResultDialogDetailTone::normal;
};

// The result dialog of an order or a close: loading while the outcome is
// awaited, then success (with its rows) or failure. One state at a time;
// a new state replaces the shown one in the same open dialog. The dialog is
// made over the app window at most once (`showing`) and closes itself on
// its actions.
class OrderResultController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the instrument page's placement and the orders workspace")
    Q_PROPERTY(int status READ statusIndex NOTIFY stateChanged) // TradeResultDialogStatus index
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY stateChanged)
    Q_PROPERTY(bool shareable READ shareable NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rowsList NOTIFY stateChanged)       // {label, value, tone}
    Q_PROPERTY(QVariantList actions READ actionsList NOTIFY stateChanged) // {label, primary}
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)

public:
    explicit OrderResultController(QObject *parent = nullptr);
    ~OrderResultController() override;

    TradeResultDialogStatus status() const { return m_status; }
    int statusIndex() const { return int(m_status); }
    QString title() const { return m_title.value_or(QString()); }
    QString message() const { return m_message.value_or(QString()); }
    QString detailTitle() const { return m_detailTitle.value_or(QString()); }
    bool hasDetailTitle() const { return m_detailTitle.has_value(); }
    bool shareable() const { return m_shareable; }
    const QList<OrderResultRow> &rows() const { return m_rows; }
    QStringList actionLabels() const;
    bool showing() const { return m_showing; }

    void showOrderLoading();
    void showOrderFailure(const QString &message);
    // An order or close whose answer never came: not confirmed, neither a
    // failure nor a success; `message` says where to look.
    void showOrderOutcomeUnknown(const QString &message);
    void showOrderSuccess(const QList<OrderResultRow> &rows, std::optional<QString> detailTitle, bool shareable = false,
                          std::function<void()> onViewOrder = {});
    // The success of a limit order: accepted and waiting for its price, not
    // filled; otherwise as showOrderSuccess (not shareable).
    void showLimitOrderPlaced(const QList<OrderResultRow> &rows, std::optional<QString> detailTitle,
                              std::function<void()> onViewOrder = {});
    // Replaces the rows of the shown success (a figure that arrived later),
    // without showing the state anew.
    void updateSuccessRows(const QList<OrderResultRow> &rows);
    // The dialog's action buttons: closes the dialog, then runs the action.
    Q_INVOKABLE void triggerAction(int index);
    void openOrderResultDialog();
    Q_INVOKABLE void closeOrderResultDialog();
    // The dialog closed (any way).
    Q_INVOKABLE void dialogClosed();

    // How the dialog is made; tests replace it (nullptr: no dialog, only
    // `showing` is kept).
    using DialogFactory = std::function<QObject *(OrderResultController *)>;
    static void setDialogFactory(DialogFactory factory);

Q_SIGNALS:
    void stateChanged();
    void showingChanged();

private:
    void showSuccess(const QString &message, const QList<OrderResultRow> &rows, std::optional<QString> detailTitle,
                     bool shareable, std::function<void()> onViewOrder);
    struct Action {
        QString label;
        bool primary = false;
        std::function<void()> onTap;
    };
    void setState(TradeResultDialogStatus status, std::optional<QString> title, std::optional<QString> message,
                  std::optional<QString> detailTitle, bool shareable, QList<OrderResultRow> rows, QList<Action> actions);
    QVariantList rowsList() const;
    QVariantList actionsList() const;

    TradeResultDialogStatus m_status = TradeResultDialogStatus::loading;
    std::optional<QString> m_title;
    std::optional<QString> m_message;
    std::optional<QString> m_detailTitle;
    bool m_shareable = false;
    QList<OrderResultRow> m_rows;
    QList<Action> m_actions;
    bool m_showing = false;
    QPointer<QObject> m_dialog;
};

} // namespace quorvi
