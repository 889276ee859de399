#pragma once

#include "authrecords.h"
#include "enums.h"
#include "timing.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

namespace quorvi {

// The state of one one-time-code flow: what the code is for, where it goes,
// the 60 s resend wait and the token a successful check grants. The owner
// (registration, forgot password, account closure, profile settings) fills
// purpose, loginType and the identifier, shows OtpPage for it and sends its
// own request with otpTokenHeader(otpToken()).
//
// Lifetime: every owner makes a fresh session with obtain() in its start
// hook and lets go with release() in its end hook, so that no flow inherits
// another's running countdown or granted token. The code page and the reset
// page hold it the same way while they are open, so a flow can go on after
// the page that started it has closed. When the last holder lets go, the
// session is deleted.
class OtpSessionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the owners of a code flow")
    Q_PROPERTY(int purpose READ purposeIndex NOTIFY purposeChanged)
    Q_PROPERTY(bool mobileAccount READ isMobileAccount NOTIFY accountChanged)
    Q_PROPERTY(QString email READ email NOTIFY accountChanged)
    Q_PROPERTY(QString mobile READ mobile NOTIFY accountChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)

public:
    static constexpr int kResendWaitSeconds = 60;

    explicit OtpSessionController(QObject *parent = nullptr);
    ~OtpSessionController() override;

    // A new session, held for the caller.
    static OtpSessionController *obtain();
    void hold();
    // Lets go of a hold; the last one removes the session.
    void release();
    int holdCount() const { return m_holds; }

    OtpPurpose purpose() const { return m_purpose; }
    void setPurpose(OtpPurpose purpose);
    LoginType loginType() const { return m_loginType; }
    void setLoginType(LoginType type);
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString mobile() const { return m_mobile; }
    void setMobile(const QString &mobile);
    // The password of the registration form (read by its submit).
    QString password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    // The token of the last successful check; with skipCheck the typed code.
    // Empty when none was granted.
    QString otpToken() const { return m_otpToken; }
    void setOtpToken(const QString &token) { m_otpToken = token; }
    bool skipCheck() const { return m_skipCheck; }
    void setSkipCheck(bool skip) { m_skipCheck = skip; }
    // Run by the code page after a successful check instead of closing it.
    const std::function<void()> &onVerified() const { return m_onVerified; }
    void setOnVerified(std::function<void()> action) { m_onVerified = std::move(action); }

    int countdown() const { return m_countdown; }
    bool sending() const { return m_sending; }
    bool checking() const { return m_checking; }
    bool isCountdownRunning() const { return m_timer.isActive(); }

    // email for LoginType email, else mobile.
    QString account() const;
    int accountType() const { return accountTypeCode(m_loginType); }

    // Does nothing while the resend wait runs; otherwise starts the wait and
    // sends the code. A failed send ends the wait and rethrows.
    QCoro::Task<> sendOtpWithCountdown();
    // Sends the code to the send endpoint of purpose. A failure ends the
    // wait (countdown 60, sending false) and rethrows; its toast has been
    // shown by the HTTP layer.
    QCoro::Task<> sendOtp();
    // sending true and the 1 s ticks of the resend wait; nothing while it runs.
    void startOtpCountdown();
    // Ends the wait: timer stopped, countdown 60, sending false.
    void resetOtpCountdown();
    // Checks the typed code with the server (or keeps it under skipCheck).
    // True when it was accepted; false when a check is already running. A
    // refusal, a failure or a reply without data throws and leaves the
    // token as it was.
    QCoro::Task<bool> checkOtp(QString code);

Q_SIGNALS:
    void purposeChanged();
    void accountChanged();
    void countdownChanged();
    void sendingChanged();
    void checkingChanged();

private:
    int purposeIndex() const { return int(m_purpose); }
    bool isMobileAccount() const { return m_loginType == LoginType::mobile; }
    void tick();
    void setCountdown(int value);
    void setSending(bool value);
    void setChecking(bool value);

    OtpPurpose m_purpose = OtpPurpose::registration;
    LoginType m_loginType = LoginType::email;
    QString m_email;
    QString m_mobile;
    QString m_password;
    QString m_otpToken;
    bool m_skipCheck = false;
    std::function<void()> m_onVerified;
    int m_countdown = kResendWaitSeconds;
    bool m_sending = false;
    bool m_checking = false;
    AppTimer m_timer;
    int m_holds = 0;
};

} // namespace quorvi
