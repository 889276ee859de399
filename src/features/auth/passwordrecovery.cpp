/*
 * Leads from a forgotten password to a new one, by a one-time code or by a security question. Both
 * ways end in an OtpSessionController with the purpose passwordReset and a token, which
 * ResetPasswordController reads for its request. Pages close while the flow goes on, so
 * resetByCode and verifyAnswer keep their own hold on the session until the reset page has had its
 * chance to take one. Question and answer use the legacy API, whose replies legacyText reduces to
 * a text or nothing.
 */
#include "passwordrecovery.h"

#include "apiprovider.h"
#include "applogger.h"
#include "authapi.h"
#include "authflowhost.h"
#include "credentialvalidators.h"
#include "liveawait.h"
#include "otpsessioncontroller.h"
#include "sessionservices.h"
#include "toastsink.h"
#include "translationtable.h"

namespace quorvi {

namespace {

// A legacy reply's data as text; none unless the reply is a success that
// carries a non-empty text.
std::optional<QString> legacyText(const LegacyApiResponse<QJsonValue> &reply)
{
    // A success whose data is missing, a number or "" gives nullopt just like a refusal, so
    // callers need a single test.
    if (!reply.success || !reply.data || !reply.data->isString() || reply.data->toString().isEmpty())
        return std::nullopt;
    return reply.data->toString();
}

} // namespace

// ---- ForgotPasswordController -------------------------------------------

ForgotPasswordController::ForgotPasswordController(QObject *parent) : QObject(parent) {}

ForgotPasswordController::~ForgotPasswordController()
{
    // Does nothing if the end hook has already run, because onClose leaves m_state null.
    onClose();
}

void ForgotPasswordController::onInit()
{
    // A repeated start keeps the session it has; replacing it would lose track of a hold. obtain()
    // returns the session already held, so no hold() follows.
    if (!m_state)
        m_state = OtpSessionController::obtain();
}

void ForgotPasswordController::onClose()
{
    if (m_state)
        m_state->release();
    // release() only schedules the deletion, or leaves the session to other holders, so m_state
    // would stay set and a second onClose would release it twice.
    m_state.clear();
}

void ForgotPasswordController::startResetByCode(int loginType)
{
    startInBackground(resetByCode(loginTypeOfIndex(loginType)), QStringLiteral("password reset by code"));
}

QCoro::Task<> ForgotPasswordController::resetByCode(LoginType type)
{
    // Validates for the type passed in, not for the toggle stored in m_account, which
    // openSecurityQuestion goes by.
    if (!accountError(int(type)).isEmpty()) {
        Q_EMIT validationFailed();
        co_return;
    }
    QPointer<OtpSessionController> session = m_state;
    if (!session)
        co_return;
    // Only the identifier of the chosen type is written. The other may keep a value from an
    // earlier attempt, which does no harm to sending because account() picks by login type.
    if (type == LoginType::mobile)
        session->setMobile(m_account.mobile());
    else
        session->setEmail(m_account.email());
    session->setLoginType(type);
    session->setPurpose(OtpPurpose::passwordReset);

    // The flow goes on after this page has closed; it holds the session
    // until the reset page has taken it.
    session->hold();
    Q_EMIT closeRequested();
    AuthFlowHost *host = AuthFlowHost::instance();
    auto page = host->showOtpPage(session);
    const bool verified = co_await std::move(page); // unguarded: the flow outlives this page; only the held session is read
    if (!session)
        co_return;
    // When the code page ends without a successful check, no reset page opens and the release
    // below just gives up the flow's hold.
    if (verified) {
        host->backOnce();
        host->showResetPasswordPage(session);
    }
    session->release();
}

void ForgotPasswordController::openSecurityQuestion()
{
    if (!m_account.error().isEmpty()) {
        Q_EMIT validationFailed();
        return;
    }
    if (m_account.loginType() == LoginType::mobile)
        m_questionQuery.mobile = m_account.mobile();
    else
        m_questionQuery.email = m_account.email();
    m_questionQuery.type = m_account.loginType();
    // Copied before closeRequested, since closing the page may destroy this controller and
    // m_questionQuery with it.
    const SecurityQuestionQuery query = m_questionQuery;
    Q_EMIT closeRequested();
    AuthFlowHost::instance()->showSecurityQuestionPage(query);
}

// ---- SecurityQuestionController -----------------------------------------

SecurityQuestionController::SecurityQuestionController(QObject *parent) : QObject(parent) {}

SecurityQuestionController::SecurityQuestionController(SecurityQuestionQuery query, QObject *parent)
    : QObject(parent), m_query(std::move(query))
{
}

void SecurityQuestionController::setQueryType(int type)
{
    // Only 1 selects mobile; any other number, such as 0, 2 or -1, selects e-mail.
    const LoginType kind = type == 1 ? LoginType::mobile : LoginType::email;
    if (m_query.type == kind)
        return;
    m_query.type = kind;
    Q_EMIT queryChanged();
}

void SecurityQuestionController::setQueryEmail(const QString &email)
{
    if (m_query.email == email)
        return;
    m_query.email = email;
    Q_EMIT queryChanged();
}

void SecurityQuestionController::setQueryMobile(const QString &mobile)
{
    if (m_query.mobile == mobile)
        return;
    m_query.mobile = mobile;
    Q_EMIT queryChanged();
}

void SecurityQuestionController::setAnswer(const QString &answer)
{
    if (m_answer == answer)
        return;
    m_answer = answer;
    Q_EMIT answerChanged();
}

void SecurityQuestionController::onInit()
{
    fetchSecurityQuestion();
}

void SecurityQuestionController::fetchSecurityQuestion()
{
    startInBackground(loadQuestion(), QStringLiteral("security question lookup"));
}

QCoro::Task<> SecurityQuestionController::loadQuestion()
{
    // Numbers the lookups. If a click starts lookup 2 while 1 is still running, the reply to 1
    // finds m_questionGen at 2 and cannot overwrite the newer question, whichever reply arrives
    // first.
    const quint64 gen = ++m_questionGen;
    const LegacyApiProvider &api = legacyApiProvider();
    auto task = m_query.type == LoginType::mobile ? getPasswordQuestionByPhoneNumber(api, m_query.mobile)
                                                  : getPasswordQuestionByEmail(api, m_query.email);
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(task));
    reply.rethrow();
    // An answer to a lookup that a newer one replaced is dropped.
    if (gen != m_questionGen)
        co_return;
    const std::optional<QString> question = legacyText(*reply);
    // A refusal goes only to the log, and the question shown before stays.
    if (!question) {
        qCInfo(lcAuth) << "security question lookup refused:" << reply->code;
        co_return;
    }
    if (m_question == *question)
        co_return;
    m_question = *question;
    Q_EMIT questionChanged();
}

