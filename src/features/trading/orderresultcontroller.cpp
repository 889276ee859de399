/*
 * Holds what the order result dialog shows and opens or closes that dialog. The show methods
 * replace the whole state through setState and then call openOrderResultDialog, so an order moving
 * from loading to success or failure keeps the dialog it already has. m_showing tells whether the
 * panel counts as open, and m_dialog points to the object a replaceable factory made. Closing goes
 * through the dialog when there is one and ends in dialogClosed, which clears both.
 */
#include "orderresultcontroller.h"

#include "applogger.h"
#include "mediaassetpicker.h"
#include "qmlmodule.h"
#include "soundeffects.h"
#include "toastcenter.h"
#include "translationtable.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvi {

namespace {

// The result dialog over the app window, deleted once it has closed.
QObject *makeResultDialog(OrderResultController *controller)
{
    QQuickWindow *window = appDialogWindow();
    QQmlEngine *engine = qmlEngineOfWindow(window);
    if (!engine) {
        qCWarning(lcTrading) << "order result: no app window to show it over";
        return nullptr;
    }
    QQmlComponent component(engine, moduleQmlUrl(u"Quorvi.Trading", QStringLiteral("OrderResultDialog.qml")));
    QObject *dialog = component.createWithInitialProperties(
        {{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
         {QStringLiteral("result"), QVariant::fromValue(controller)}});
    if (!dialog) {
        qCWarning(lcTrading).noquote() << "order result: the dialog could not be made:" << component.errorString();
        return nullptr;
    }
    // Ties the dialog's lifetime to the window's content item; the parent property above is only
    // the visual parent.
    dialog->setParent(window->contentItem());
    QObject::connect(dialog, SIGNAL(closed()), dialog, SLOT(deleteLater()));
    QMetaObject::invokeMethod(dialog, "open");
    return dialog;
}

// One factory shared by all controllers, set to makeResultDialog on first use.
OrderResultController::DialogFactory &dialogFactory()
{
    static OrderResultController::DialogFactory factory = makeResultDialog;
    return factory;
}

} // namespace

OrderResultController::OrderResultController(QObject *parent) : QObject(parent) {}

OrderResultController::~OrderResultController()
{
    // The dialog was given this controller as its result property, so it must not stay behind
    // without it.
    if (m_dialog)
        m_dialog->deleteLater();
}

void OrderResultController::setDialogFactory(DialogFactory factory)
{
    // An empty factory brings back the default one.
    dialogFactory() = factory ? std::move(factory) : DialogFactory(makeResultDialog);
}

QStringList OrderResultController::actionLabels() const
{
    QStringList out;
    for (const Action &a : m_actions)
        out << a.label;
    return out;
}

void OrderResultController::setState(TradeResultDialogStatus status, std::optional<QString> title,
                                     std::optional<QString> message, std::optional<QString> detailTitle, bool shareable,
                                     QList<OrderResultRow> rows, QList<Action> actions)
{
    m_status = status;
    m_title = std::move(title);
    m_message = std::move(message);
    m_detailTitle = std::move(detailTitle);
    m_shareable = shareable;
    m_rows = std::move(rows);
    m_actions = std::move(actions);
    // Emitted once, after all the fields are in, so a listener never reads a mix of old and new
    // state.
    Q_EMIT stateChanged();
}

void OrderResultController::showOrderLoading()
{
    // There are no actions while loading, so triggerAction finds every index out of range.
    setState(TradeResultDialogStatus::loading, {}, {}, {}, false, {}, {});
    openOrderResultDialog();
}

void OrderResultController::showOrderFailure(const QString &message)
{
    setState(TradeResultDialogStatus::failure, QStringLiteral("Transaction Failed"), message, {}, false, {},
             {Action{QStringLiteral("Done"), true, {}}});
    openOrderResultDialog();
}

void OrderResultController::showOrderOutcomeUnknown(const QString &message)
{
    setState(TradeResultDialogStatus::failure, translate(QStringLiteral("common_outcomeUnknown_title")), message, {}, false,
             {}, {Action{QStringLiteral("Done"), true, {}}});
    openOrderResultDialog();
}

void OrderResultController::showOrderSuccess(const QList<OrderResultRow> &rows, std::optional<QString> detailTitle,
                                             bool shareable, std::function<void()> onViewOrder)
{
    showSuccess(translate(QStringLiteral("tradeOrder_orderFilled")), rows, std::move(detailTitle), shareable,
                std::move(onViewOrder));
}

void OrderResultController::showLimitOrderPlaced(const QList<OrderResultRow> &rows, std::optional<QString> detailTitle,
                                                 std::function<void()> onViewOrder)
{
    showSuccess(translate(QStringLiteral("tradeOrder_limitOrderPlaced")), rows, std::move(detailTitle), false,
                std::move(onViewOrder));
}

void OrderResultController::showSuccess(const QString &message, const QList<OrderResultRow> &rows,
                                        std::optional<QString> detailTitle, bool shareable, std::function<void()> onViewOrder)
{
    playSoundEffect(QString::fromLatin1(kTradeSoundAsset));
    QList<Action> actions;
    // With a callback, View Order is action 0 and Done is 1; without one, Done is 0.
    if (onViewOrder)
        actions.append(Action{QStringLiteral("View Order"), false, std::move(onViewOrder)});
    actions.append(Action{QStringLiteral("Done"), true, {}});
    setState(TradeResultDialogStatus::success, translate(QStringLiteral("tradeOrder_confirmTrans")), message,
             std::move(detailTitle), shareable, rows, std::move(actions));
    openOrderResultDialog();
}

void OrderResultController::updateSuccessRows(const QList<OrderResultRow> &rows)
{
    // The status decides, not m_showing: new rows are taken by a success state even after its
    // dialog closed.
    if (m_status != TradeResultDialogStatus::success)
        return;
    m_rows = rows;
    Q_EMIT stateChanged();
}

void OrderResultController::triggerAction(int index)
{
    // With two actions, -1 and 2 are ignored.
    if (index < 0 || index >= m_actions.size())
        return;
    // Copied before closing, so the call does not depend on m_actions, which a new state may
    // replace.
    const std::function<void()> action = m_actions.at(index).onTap;
    closeOrderResultDialog();
    // An action without a callback, such as Done, only closes the dialog.
    if (!action)
        return;
    try {
        action();
    } catch (...) {
        logCaughtError();
    }
}

void OrderResultController::openOrderResultDialog()
{
    if (m_showing)
        return;
    // Set before the factory runs, so a show call made from a showingChanged handler or from the
    // factory does not make a second dialog.
    m_showing = true;
    Q_EMIT showingChanged();
    if (const DialogFactory &make = dialogFactory())
        m_dialog = make(this);
}

void OrderResultController::closeOrderResultDialog()
{
    if (m_showing && m_dialog) {
        QMetaObject::invokeMethod(m_dialog, "close"); // dialogClosed() follows
        return;
    }
    // Reached when there is no dialog object, for instance because the factory returned null, and
    // so nothing that could report its closing.
    dialogClosed();
}

void OrderResultController::dialogClosed()
{
    m_dialog.clear();
    // A second report of the same closing emits nothing.
    if (!m_showing)
        return;
    m_showing = false;
    Q_EMIT showingChanged();
}

QVariantList OrderResultController::rowsList() const
{
    QVariantList out;
    for (const OrderResultRow &r : m_rows)
        out.append(QVariantMap{{QStringLiteral("label"), r.label},
                               {QStringLiteral("value"), r.value},
                               {QStringLiteral("tone"), int(r.tone)}});
    return out;
}

QVariantList OrderResultController::actionsList() const
{
    QVariantList out;
    // The callback stays out of the map; an entry's position here is the index that triggerAction
    // takes to find it.
    for (const Action &a : m_actions)
        out.append(QVariantMap{{QStringLiteral("label"), a.label}, {QStringLiteral("primary"), a.primary}});
    return out;
}

} // namespace quorvi
