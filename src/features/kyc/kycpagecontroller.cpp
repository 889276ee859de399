/*
 * Turns the server's review results for the two steps, identity check and account form, into what
 * the KYC page shows. A raw stage code becomes a StageStatusEnum, and the free step functions map
 * that to a KycStepView of translation keys and flags. The controller holds no copy of the
 * statuses: its getters read the user status service on each call, and statusChanged tells the
 * page to read again. The step actions open a web form and then force a refresh, which brings the
 * new result back by the same path.
 */
#include "kycpagecontroller.h"

#include "accountgate.h"
#include "applogger.h"
#include "appnavigator.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "toastcenter.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "userstore.h"

namespace quorvi {

namespace {

const QString kKycRoute = QString::fromLatin1(KycPageController::kRoute);

// The look every step shares for pending, approved and failed reviews.
KycStepView commonView(StageStatusEnum status)
{
    KycStepView v;
    // Each case sets only what differs from an empty view. Approved has neither note nor button,
    // and the failed cases get their reason from the step functions, since it differs between the
    // steps.
    switch (status) {
    case StageStatusEnum::pending:
        v.icon = QStringLiteral("spinner");
        v.statusTextKey = QStringLiteral("kyc_verifying");
        v.noteKey = QStringLiteral("kyc_verificationTime");
        break;
    case StageStatusEnum::approved:
        v.icon = QStringLiteral("check");
        v.statusTextKey = QStringLiteral("kyc_verificationComplete");
        break;
    case StageStatusEnum::rejected:
    case StageStatusEnum::returned:
        v.icon = QStringLiteral("close");
        v.statusTextKey = QStringLiteral("kyc_verificationFailed");
        v.buttonLabelKey = QStringLiteral("kyc_reverify");
        break;
    case StageStatusEnum::unsubmitted:
        v.showChecklist = true;
        break;
    }
    return v;
}

QString storedText(UserStoreKey key)
{
    // A missing store, a missing value and an empty value all give an empty string, so callers
    // can't tell them apart.
    auto *users = locator().find<UserStore>();
    return users ? users->readUserValue<QString>(key).value_or(QString()) : QString();
}

// The form, then a forced refresh of the status: also when the page went
// away while the form was open (then through the locator's status service).
QCoro::Task<> openFormAndRefresh(QString url, QPointer<UserStatusController> status)
{
    // The url and the pointer are parameters by value because a coroutine keeps those in its own
    // frame; references could dangle once it is suspended here.
    co_await openPlatformWebPage(url);
    if (!status && locator().isRegistered<UserStatusController>())
        status = locator().find<UserStatusController>();
    if (status)
        co_await status->refreshUserStatus(true);
}

} // namespace

StageStatusEnum stageReviewStatus(const std::optional<StageResult> &stage)
{
    // Falls back twice: a missing stage or status counts as unsubmitted, and so does a code the
    // enum doesn't know. An unknown code therefore shows the checklist and the start button rather
    // than an empty step.
    const int code = stage && stage->status ? *stage->status : enumCode(StageStatusEnum::unsubmitted);
    return enumFromCode<StageStatusEnum>(code).value_or(StageStatusEnum::unsubmitted);
}

QString reviewStatusLabelKey(StageStatusEnum status)
{
    // There is no default, so a compiler that checks enum switches can point out a new member; a
    // value without a case ends at the unverified label.
    switch (status) {
    case StageStatusEnum::pending:
        return QStringLiteral("kyc_verifying");
    case StageStatusEnum::approved:
        return QStringLiteral("kyc_verificationComplete");
    case StageStatusEnum::rejected:
    case StageStatusEnum::returned:
        return QStringLiteral("kyc_verificationFailed");
    case StageStatusEnum::unsubmitted:
        break;
    }
    return QStringLiteral("kyc_unverified");
}

QString reviewStatusColorRole(StageStatusEnum status)
{
    // Gives the name of a colour role, not a colour. A returned review looks the same as a
    // rejected one, as it does in the label and in the step view.
    switch (status) {
    case StageStatusEnum::pending:
        return QStringLiteral("primary");
    case StageStatusEnum::approved:
        return QStringLiteral("approved");
    case StageStatusEnum::rejected:
    case StageStatusEnum::returned:
        return QStringLiteral("failed");
    case StageStatusEnum::unsubmitted:
        break;
    }
    return QStringLiteral("text");
}

QString KycStepView::noteText() const
{
    // A fixed note wins over a reason. The separator doubles as the sign that there is a reason:
    // when it is empty, a remark would be ignored. With " : " and the remark "Address missing",
    // the result is the translated kyc_reason followed by " : Address missing".
    if (!noteKey.isEmpty())
        return translate(noteKey);
    if (noteSeparator.isEmpty())
        return {};
    return translate(QStringLiteral("kyc_reason")) + noteSeparator
        + (noteReasonKey.isEmpty() ? noteRemark : translate(noteReasonKey));
}

QVariantMap KycStepView::toVariantMap() const
{
    // The keys go out untranslated, while noteRemark is text to be shown as it is. QML finds the
    // fields by these names, so renaming one here breaks its readers without a compile error.
    return {{QStringLiteral("icon"), icon},
            {QStringLiteral("statusTextKey"), statusTextKey},
            {QStringLiteral("noteKey"), noteKey},
            {QStringLiteral("noteReasonKey"), noteReasonKey},
            {QStringLiteral("noteRemark"), noteRemark},
            {QStringLiteral("noteSeparator"), noteSeparator},
            {QStringLiteral("hasNote"), hasNote()},
            {QStringLiteral("buttonLabelKey"), buttonLabelKey},
            {QStringLiteral("buttonEnabled"), buttonEnabled},
            {QStringLiteral("showChecklist"), showChecklist},
            {QStringLiteral("checklistKeys"), checklistKeys}};
}

KycStepView kycStepView(StageStatusEnum status)
{
    KycStepView v = commonView(status);
    // The failed states already have their button label from commonView; pending and approved keep
    // none.
    if (status == StageStatusEnum::unsubmitted)
        v.buttonLabelKey = QStringLiteral("kyc_verifyNow");
    if (status == StageStatusEnum::rejected || status == StageStatusEnum::returned) {
        // The same reason whatever remark the server sent.
        v.noteSeparator = QStringLiteral(": ");
        v.noteReasonKey = QStringLiteral("kyc_idFaceMismatch");
    }
    // Filled in for every status; showChecklist, which is true only for unsubmitted, says whether
    // the list is to be shown.
    v.checklistKeys = {QStringLiteral("kyc_personalInfo"), QStringLiteral("kyc_governmentId"),
                       QStringLiteral("kyc_facialRecognition")};
    return v;
}

KycStepView accountStepView(StageStatusEnum status, const QString &remark, bool kycStepPassed)
{
    KycStepView v = commonView(status);
    if (status == StageStatusEnum::unsubmitted)
        v.buttonLabelKey = QStringLiteral("kyc_fillForm");
    // With an empty remark the separator stays empty too, so a failed step shows no note instead
    // of a reason with nothing after it.
    if ((status == StageStatusEnum::rejected || status == StageStatusEnum::returned) && !remark.isEmpty()) {
        v.noteSeparator = QStringLiteral(" : ");
        v.noteRemark = remark;
    }
    // Step 1 only enables the button here; the status text, note and checklist are the same
    // whether it is passed or not.
    v.buttonEnabled = kycStepPassed;
    v.checklistKeys = {QStringLiteral("kyc_countryAddress"),  QStringLiteral("kyc_occupationIncome"),
                       QStringLiteral("kyc_financialStatus"), QStringLiteral("kyc_taxInfo"),
                       QStringLiteral("kyc_tradingExperience"), QStringLiteral("kyc_riskAssessment"),
                       QStringLiteral("kyc_dataSecurity")};
    return v;
}

KycPageController::KycPageController(QObject *parent) : QObject(parent)
{
    // Looked up once, at construction. Without a registered service m_status stays null, and the
    // getters then report both steps as unsubmitted.
    if (locator().isRegistered<UserStatusController>())
        m_status = locator().find<UserStatusController>();
}

void KycPageController::onInit()
{
    if (!m_status) {
        qCWarning(lcUi) << "KYC page: no user status to show";
        return;
    }
    // Connected before the refresh starts, so that no change it brings is missed.
    for (auto signal : {&UserStatusController::stagesChanged, &UserStatusController::kycStatusChanged,
                        &UserStatusController::openStatusChanged, &UserStatusController::userStatusChanged})
        connect(m_status, signal, this, &KycPageController::statusChanged);
    startInBackground(m_status->refreshUserStatus(true), QStringLiteral("KYC page status refresh"));
}

StageStatusEnum KycPageController::kycReviewStatus() const
{
    return m_status ? stageReviewStatus(m_status->kycStageResult()) : StageStatusEnum::unsubmitted;
}

StageStatusEnum KycPageController::accountReviewStatus() const
{
    return m_status ? stageReviewStatus(m_status->accountStageResult()) : StageStatusEnum::unsubmitted;
}

KycStepView KycPageController::accountStep() const
{
    QString remark;
    // The remark is read whatever the status is; accountStepView uses it only for a failed review.
    if (m_status && m_status->accountStageResult())
        remark = m_status->accountStageResult()->remark.value_or(QString());
    return accountStepView(accountReviewStatus(), remark, kycStepPassed());
}

bool KycPageController::kycStepPassed() const
{
    return m_status && m_status->isKycStepPassed();
}

bool KycPageController::showUnverifiedBadge() const
{
    // The badge goes away only when both steps are through: with identity passed and the account
    // not yet opened it still shows.
    return !(m_status && m_status->isKycStepPassed() && m_status->isAccountOpenedOrPassed());
}

QString KycPageController::nickName() const
{
    const QString name = storedText(UserStoreKey::nickName);
    return name.isEmpty() ? QStringLiteral("User") : name;
}

QString KycPageController::avatar() const
{
    return storedText(UserStoreKey::avatar);
}

QVariantList KycPageController::overviewRows() const
{
    QVariantList rows;
    // The order here is the order of the rows. An approved identity check with a pending account
    // form gives the colour roles "approved" and "primary".
    for (const auto &[title, status] : {std::pair{QStringLiteral("kyc_step1Title"), kycReviewStatus()},
                                        std::pair{QStringLiteral("kyc_step2Title"), accountReviewStatus()}})
        rows << QVariantMap{{QStringLiteral("titleKey"), title},
                            {QStringLiteral("labelKey"), reviewStatusLabelKey(status)},
                            {QStringLiteral("colorRole"), reviewStatusColorRole(status)}};
    return rows;
}

QCoro::Task<> KycPageController::runKycStep()
{
    // The link in a local of its own: GCC 12 mishandles temporaries in a co_await expression.
    QString url = kycPageUrl();
    // The form and refresh run in a free coroutine that doesn't use this controller, so they can
    // finish after the page is gone. A failure is passed on to this task's caller by rethrow.
    QUORVI_AWAIT_ALIVE(const auto done, openFormAndRefresh(std::move(url), m_status));
    done.rethrow();
}

QCoro::Task<> KycPageController::runAccountStep()
{
    // Checked here as well as through buttonEnabled, so a call made before step 1 is passed shows
    // the hint and opens no form.
    if (!kycStepPassed()) {
        showToast(translate(QStringLiteral("common_tip")) + QStringLiteral("\n")
                  + translate(QStringLiteral("kyc_pleaseCompleteStep1")));
        co_return;
    }
    // Read before the form opens, as the refresh afterwards can change it. Only an unsubmitted
    // form gets the opening page; pending, approved, rejected and returned ones go to the edit
    // page.
    const bool firstTime = accountReviewStatus() == StageStatusEnum::unsubmitted;
    QString url = firstTime ? openAccountUrl() : editOpenAccountUrl();
    QUORVI_AWAIT_ALIVE(const auto done, openFormAndRefresh(std::move(url), m_status));
    done.rethrow();
}

void KycPageController::startKycStep()
{
    // Started without being awaited: the caller gets no result, and a failure ends up with
    // startInBackground.
    startInBackground(runKycStep(), QStringLiteral("KYC form"));
}

void KycPageController::startAccountStep()
{
    startInBackground(runAccountStep(), QStringLiteral("account form"));
}

void openKycPage()
{
    AppNavigator *nav = AppNavigator::instance();
    // Keeps a repeated call from stacking a second KYC page on the first. Only the current route
    // is compared, so a KYC page further down the stack doesn't stop the push.
    if (nav->currentRoute() == kKycRoute)
        return;
    nav->push(kKycRoute);
}

} // namespace quorvi
