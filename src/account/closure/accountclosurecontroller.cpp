/*
 * Runs the two ways of closing an account and keeps their shared state for the session. The flow
 * with a reason goes straight to closeWithReason; the other first checks the typed account against
 * the stored one, hands it to the code session and ends in closeAfterCode. Both meet in
 * closeAccount, where the submission guard lets one request through at a time. A request without a
 * known outcome leads to a fresh read of the account under the same key. Success signs the user
 * out, then shows the result page and removes the controller, in that order.
 */
#include "accountclosurecontroller.h"

#include "accountclosureapi.h"
#include "apierror.h"
#include "applogger.h"
#include "authapi.h"
#include "appnavigator.h"
#include "appstatecontroller.h"
#include "backgroundtask.h"
#include "chatstoremodule.h"
#include "liveawait.h"
#include "otpsessioncontroller.h"
#include "profileapi.h"
#include "publicconfigcontroller.h"
#include "qmlmodule.h"
#include "requestoutcome.h"
#include "servicelocator.h"
#include "storekeys.h"
#include "toastsink.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "userstore.h"

#include <QPointer>

namespace quorvi {

namespace {

// Reduces both sides of a phone comparison to bare digits: "+49 151-23" becomes "4915123".
QString digitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

// Drops one zero at most: "0151" becomes "151", while "00151" becomes "0151".
QString withoutLeadingZero(const QString &digits)
{
    return digits.startsWith(QLatin1Char('0')) ? digits.mid(1) : digits;
}

// A missing store, a missing value and a blank one all come back as empty text, which
// isOwnClosureAccount takes as "not stored".
QString storedText(UserStoreKey key)
{
    const auto *users = locator().find<UserStore>();
    return users ? users->readUserValue<QString>(key).value_or(QString()).trimmed() : QString();
}

// The page name doubles as the file name: "AccountClosureCodePage" gives
// "closure/AccountClosureCodePage.qml", so renaming a page file means changing its closurepage
// constant too.
QUrl closurePageUrl(const QString &name)
{
    return moduleQmlUrl(u"Quorvi.Account", QStringLiteral("closure/") + name + QStringLiteral(".qml"));
}

// Used for the controller's guard and for settleUnknownOutcome alike, so that both refer to the
// same submission.
constexpr char kClosureRequestKey[] = "account.closure";

// After a closure request whose answer never came: the account is read
// again. Refused as signed out, it is gone, so the closure went through:
// the HTTP layer ends the session, and the account's chats go from the disk
// as after any closure. Read, it is still there, and the user may ask again.
QCoro::Task<bool> checkAccountAfterUnknownClosure()
{
    auto *app = locator().isRegistered<AppStateController>() ? locator().find<AppStateController>() : nullptr;
    auto *status = locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    // Without both controllers the account cannot be read, so the outcome stays open.
    if (!app || !status)
        co_return false;
    // Taken before the await, because a refused read ends the session and the id is still needed
    // to delete the chats.
    const QString userId = app->userId();
    QUORVI_AWAIT_ALIVE_FOR(status, false, const auto read, status->refreshUserStatus());
    // True means the question is settled, not that the account is closed: a successful read and an
    // unauthorized one both answer true, any other failure false.
    if (read)
        co_return true;
    if (read.errorAs<UnauthorizedError>()) {
        qCInfo(lcUi) << "the account is gone: the closure of unknown outcome went through";
        deleteChatDatabaseAtSignOut(userId);
        co_return true;
    }
    qCWarning(lcUi) << "reading the account after a closure of unknown outcome failed:" << read.errorText();
    co_return false;
}

// The closure request, sent at most once. When its outcome is unknown the
// account is read again whatever became of the page that sent it.
QCoro::Task<ApiResponse<bool>> sendClosureRequest(AccountClosureRequest request, QString otpToken)
{
    try {
        // deleteUser takes its arguments by reference; request and otpToken are this coroutine's
        // own copies and so last until the await is over.
        auto sending = deleteUser(apiProvider(), request, otpToken);
        co_return co_await std::move(sending);
    } catch (const std::exception &e) {
        // A catch block cannot contain co_await, so the check is handed over as a function instead
        // of being awaited here.
        if (isOutcomeUnknown(e))
            settleUnknownOutcome(QString::fromLatin1(kClosureRequestKey), checkAccountAfterUnknownClosure);
        // Rethrown so that closeAccount still gets the failure and can classify it for the guard.
        throw;
    }
}

} // namespace

bool isOwnClosureAccount(LoginType type, const QString &email, const PhoneEntry &phone,
                         const QString &storedEmail, const QString &storedMobile)
{
    const QString ownEmail = storedEmail.trimmed();
    const QString ownMobile = storedMobile.trimmed();
    if (ownEmail.isEmpty() && ownMobile.isEmpty())
        return true; // nothing stored to compare with
    if (type == LoginType::email)
        return !ownEmail.isEmpty() && email.trimmed().compare(ownEmail, Qt::CaseInsensitive) == 0;
    if (ownMobile.isEmpty())
        return false;
    const QString dial = digitsOf(phone.dialPrefix);
    const QString number = withoutLeadingZero(digitsOf(phone.number));
    // Input without digits, or a lone "0", ends here; otherwise a stored text without digits or
    // "+" would equal the empty number further down.
    if (number.isEmpty())
        return false;
    // Example: dial "+49" and number "0151 234" give "49" and "151234". A stored "+49 0151234"
    // becomes "490151234", loses the zero at index 2 and matches as "49151234".
    QString own = digitsOf(ownMobile);
    if (!dial.isEmpty() && own.startsWith(dial + QLatin1Char('0')))
        own.remove(dial.size(), 1);
    if (own == dial + number)
        return true;
    // A number stored without its dial code.
    return !ownMobile.startsWith(QLatin1Char('+')) && withoutLeadingZero(digitsOf(ownMobile)) == number;
}

AccountClosureController::AccountClosureController(QObject *parent)
    : QObject(parent), m_guard(QString::fromLatin1(kClosureRequestKey), checkAccountAfterUnknownClosure)
{
    // busy is read from the guard, so the guard's change signal has to be passed on for bindings
    // to it to update.
    connect(&m_guard, &SubmissionGuard::changed, this, &AccountClosureController::busyChanged);
    // Its own code session: no other flow's countdown, token or follow-up.
    m_session = OtpSessionController::obtain();
    m_userStatus = locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    // The order is the reason index. The last entry, at kOtherReasonIndex, is only a label:
    // resolvedReason sends the typed text in its place.
    m_reasons = {translate(QStringLiteral("deleteAccount_reason_p1")), translate(QStringLiteral("deleteAccount_reason_p2")),
                 translate(QStringLiteral("deleteAccount_reason_p3"))};
    // A refusal judged the earlier input, and the masked text is derived from the field, so an
    // edit of the type, e-mail or mobile makes both stale.
    const auto accountEdited = [this] {
        setAccountRefusal({});
        Q_EMIT maskedAccountChanged();
    };
    connect(&m_account, &AccountField::loginTypeChanged, this, accountEdited);
    connect(&m_account, &AccountField::emailChanged, this, accountEdited);
    connect(&m_account, &AccountField::mobileChanged, this, accountEdited);
}

AccountClosureController::~AccountClosureController()
{
    // The session is held by a QPointer and may already be gone. Otherwise its follow-up action is
    // cleared before the constructor's obtain() is matched by release().
    if (m_session) {
        m_session->setOnVerified({});
        m_session->release();
    }
}

void AccountClosureController::selectClosureReason(int index)
{
    // Only 0 to 2 are taken; an index outside that range or equal to the present one changes
    // nothing and emits nothing.
    if (index < 0 || index > kOtherReasonIndex || index == m_reasonIndex)
        return;
    m_reasonIndex = index;
    Q_EMIT reasonChanged();
}

void AccountClosureController::setOtherReasonText(const QString &text)
{
    // Cut before the comparison: with 50 characters held, a text with a 51st appended is cut to
    // the same 50 and emits no signal. The length counts UTF-16 units.
    const QString kept = text.left(kOtherReasonMaxLength);
    if (kept == m_otherReason)
        return;
    m_otherReason = kept;
    Q_EMIT reasonChanged();
}

void AccountClosureController::setAgreed(bool agreed)
{
    if (m_agreed == agreed)
        return;
    m_agreed = agreed;
    Q_EMIT agreedChanged();
}

bool AccountClosureController::isReasonStepComplete() const
{
    // The first two reasons are complete as soon as they are chosen; the third needs typed text,
    // which is not trimmed, so spaces count.
    return m_reasonIndex != kOtherReasonIndex || !m_otherReason.isEmpty();
}

QString AccountClosureController::resolvedReason() const
{
    return m_reasonIndex == kOtherReasonIndex ? m_otherReason : m_reasons.value(m_reasonIndex);
}

QString AccountClosureController::closureAccount() const
{
    return m_account.account();
}

QString AccountClosureController::maskedClosureAccount() const
{
    const QString account = closureAccount();
    if (account.isEmpty())
        return {};
    return QStringLiteral("*****") + account.mid(5);
}

void AccountClosureController::setAccountRefusal(const QString &text)
{
    if (m_accountRefusal == text)
        return;
    m_accountRefusal = text;
    Q_EMIT accountRefusalChanged();
}

bool AccountClosureController::startClosureCodeStep()
{
    const AccountInput &input = m_account.value();
    if (!input.error().isEmpty() || !m_session)
        return false; // the field shows its own message
    // The dial prefix is what precedes the number in the full mobile: "+49151234" has 9 characters
    // and "151234" has 6, so the first 3, "+49", remain. This relies on mobile ending with
    // mobileNumber.
    const PhoneEntry phone{input.countryCode, input.mobile.left(input.mobile.size() - input.mobileNumber.size()),
                           input.mobileNumber};
    if (!isOwnClosureAccount(input.loginType, input.email, phone, storedText(UserStoreKey::email),
                             storedText(UserStoreKey::mobile))) {
        // A code for another address must not close this account.
        setAccountRefusal(translate(input.loginType == LoginType::email ? QStringLiteral("deleteAccount_inputEmail")
                                                                        : QStringLiteral("deleteAccount_inputMobile")));
        return false;
    }
    // Past the ownership check, the code session is filled completely before the page is pushed,
    // so the page opens on this account and purpose. A refusal above leaves the session untouched.
    setAccountRefusal({});
    m_session->setLoginType(input.loginType);
    m_session->setPurpose(OtpPurpose::deleteAccount);
    m_session->setEmail(input.email);
    m_session->setMobile(input.mobile);
    m_session->setSkipCheck(false);
    AppNavigator::instance()->pushPage(closurePageUrl(QString::fromLatin1(closurepage::Code)), {},
                                       QString::fromLatin1(closurepage::Code));
    return true;
}

void AccountClosureController::attachCodePage()
{
    if (!m_session)
        return;
    // The session keeps this callback and may outlive the controller, hence the guarded pointer.
    // The callback sends no closure itself: it only asks for the confirmation, which then calls
    // submitClosureAfterCode.
    QPointer<AccountClosureController> self(this);
    m_session->setOnVerified([self] {
        if (self)
            Q_EMIT self->closureConfirmRequested();
    });
}

void AccountClosureController::detachCodePage()
{
    // Once the page has gone, a late successful check must not ask for a confirmation that nobody
    // shows.
    if (m_session)
        m_session->setOnVerified({});
}

void AccountClosureController::submitClosureWithReason()
{
    // Starts the coroutine without waiting for it; callers that need the result await
    // closeWithReason instead.
    startAnsweringTaskInBackground(closeWithReason(), QStringLiteral("account closure"));
}

void AccountClosureController::submitClosureAfterCode()
{
    startAnsweringTaskInBackground(closeAfterCode(), QStringLiteral("account closure"));
}

QCoro::Task<bool> AccountClosureController::closeWithReason()
{
    // The opened flow has no code step, and so no token (the server's rule).
    return closeAccount(resolvedReason(), QString(), QString::fromLatin1(closurepage::Complete));
}

QCoro::Task<bool> AccountClosureController::closeAfterCode()
{
    // No reason is sent in this flow, so the body carries null for it. The token is copied now,
    // and is empty when the code session has gone.
    return closeAccount(std::nullopt, m_session ? m_session->otpToken() : QString(),
                        QString::fromLatin1(closurepage::Submitted));
}

QCoro::Task<bool> AccountClosureController::closeAccount(std::optional<QString> reason, QString otpToken,
                                                         QString resultPage)
{
    // Claimed before the first await, so a second press cannot slip in while the request is on its
    // way.
    if (!m_guard.begin())
        co_return false;
    const AccountClosureRequest request{std::nullopt, std::move(reason)};
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, sendClosureRequest(request, otpToken));
    if (!reply) {
        const RequestOutcome outcome = outcomeOfFailure(reply);
        qCInfo(lcUi) << "account closure failed:" << reply.errorText()
                     << (outcome == RequestOutcome::unknown ? "(outcome unknown)" : "");
        // For an unknown outcome, sendClosureRequest has already handed over the account check by
        // this point.
        m_guard.finish(outcome);
        // The request is silent: a refusal shows the server's message here
        // (a sign-out's is the HTTP layer's), an unknown outcome no failure at
        // all, as the page says the account may be closed and is checked.
        const auto *error = reply.errorAs<ApiError>();
        // An error of another kind than ApiError, or one with a blank message, falls back to the
        // general text.
        if (outcome == RequestOutcome::refused && !(error && dynamic_cast<const UnauthorizedError *>(error)))
            showErrorToast(error && !error->msg.trimmed().isEmpty() ? error->msg
                                                                     : translate(QStringLiteral("common_operationFailed")));
        co_return false;
    }
    // An answer that arrived without confirming the closure counts as a refusal, not as unknown:
    // the user stays signed in.
    if (!isConfirmed(*reply)) {
        showErrorToast(translate(QStringLiteral("common_operationFailed")), 3000);
        m_guard.finish(RequestOutcome::refused);
        co_return false;
    }
    qCInfo(lcUi) << "account closed; signing out";
    // Listeners to accountClosed and the sign-out can both delete this session-scoped controller,
    // so from here on members are touched only after checking self.
    QPointer<AccountClosureController> self(this);
    Q_EMIT accountClosed();
    auto *app = locator().find<AppStateController>();
    // The closed account's chats go from the disk once its database has closed.
    if (app)
        deleteChatDatabaseAtSignOut(app->userId());
    // Comes after the chat deletion was requested, which needs the user id and has to be in place
    // before sign-out closes the database.
    if (app)
        app->setIsSignedIn(false); // the sign-in page replaces every page
    // Pushed after the sign-out, which would otherwise replace this page along with the others. It
    // uses only the coroutine's own values, so it works without the controller.
    AppNavigator::instance()->pushPage(closurePageUrl(resultPage), {}, resultPage);
    if (self) {
        m_guard.finish(RequestOutcome::accepted);
        // Must stay the last use of this, since removal can delete it; the next flow then starts
        // with a new controller and no leftover reason or agreement.
        removeClosureController(this);
    }
    co_return true;
}

