/*
 * Decides from the user's status whether an action that needs an opened account may run, and
 * otherwise shows a prompt for the missing step. runAccountGate reduces the status to one state,
 * then either runs the action or has accountPromptFor build the texts and button action that
 * showAccountPrompt puts on screen. The button leads to a page registered in accountGatePages or
 * to the account opening form on the navigator's stack. The presenter, the page opener and the
 * registered pages are process-wide statics, so setting one affects later calls.
 */
#include "accountgate.h"

#include "applogger.h"
#include "appnavigator.h"
#include "mediaassetpicker.h"
#include "publicconfigcontroller.h"
#include "qmlmodule.h"
#include "servicelocator.h"
#include "signalawait.h"
#include "toastcenter.h"
#include "sessionservices.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>


namespace quorvi {

namespace {

constexpr int kUnsubmitted = 4; // StageStatusEnum codes, compared as numbers
constexpr int kReturned = 3;

// An absent stage matches no code, so a negated test also holds for a stage that is not known.
// After a true result the optional may be dereferenced.
bool stageIs(const std::optional<StageResult> &stage, int status)
{
    return stage && stage->status == status;
}

// The member pointer lets the three link getters share one set of checks. An unregistered
// controller, a configuration not yet loaded and a missing field all give an empty string.
QString webLink(std::optional<QString> WebConfig::*field)
{
    auto *config = locator().isRegistered<PublicConfigController>() ? locator().find<PublicConfigController>() : nullptr;
    if (!config || !config->webConfig())
        return {};
    return ((*config->webConfig()).*field).value_or(QString());
}

// Returned by reference so that the setter can assign to it. An empty function tests false, which
// selects the real dialog.
AccountPromptPresenter &presenterOverride()
{
    static AccountPromptPresenter p;
    return p;
}

PlatformWebPageOpener &openerOverride()
{
    static PlatformWebPageOpener o;
    return o;
}

// The QML surface made in the app window; nullptr (and a warning) when
// there is no window to show it over.
QObject *makeOverlay(const char *file, const QVariantMap &properties, const char *what)
{
    QQuickWindow *window = appDialogWindow();
    QQmlEngine *engine = qmlEngineOfWindow(window);
    if (!engine) {
        qCWarning(lcUi) << what << ": no app window to show it over";
        return nullptr;
    }
    QQmlComponent component(engine, moduleQmlUrl(u"Quorvi.AccountGate", QLatin1String(file)));
    QVariantMap initial = properties;
    // Passed as an initial property so that the visual parent is already set while the component's
    // bindings are first evaluated.
    initial.insert(QStringLiteral("parent"), QVariant::fromValue(window->contentItem()));
    QObject *overlay = component.createWithInitialProperties(initial);
    if (!overlay) {
        qCWarning(lcUi).noquote() << what << ": could not be made:" << component.errorString();
        return nullptr;
    }
    // The visual parent does not own the object; this QObject parent does, so an overlay still
    // open is destroyed with the window. One that closes earlier deletes itself through the
    // connection below, made by name because only a QObject pointer is known here.
    overlay->setParent(window->contentItem());
    QObject::connect(overlay, SIGNAL(closed()), overlay, SLOT(deleteLater()));
    return overlay;
}

void openAreaPage(std::function<void()> AccountGatePages::*page, const char *what)
{
    if (const auto &open = accountGatePages().*page)
        open();
    else
        qCWarning(lcUi) << "account gate: no" << what << "to open";
}

void presentPrompt(const AccountPrompt &prompt)
{
    QObject *popup = makeOverlay("AccountPromptPopup.qml", {{QStringLiteral("prompt"), prompt.toVariantMap()}},
                                 "account prompt");
    if (!popup)
        return;
    // The dialog closes itself on its action; the action runs after that.
    auto action = prompt.action;
    // A connection by signal name needs a real slot, so the relay carries the function. The popup
    // is its parent and deletes it.
    QObject::connect(popup, SIGNAL(actionTriggered()), new ActionRelay(popup, std::move(action)), SLOT(run()));
    QMetaObject::invokeMethod(popup, "open");
}

} // namespace

ActionRelay::ActionRelay(QObject *parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

void ActionRelay::run()
{
    if (!m_action)
        return;
    // Qt does not support exceptions leaving a slot, so whatever the action throws ends here in
    // the log.
    try {
        m_action();
    } catch (...) {
        logCaughtError();
    }
}

// A missing record and a missing flag both count as not legacy.
bool isLegacyAccount(const UserStatusController &status)
{
    return status.userStatus() && status.userStatus()->oldUser.value_or(false);
}

GetWayOpenAccountStatus accountGateState(const UserStatusController &status)
{
    using S = GetWayOpenAccountStatus;
    // This comes before the legacy test, so a legacy account with both statuses opened but no bank
    // card still gets notBindBank.
    if (status.openStatus() == OpenStatusEnum::opened && status.kycStatus() == OpenStatusEnum::opened)
        return status.hasBindBank() ? S::opened : S::notBindBank;
    if (isLegacyAccount(status))
        return S::opened;
    const auto &kyc = status.kycStageResult();
    const auto &account = status.accountStageResult();
    if (stageIs(kyc, kUnsubmitted) && stageIs(account, kUnsubmitted))
        return S::unopen;
    // Tested before the returned check: with KYC stage 3 and account stage 4 under "FIRST_REVIEW"
    // the result is unopen, not openFail.
    if (stageIs(account, kUnsubmitted) && account->code == QLatin1String("FIRST_REVIEW"))
        return S::unopen;
    // Two missing stages also land here, as pending. KYC stage 3 with account stage 4 under
    // another code goes on to openFail.
    if (!stageIs(kyc, kReturned) && !stageIs(account, kReturned))
        return S::pending;
    return S::openFail;
}

QString accountReviewRemark(const UserStatusController &status)
{
    // A returned KYC stage ends the search even without a remark; the account stage's remark is
    // not used in its place.
    if (stageIs(status.kycStageResult(), kReturned))
        return status.kycStageResult()->remark.value_or(QString());
    if (stageIs(status.accountStageResult(), kReturned))
        return status.accountStageResult()->remark.value_or(QString());
    return {};
}

QString openAccountUrl()
{
    return webLink(&WebConfig::openAccount);
}

QString kycPageUrl()
{
    return webLink(&WebConfig::kycPage);
}

QString editOpenAccountUrl()
{
    return webLink(&WebConfig::editOpenAccount);
}

// The action stays behind in C++; QML gets only texts, and a press comes back through the popup's
// actionTriggered signal.
QVariantMap AccountPrompt::toVariantMap() const
{
    return {{QStringLiteral("message"), message},
            {QStringLiteral("messageStyleName"), errorMessage ? QStringLiteral("error") : QString()},
            {QStringLiteral("headline"), headline},
            {QStringLiteral("awardText"), awardText},
            {QStringLiteral("actionLabel"), actionLabel}};
}

std::optional<AccountPrompt> accountPromptFor(GetWayOpenAccountStatus state, UserStatusController &status)
{
    const QString star = QStringLiteral("*");
    AccountPrompt p;
    switch (state) {
    case GetWayOpenAccountStatus::notBindBank:
        p.message = star + translate(QStringLiteral("openAccount_bindTip"));
        p.headline = translate(QStringLiteral("openAccount_bind"));
        p.actionLabel = translate(QStringLiteral("openAccount_bind"));
        // The registry is read when the button is pressed, not now, so a page registered after the
        // prompt was built is still found.
        p.action = [] { openAreaPage(&AccountGatePages::openBankCardBinding, "bank-card binding page"); };
        return p;
    case GetWayOpenAccountStatus::unopen: {
        p.message = star + translate(QStringLiteral("openAccount_openTip"));
        p.headline = translate(QStringLiteral("openAccount_open"));
        // A fixed amount, not one the server sends.
        p.awardText = QStringLiteral("10000 USDT ") + translate(QStringLiteral("openAccount_awardTip2"));
        p.actionLabel = translate(QStringLiteral("openAccount_open"));
        // The prompt and the form can outlive the controller; the guarded pointer turns null then,
        // and the refresh is skipped.
        QPointer<UserStatusController> target(&status);
        p.action = [target] {
            // The target is a parameter of the inner lambda, not a capture: parameters are copied
            // into the coroutine frame, while captures would die with the temporary lambda at the
            // first suspension.
            startInBackground(
                [](QPointer<UserStatusController> t) -> QCoro::Task<> {
                    QString url = openAccountUrl(); // not a temporary in the co_await (GCC 12)
                    co_await openPlatformWebPage(std::move(url));
                    // A later gate call sees what the form changed.
                    if (t)
                        co_await t->refreshUserStatus();
                }(target),
                QStringLiteral("account opening form"));
        };
        return p;
    }
    // The one prompt without a button or action. The remark is copied into the message now, so a
    // later status refresh does not change a prompt already built.
    case GetWayOpenAccountStatus::openFail:
        p.message = star + translate(QStringLiteral("openAccount_failTip")) + QStringLiteral("  ")
            + accountReviewRemark(status);
        p.errorMessage = true;
        return p;
    case GetWayOpenAccountStatus::pending:
        p.message = star + translate(QStringLiteral("openAccount_processTip"));
        p.actionLabel = translate(QStringLiteral("openAccount_process"));
        p.action = [] { openAreaPage(&AccountGatePages::openTradingAccountDesk, "account desk"); };
        return p;
    case GetWayOpenAccountStatus::opened:
    case GetWayOpenAccountStatus::def:
        break;
    }
    return std::nullopt;
}

// The state is worked out afresh on each call. A blocked action is dropped, not queued: once the
// prompt is dealt with, the caller has to run the gate again.
void runAccountGate(UserStatusController &status, const std::function<void()> &action)
{
    const GetWayOpenAccountStatus state = accountGateState(status);
    if (state == GetWayOpenAccountStatus::opened) {
        if (action)
            action();
        return;
    }
    if (auto prompt = accountPromptFor(state, status))
        showAccountPrompt(*prompt);
}

void showAccountPrompt(const AccountPrompt &prompt)
{
    if (presenterOverride())
        presenterOverride()(prompt);
    else
        presentPrompt(prompt);
}

// Takes the URL by value so that the coroutine frame owns it across suspensions.
QCoro::Task<> openPlatformWebPage(QString url)
{
    if (openerOverride()) {
        co_await openerOverride()(url);
        co_return;
    }
    // On the page stack like any page, so its close button and the back
    // of the page below work as everywhere; done once it has left the stack.
    AppNavigator *nav = AppNavigator::instance();
    if (!nav->hasHost()) {
        qCWarning(lcUi) << "web form: no page stack to show it on";
        co_return;
    }
    const QVariantMap properties{{QStringLiteral("url"), url},
                                 {QStringLiteral("withSession"), true},
                                 {QStringLiteral("allowExternal"), false}};
    const QUrl page = moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("web/InAppWebPage.qml"));
    const int entry = nav->pushPage(page, properties, QStringLiteral("InAppWebPage"));
    QPointer<AppNavigator> alive(nav);
    // The signal alone does not show that this page left, so the stack is asked again after each
    // one. If this page is entry 7 and entry 8 leaves, contains(7) still holds and the wait goes
    // on. Entry 0 skips the wait, and the guarded pointer is tested first because the navigator
    // may be gone after a suspension.
    while (entry != 0 && alive && alive->contains(entry)) {
        const bool emitted = co_await SignalOrEnd(nav, &AppNavigator::entryLeft);
        if (!emitted)
            break;
    }
}

AccountGatePages &accountGatePages()
{
    static AccountGatePages pages;
    return pages;
}

void setAccountPromptPresenter(AccountPromptPresenter presenter)
{
    presenterOverride() = std::move(presenter);
}

void setPlatformWebPageOpener(PlatformWebPageOpener opener)
{
    openerOverride() = std::move(opener);
}

} // namespace quorvi
