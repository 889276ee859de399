#pragma once

#include "otpsessioncontroller.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

// The code field of OtpPage (and of the account-closure code step) for one
// OtpSessionController, which it holds while it has it. Its start hook asks
// for a code at once (nothing while the session's 60 s wait still runs).
// The code page creates it with its session.
class OtpCodeEntryController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString enteredCode READ enteredCode NOTIFY codeChanged)
    Q_PROPERTY(bool codeComplete READ codeComplete NOTIFY codeChanged)
    // The error text of the field as it stands: "" for six or more
    // characters, else the translated "errorTip_otpValidator".
    Q_PROPERTY(QString codeError READ codeError NOTIFY codeChanged)
    Q_PROPERTY(quorvi::OtpSessionController *session READ session WRITE setSession NOTIFY sessionChanged)

public:
    static constexpr int kCodeLength = 6;

    explicit OtpCodeEntryController(QObject *parent = nullptr);
    explicit OtpCodeEntryController(OtpSessionController *session, QObject *parent = nullptr);
    ~OtpCodeEntryController() override;

    // Start hook: sendOtpWithCountdown of the session, its failure caught
    // (the HTTP layer has shown it).
    void onInit();
    // Made in QML, the start hook runs once the object is complete, with the
    // session it was given.
    void classBegin() override {}
    void componentComplete() override { onInit(); }

    QString enteredCode() const { return m_enteredCode; }
    bool codeComplete() const { return m_codeComplete; }
    OtpSessionController *session() const { return m_session; }
    void setSession(OtpSessionController *session);

    // Every change of the field. Six or more characters are kept as the
    // entered code and complete it; a shorter text only clears completion.
    // Answers true when this change typed the sixth character (the page
    // submits at once).
    Q_INVOKABLE bool updateCode(const QString &text);
    QString codeError() const;
    // The submit button and the sixth character; runs checkOtpAndContinue.
    Q_INVOKABLE void submit();
    // The resend link.
    Q_INVOKABLE void resend();

    // Checks the field; when valid, checks the code with the session. On
    // success runs the session's onVerified or, without one, announces
    // finished(true); a failure shakes the code boxes.
    QCoro::Task<> checkOtpAndContinue();

Q_SIGNALS:
    void sessionChanged();
    void codeChanged();
    // The code boxes shake (a failed check).
    void shakeRequested();
    // The field was checked and is not valid: it shows its text.
    void invalid();
    // The page closes with this result.
    void finished(bool result);

private:
    QPointer<OtpSessionController> m_session;
    QString m_text;
    QString m_enteredCode;
    bool m_codeComplete = false;
};

} // namespace quorvi
