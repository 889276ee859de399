/*
 * Runs the form with which a user applies to become a pilot: it keeps the inputs, checks them,
 * sends the application and follows its status. Text setters store what the fields hold,
 * validatePilotApplication judges it at submit time, and submitPilotApplicationTask builds the
 * body from the checked values. The application status itself lives in UserStatusController; this
 * class reads it, passes on its change signal and asks it to refresh after a submit or a recheck.
 */
#include "pilotapplicationcontroller.h"

#include "applogger.h"
#include "copytradeapi.h"
#include "liveawait.h"
#include "pilotapi.h"
#include "pilotlinks.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "userstore.h"

#include <QJSEngine>
#include <QRegularExpression>

namespace quorvi {

// The form decides only which id key is present, and its value is null in both cases. The rate
// goes out as text, so it does not pass through a binary double.
QJsonObject PilotApplication::toJson(bool reapply) const
{
    return QJsonObject{{reapply ? QStringLiteral("pilotId") : QStringLiteral("userId"), QJsonValue::Null},
                       {QStringLiteral("sharingRate"), sharingRate.toString()},
                       {QStringLiteral("description"), description},
                       {QStringLiteral("nickname"), nickname}};
}

// Reads the typed percentage, or gives none when it is blank, not a number or outside 0.1 to 10,
// both ends included. "5." becomes "5.0" and passes; "0.05" and "10.01" do not.
std::optional<Decimal> profitShareRate(const QString &input)
{
    QString text = input.trimmed();
    if (text.isEmpty() || text == QLatin1String("."))
        return std::nullopt;
    // "10." and ".5" are 10 and 0.5.
    if (text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('0');
    if (text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('0'));
    const std::optional<Decimal> rate = Decimal::tryParse(QStringView(text));
    // Parsed from text because 0.1 has no exact binary form, and an input of exactly 0.1 has to
    // pass the comparison.
    static const Decimal kLow = Decimal::parse(std::string_view("0.1"));
    static const Decimal kHigh(10);
    if (!rate || *rate < kLow || *rate > kHigh)
        return std::nullopt;
    return rate;
}

// Judges the shape while the user types, not the range. Unfinished texts such as "", "." and "10."
// must match or they could not be typed; "250" matches as well and is caught by profitShareRate,
// while "1.234" has too many decimals.
bool isProfitShareText(const QString &text)
{
    static const QRegularExpression kPattern(QStringLiteral("^[0-9]*\\.?[0-9]{0,2}$"));
    return kPattern.match(text).hasMatch();
}

PilotApplicationController::PilotApplicationController(QObject *parent)
    : QObject(parent), m_api(&apiProvider()), m_status(locator().find<UserStatusController>())
{
}

PilotApplicationController::~PilotApplicationController() = default;

void PilotApplicationController::onInit()
{
    m_profitShareInput = QStringLiteral("10");
    if (auto *users = locator().find<UserStore>())
        m_nickname = users->readUserValue<QString>(UserStoreKey::nickName).value_or(QString());
    // Each call adds another connection, so running onInit twice would emit statusChanged twice
    // per change.
    if (m_status)
        connect(m_status, &UserStatusController::stagesChanged, this, &PilotApplicationController::statusChanged);
}

void PilotApplicationController::setIntroInput(const QString &text)
{
    if (text == m_introInput)
        return;
    m_introInput = text;
    Q_EMIT inputsChanged();
}

void PilotApplicationController::setProfitShareInput(const QString &text)
{
    // A text of the wrong shape empties the input; the earlier text is not restored. With "5.12"
    // in the field, typing "5.123" leaves "".
    const QString kept = isProfitShareText(text) ? text : QString();
    if (kept == m_profitShareInput) {
        Q_EMIT inputsChanged(); // the field shows the kept text again
        return;
    }
    m_profitShareInput = kept;
    // Runs after the new text is stored, because the check reads the member.
    checkProfitShareInput();
    Q_EMIT inputsChanged();
}

void PilotApplicationController::setNicknameInput(const QString &text)
{
    if (text == m_nicknameInput)
        return;
    m_nicknameInput = text;
    Q_EMIT inputsChanged();
}

void PilotApplicationController::checkProfitShareInput()
{
    // An empty field is not marked while typing. validatePilotApplication marks it when the user
    // submits.
    const bool invalid = !m_profitShareInput.trimmed().isEmpty() && !profitShareRate(m_profitShareInput);
    if (invalid != m_profitShareInvalid) {
        m_profitShareInvalid = invalid;
        Q_EMIT inputsChanged();
    }
}

QString PilotApplicationController::avatarUrl() const
{
    auto *users = locator().find<UserStore>();
    // Read from the store on each call, so no copy is kept here; without a store the picture
    // helper gets an empty string.
    return pilotPictureUrl(users ? users->readUserValue<QString>(UserStoreKey::avatar).value_or(QString()).trimmed() : QString());
}

bool PilotApplicationController::inReview() const
{
    return m_status && m_status->pilotStageResult() && m_status->pilotStageResult()->status == 0;
}

bool PilotApplicationController::reviewFailed() const
{
    return m_status && m_status->pilotStageResult() && m_status->pilotStageResult()->status == 3;
}

QString PilotApplicationController::failRemark() const
{
    // A true reviewFailed also proves that m_status and its stage result exist, which the next
    // line dereferences.
    if (!reviewFailed())
        return {};
    return m_status->pilotStageResult()->remark.value_or(QString()).trimmed();
}

// Stops at the first problem, so the user sees one message at a time: introduction, then profit
// share, then terms.
bool PilotApplicationController::validatePilotApplication()
{
    const auto fail = [](const char *key) {
        showPilotMessage(translate(QString::fromLatin1(key)));
        return false;
    };
    if (m_introInput.trimmed().isEmpty())
        return fail("pilotRanking_pleaseEnterSelfIntro");
    if (!profitShareRate(m_profitShareInput)) {
        // Covers the empty field, which checkProfitShareInput leaves unmarked.
        if (!m_profitShareInvalid) {
            m_profitShareInvalid = true;
            Q_EMIT inputsChanged();
        }
        return fail("pilotRanking_invalidProfitShare");
    }
    if (!m_termsAgreed)
        return fail("pilotRanking_pleaseAgreeTerms");
    return true;
}

void PilotApplicationController::setSubmitting(bool on)
{
    if (on == m_isSubmitting)
        return;
    m_isSubmitting = on;
    Q_EMIT isSubmittingChanged();
}

void PilotApplicationController::submitPilotApplication()
{
    startInBackground(submitPilotApplicationTask(), QStringLiteral("pilot application"));
}

QCoro::Task<> PilotApplicationController::submitPilotApplicationTask()
{
    // The flag is tested here and set before the first await, so a second tap during the request
    // ends at this line.
    if (m_isSubmitting || !validatePilotApplication())
        co_return;
    setSubmitting(true);
    // The rate can be dereferenced because validation has just parsed the same text and nothing
    // suspends in between. The body is a copy, so edits made during the request do not reach it.
    PilotApplication body{*profitShareRate(m_profitShareInput), m_introInput.trimmed(), m_nickname};
    const bool reapply = isPilotReapply();
    auto call = reapply ? postPilotReapplication(*m_api, body) : postPilotApplication(*m_api, body);
    // From here on the controller may have been destroyed during the wait, and the rest runs only
    // if it still exists.
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    // Taken only when the server says yes: data false is a refusal.
    const bool accepted = reply && isFollowAccepted(*reply);
    if (!reply) // the response interceptor has shown the failure
        qCWarning(lcPilot) << "pilot application failed:" << reply.errorText();
    else if (!accepted)
        showPilotMessage(reply->msg.isEmpty() ? translate(QStringLiteral("common_operationFailed")) : reply->msg);
    if (accepted) {
        // The server took the application: its dialog shows whatever the refresh does.
        if (m_status) {
            // Submitting stays on during this refresh too, so the form cannot be sent again before
            // the new status is in.
            QUORVI_AWAIT_ALIVE(const auto refreshed, m_status->refreshPilotApplyStatus(true));
            if (!refreshed)
                qCWarning(lcPilot) << "pilot application status after applying failed:" << refreshed.errorText();
        }
        m_successDialogVisible = true;
        Q_EMIT successDialogVisibleChanged();
    }
    setSubmitting(false);
}

void PilotApplicationController::closeSuccessDialog()
{
    if (!m_successDialogVisible)
        return;
    m_successDialogVisible = false;
    Q_EMIT successDialogVisibleChanged();
}

void PilotApplicationController::toggleTermsAgreed()
{
    m_termsAgreed = !m_termsAgreed;
    Q_EMIT termsAgreedChanged();
}

void PilotApplicationController::startNicknameEdit()
{
    // Edits a copy, so m_nickname keeps its value until finishNicknameEdit takes the new one.
    m_nicknameInput = m_nickname;
    m_isEditingNickname = true;
    Q_EMIT inputsChanged();
    Q_EMIT nicknameChanged();
}

void PilotApplicationController::finishNicknameEdit()
{
    const QString text = m_nicknameInput.trimmed();
    // A blank name leaves the editor open and the old name in place.
    if (text.isEmpty()) {
        showPilotMessage(translate(QStringLiteral("pilotRanking_pleaseEnterUserName")));
        return;
    }
    // Changes only this controller's name, which the next application carries; nothing is sent or
    // written to the user store here.
    m_nickname = text;
    m_isEditingNickname = false;
    Q_EMIT nicknameChanged();
    showPilotMessage(translate(QStringLiteral("common_saveSuccess")));
}

void PilotApplicationController::recheckPilotApplyStatus()
{
    startInBackground(recheckPilotApplyStatusTask(), QStringLiteral("pilot application status"));
}

QCoro::Task<> PilotApplicationController::recheckPilotApplyStatusTask()
{
    // A local guarded pointer, since the status controller can be destroyed during the await below
    // and must then read as null.
    QPointer<UserStatusController> status = m_status;
    if (m_leftForSettings || !status)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto refreshed, status->refreshPilotApplyStatus(true));
    if (!refreshed) // the view stays as it is
        qCWarning(lcPilot) << "pilot application status failed:" << refreshed.errorText();
    // Checked again after the wait: of two overlapping rechecks, the first to see the opened
    // status sets the flag and the other stops here, so openedPilot is not emitted twice. A failed
    // refresh does not return early; the status held so far is judged.
    if (!status || m_leftForSettings)
        co_return;
    if (status->openPilotStatus() == OpenPilotStatusEnum::opened) {
        m_leftForSettings = true;
        Q_EMIT openedPilot();
    }
}

void PilotApplicationController::openUserGuide()
{
    openPilotUserGuide();
}

void PilotApplicationController::openPilotAgreement()
{
    // Without the namespace this would call the member itself and recurse without end.
    quorvi::openPilotAgreement();
}

PilotApplicationController *findPilotApplicationController()
{
    PilotApplicationController *c = locator().find<PilotApplicationController>();
    // Created on first use and registered for the session, so later callers share the same inputs
    // and status flags.
    if (!c)
        c = locator().put(new PilotApplicationController, Registration{QString(), false, Scope::Session});
    QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

// With a pointer given, removes the controller only if that very instance is registered, so the
// holder of an old one cannot remove its successor. Null removes whichever is registered.
void removePilotApplicationController(const PilotApplicationController *only)
{
    if (only && (!locator().isCreated<PilotApplicationController>() || locator().find<PilotApplicationController>() != only))
        return;
    locator().remove<PilotApplicationController>(QString(), true);
}

} // namespace quorvi