AccountClosureController *findOrCreateClosureController()
{
    // Looked up first, because creating a controller also obtains a code session and would split
    // the flow's state between two objects.
    auto *c = locator().isRegistered<AccountClosureController>() ? locator().find<AccountClosureController>() : nullptr;
    if (!c)
        c = locator().put(new AccountClosureController, Registration{QString(), false, Scope::Session});
    return c;
}

void removeClosureController(AccountClosureController *only)
{
    if (!locator().isRegistered<AccountClosureController>())
        return;
    // Example: a closure removed controller A and a new flow registered B; a late release of A
    // then leaves B in place.
    if (only && locator().find<AccountClosureController>() != only)
        return;
    locator().remove<AccountClosureController>();
}

int ClosurePages::openPage(const QString &name, const QVariantMap &properties) const
{
    return AppNavigator::instance()->pushPage(closurePageUrl(name), properties, name);
}

void ClosurePages::openPrivacyClause() const
{
    // Stays empty when the configuration, its web part or the clause is missing; the page is
    // pushed all the same, with an empty url.
    QString link;
    if (auto *config = locator().isRegistered<PublicConfigController>() ? locator().find<PublicConfigController>() : nullptr)
        if (config->webConfig())
            link = config->webConfig()->clausePrivacy.value_or(QString());
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("web/InAppWebPage.qml")),
                                       {{QStringLiteral("url"), link}, {QStringLiteral("allowExternal"), true}},
                                       QStringLiteral("InAppWebPage"));
}

} // namespace quorvi
