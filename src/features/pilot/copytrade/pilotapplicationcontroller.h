#pragma once

#include "decimal.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ApiProvider;
class UserStatusController;

// The body of apply-pilot ({userId, sharingRate, description, nickname})
// and of reapply-pilot ({pilotId, ...}); the id is always null, the rate
// its decimal text.
struct PilotApplication {
    Decimal sharingRate;
    QString description;
    QString nickname;
    QJsonObject toJson(bool reapply) const;
};

// A profit share as the application and the pilot settings take it: the
// text as a number from 0.1 to 10 (both valid); none for anything else
// (empty, a lone point, out of range).
std::optional<Decimal> profitShareRate(const QString &text);
// What a profit share field may hold: digits, at most one point, at most
// two digits after it ("" too).
bool isProfitShareText(const QString &text);

// The pilot application ("/pilot/apply"): the form (self introduction,
// profit share, nickname, terms), its checks, the submission as a first
// application or a re-application, the success dialog, and the view the
// page shows from the user's application status (UserStatusController):
// the review steps while an application is pending (status 0), otherwise
// the form, with the failure banner and its remark after a return (3).
//
// A submission counts only when the server says yes (data false is a
// refusal, its msg shown); once it has, the success dialog shows whatever
// the status refresh that follows does. One submission at a time.
class PilotApplicationController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the pilot application page")
    Q_PROPERTY(QString introInput READ introInput WRITE setIntroInput NOTIFY inputsChanged)
    Q_PROPERTY(QString profitShareInput READ profitShareInput WRITE setProfitShareInput NOTIFY inputsChanged)
    Q_PROPERTY(QString nicknameInput READ nicknameInput WRITE setNicknameInput NOTIFY inputsChanged)
    Q_PROPERTY(bool profitShareInvalid READ profitShareInvalid NOTIFY inputsChanged)
    Q_PROPERTY(bool termsAgreed READ termsAgreed NOTIFY termsAgreedChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool isEditingNickname READ isEditingNickname NOTIFY nicknameChanged)
    Q_PROPERTY(QString nickname READ nickname NOTIFY nicknameChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl CONSTANT)
    Q_PROPERTY(bool successDialogVisible READ successDialogVisible NOTIFY successDialogVisibleChanged)
    // The view: the review steps, or the form with or without the failure banner.
    Q_PROPERTY(bool inReview READ inReview NOTIFY statusChanged)
    Q_PROPERTY(bool reviewFailed READ reviewFailed NOTIFY statusChanged)
    Q_PROPERTY(QString failRemark READ failRemark NOTIFY statusChanged)

public:
    explicit PilotApplicationController(QObject *parent = nullptr);
    ~PilotApplicationController() override;

    void onInit();

    QString introInput() const { return m_introInput; }
    void setIntroInput(const QString &text);
    QString profitShareInput() const { return m_profitShareInput; }
    // An edit that breaks the field's pattern empties the field.
    void setProfitShareInput(const QString &text);
    QString nicknameInput() const { return m_nicknameInput; }
    void setNicknameInput(const QString &text);
    bool profitShareInvalid() const { return m_profitShareInvalid; }
    bool termsAgreed() const { return m_termsAgreed; }
    bool isSubmitting() const { return m_isSubmitting; }
    bool isEditingNickname() const { return m_isEditingNickname; }
    QString nickname() const { return m_nickname; }
    QString avatarUrl() const;
    bool successDialogVisible() const { return m_successDialogVisible; }
    bool inReview() const;
    bool reviewFailed() const;
    QString failRemark() const;
    // A returned application is applied for again.
    bool isPilotReapply() const { return reviewFailed(); }

    Q_INVOKABLE bool validatePilotApplication();
    Q_INVOKABLE void submitPilotApplication();
    QCoro::Task<> submitPilotApplicationTask();
    Q_INVOKABLE void toggleTermsAgreed();
    Q_INVOKABLE void startNicknameEdit();
    Q_INVOKABLE void finishNicknameEdit();
    Q_INVOKABLE void closeSuccessDialog();
    // The page became fully visible: the status again; an opened pilot
    // goes on to the pilot settings (once).
    Q_INVOKABLE void recheckPilotApplyStatus();
    QCoro::Task<> recheckPilotApplyStatusTask();
    Q_INVOKABLE void openUserGuide();
    Q_INVOKABLE void openPilotAgreement();

Q_SIGNALS:
    void inputsChanged();
    void termsAgreedChanged();
    void isSubmittingChanged();
    void nicknameChanged();
    void successDialogVisibleChanged();
    void statusChanged();
    // The user is an opened pilot: the page gives way to the pilot settings.
    void openedPilot();

private:
    void checkProfitShareInput();
    void setSubmitting(bool on);

    const ApiProvider *m_api;
    QPointer<UserStatusController> m_status;
    QString m_introInput;
    QString m_profitShareInput;
    QString m_nicknameInput;
    QString m_nickname;
    bool m_profitShareInvalid = false;
    bool m_termsAgreed = false;
    bool m_isSubmitting = false;
    bool m_isEditingNickname = false;
    bool m_successDialogVisible = false;
    bool m_leftForSettings = false;
};

// The registered application controller, or a new one registered (session
// scope), for a page shown outside the page stack (the route binds its own);
// its removal.
PilotApplicationController *findPilotApplicationController();
// Removes the registered one; with a controller given, only when it is that one.
void removePilotApplicationController(const PilotApplicationController *only = nullptr);

} // namespace quorvi
