#pragma once

#include "enums.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class UserStatusController;
struct StageResult;

// The review status of a step: the stage's status number (4, unsubmitted,
// when the stage or its status is missing), and unsubmitted for a number
// that is no member's code.
StageStatusEnum stageReviewStatus(const std::optional<StageResult> &stage);

// How the overview shows a review status: the label's translation key and
// the colour role ("primary", "approved", "failed", "text").
QString reviewStatusLabelKey(StageStatusEnum status);
QString reviewStatusColorRole(StageStatusEnum status);

// What a step card shows. Texts are translation keys; the note is either
// noteKey alone or "kyc_reason" + noteSeparator + (the translated
// noteReasonKey, or noteRemark).
struct KycStepView {
    QString icon; // "", "spinner", "check", "close"
    QString statusTextKey;
    QString noteKey;
    QString noteReasonKey;
    QString noteRemark;
    QString noteSeparator;
    QString buttonLabelKey;
    bool buttonEnabled = true;
    bool showChecklist = false;
    QStringList checklistKeys;

    bool hasNote() const { return !noteKey.isEmpty() || !noteSeparator.isEmpty(); }
    // The note in the current language ("" without one).
    QString noteText() const;
    QVariantMap toVariantMap() const;
};

// Step 1, the identity verification, by the KYC stage's review status.
KycStepView kycStepView(StageStatusEnum status);
// Step 2, the account review, by the account stage's review status; its
// button works only once step 1 has passed.
KycStepView accountStepView(StageStatusEnum status, const QString &remark, bool kycStepPassed);

// The controller of "/kyc": where the user stands in the two-step account
// opening, read from the UserStatusController (found when it is made) and
// redrawn whenever a refresh or a push changes it. Its start hook refreshes
// the user status with force; each step's action opens the step's web form
// and refreshes with force when the form closes.
class KycPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the /kyc route")
    Q_PROPERTY(int kycReviewStatus READ kycReviewStatusCode NOTIFY statusChanged)
    Q_PROPERTY(int accountReviewStatus READ accountReviewStatusCode NOTIFY statusChanged)
    Q_PROPERTY(QVariantMap kycStep READ kycStepMap NOTIFY statusChanged)
    Q_PROPERTY(QVariantMap accountStep READ accountStepMap NOTIFY statusChanged)
    // [{titleKey, labelKey, colorRole}] for the two steps.
    Q_PROPERTY(QVariantList overviewRows READ overviewRows NOTIFY statusChanged)
    Q_PROPERTY(bool showUnverifiedBadge READ showUnverifiedBadge NOTIFY statusChanged)
    Q_PROPERTY(bool kycStepPassed READ kycStepPassed NOTIFY statusChanged)
    Q_PROPERTY(QString nickName READ nickName CONSTANT)
    Q_PROPERTY(QString avatar READ avatar CONSTANT)

public:
    static constexpr const char *kRoute = "/kyc";

    explicit KycPageController(QObject *parent = nullptr);

    void onInit();

    StageStatusEnum kycReviewStatus() const;
    StageStatusEnum accountReviewStatus() const;
    KycStepView kycStep() const { return kycStepView(kycReviewStatus()); }
    KycStepView accountStep() const;
    bool kycStepPassed() const;
    bool showUnverifiedBadge() const;
    // The stored nickname, or "User" when it is empty.
    QString nickName() const;
    QString avatar() const;

    // Step 1: the KYC form, then a forced refresh.
    QCoro::Task<> runKycStep();
    // Step 2: the account form ("openAccount" while unsubmitted, else
    // "editOpenAccount"), then a forced refresh; before step 1 has passed
    // only a notice.
    QCoro::Task<> runAccountStep();

    Q_INVOKABLE void startKycStep();
    Q_INVOKABLE void startAccountStep();

Q_SIGNALS:
    void statusChanged();

private:
    int kycReviewStatusCode() const { return enumCode(kycReviewStatus()); }
    int accountReviewStatusCode() const { return enumCode(accountReviewStatus()); }
    QVariantMap kycStepMap() const { return kycStep().toVariantMap(); }
    QVariantMap accountStepMap() const { return accountStep().toVariantMap(); }
    QVariantList overviewRows() const;

    QPointer<UserStatusController> m_status;
};

// Opens "/kyc" unless it is the current route.
void openKycPage();

} // namespace quorvi