QString SecurityQuestionController::answerError() const
{
    return CredentialValidators::instance()->validateRequired(m_answer);
}

void SecurityQuestionController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void SecurityQuestionController::verify()
{
    // The answer is passed by value, so the coroutine owns the text it checks and later typing
    // cannot change it.
    startInBackground(verifyAnswer(m_answer), QStringLiteral("security answer check"));
}

QCoro::Task<> SecurityQuestionController::verifyAnswer(QString answer)
{
    // Tests the parameter rather than calling answerError(), which would read the field's current
    // text.
    if (!CredentialValidators::instance()->validateRequired(answer).isEmpty()) {
        Q_EMIT validationFailed();
        co_return;
    }
    if (m_busy)
        co_return;
    setBusy(true);
    // A snapshot, because the query properties can be written while the request runs. The session
    // made below must name the account whose answer was checked.
    const SecurityQuestionQuery query = m_query;
    QUORVI_AWAIT_ALIVE(const auto reply, verifySecurityAnswer(legacyApiProvider(), SecurityAnswerRequest{query.account(),
                                                                  accountTypeCode(query.type), answer}));
    // Stays empty on the paths that show an error, so one test further down decides whether the
    // reset page opens.
    std::optional<QString> token;
    // The legacy client shows no toasts of its own.
    if (reply) {
        token = legacyText(*reply);
        // The server's own message comes first; the general text appears only when that message is
        // empty.
        if (!token)
            showErrorToast(reply->message.isEmpty() ? translate(QStringLiteral("common_operationFailed")) : reply->message);
    } else if (const ApiError *e = reply.errorAs<ApiError>()) {
        showErrorToast(e->code == -2 && e->kind == FailureKind::none ? translate(QStringLiteral("api_unknownResponse"))
                                                                      : e->msg);
    } else {
        reply.rethrow();
    }
    setBusy(false);
    if (!token)
        co_return;

    // Unlike one from obtain(), this session starts with no holds, so the hold() below is needed
    // to carry it through the change of pages. Its token is already granted, so no code is sent or
    // checked for it.
    auto *session = new OtpSessionController;
    session->setPurpose(OtpPurpose::passwordReset);
    session->setLoginType(query.type);
    if (query.type == LoginType::mobile)
        session->setMobile(query.mobile);
    else
        session->setEmail(query.email);
    session->setOtpToken(*token);
    session->hold();
    Q_EMIT closeRequested();
    AuthFlowHost::instance()->showResetPasswordPage(session);
    // The reset page holds it now; without one it goes.
    session->release();
}

