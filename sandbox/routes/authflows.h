#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace quorvi::sandbox {

// What one-time codes a sandbox has sent, the grants its code checks and
// security answers issued, and the seeded security questions.
//
// The sandbox sends no mail and no SMS: every code it "sends" is the fixed
// demo code below, and a check passes for that code once a code was sent
// to the account for the same kind of flow.
struct AuthFlowState {
    // Kinds of flow a code is sent for; a check of one kind accepts only
    // codes sent for that kind.
    enum class CodeKind { registration, captcha };

    struct Grant {
        CodeKind kind;
        QString account;
        int type = 0; // 0 e-mail, 1 mobile
        bool used = false;
    };
    struct SecurityQuestion {
        QString question;
        QString answer;
    };

    AuthFlowState();

    void markSent(CodeKind kind, const QString &account, int type);
    bool wasSent(CodeKind kind, const QString &account, int type) const;
    // A fresh token for the "otp-token" header of the next request.
    QString grant(CodeKind kind, const QString &account, int type);
    // The unused grant of a token, or nullptr.
    Grant *findGrant(const QString &token);

    QSet<QString> sent;
    QHash<QString, Grant> grants; // token -> grant
    QHash<QString, SecurityQuestion> questions; // user id -> question
};

// The code every sandbox accepts.
inline constexpr char kDemoOtpCode[] = "123456";

} // namespace quorvi::sandbox