// ---- ResetPasswordController --------------------------------------------

ResetPasswordController::ResetPasswordController(QObject *parent) : QObject(parent) {}

ResetPasswordController::ResetPasswordController(OtpSessionController *session, QObject *parent)
    : QObject(parent)
{
    // Goes through setSession so that the hold released by the destructor has really been taken.
    setSession(session);
}

void ResetPasswordController::setSession(OtpSessionController *session)
{
    if (m_session == session)
        return;
    if (m_session)
        m_session->release();
    m_session = session;
    if (m_session)
        m_session->hold();
    Q_EMIT sessionChanged();
}

ResetPasswordController::~ResetPasswordController()
{
    if (m_session)
        m_session->release();
}

void ResetPasswordController::toggleShowPassword()
{
    m_showPassword = !m_showPassword;
    Q_EMIT showPasswordChanged();
}

void ResetPasswordController::setNewPassword(const QString &password)
{
    if (m_newPassword == password)
        return;
    m_newPassword = password;
    // The signal is shared with the confirmation field, because confirmationError compares both
    // texts: editing the new password can make an unchanged confirmation wrong.
    Q_EMIT passwordChanged();
}

void ResetPasswordController::setConfirmPassword(const QString &password)
{
    if (m_confirmPassword == password)
        return;
    m_confirmPassword = password;
    Q_EMIT passwordChanged();
}

QString ResetPasswordController::newPasswordError() const
{
    return CredentialValidators::instance()->validatePassword(m_newPassword);
}

QString ResetPasswordController::confirmationError() const
{
    return CredentialValidators::instance()->validatePasswordsEqual(m_confirmPassword, m_newPassword);
}

void ResetPasswordController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void ResetPasswordController::submit()
{
    // The fields are validated only here. A direct call of submitPasswordReset skips these tests
    // and is stopped only by m_busy.
    if (!newPasswordError().isEmpty() || !confirmationError().isEmpty()) {
        Q_EMIT validationFailed();
        return;
    }
    startInBackground(submitPasswordReset(), QStringLiteral("password reset"));
}

QCoro::Task<> ResetPasswordController::submitPasswordReset()
{
    if (m_busy)
        co_return;
    setBusy(true);
    // Without a session the token is empty and the request is still made.
    const QString token = m_session ? m_session->otpToken() : QString();
    QUORVI_AWAIT_ALIVE(const auto reset, resetPassword(apiProvider(), ResetPasswordRequest{m_newPassword, m_confirmPassword}, token));
    // Turns the stored failure back into an exception, so one handler can show it, free the button
    // and pass it on. If m_busy stayed true, every later attempt would return at the top.
    try {
        reset.rethrow();
    } catch (const std::exception &e) {
        showUnreadableReplyToast(e);
        setBusy(false);
        throw;
    }
    // The controller is still used after this signal, so a receiver that deletes it has to do so
    // later, as deleteLater does.
    Q_EMIT closeRequested();
    AuthFlowHost::instance()->showSuccess(translate(QStringLiteral("Success")));
    setBusy(false);
}

} // namespace quorvi
