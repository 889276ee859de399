// Registration, one-time codes, the password reset and the security
// question: the platform's sign-up and recovery endpoints over the demo
// users. Codes are never delivered; the demo code "123456" is accepted for
// any account a code was sent to.
#include "authflows.h"

#include "accountdata.h"
#include "sandbox.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace quorvi::sandbox {

AuthFlowState::AuthFlowState()
{
    // Questions are keyed by user id, not by account text, so a lookup by e-mail and one by mobile
    // find the same entry.
    questions.insert(QStringLiteral("100001"),
                     SecurityQuestion{QStringLiteral("What was the name of your first pet?"), QStringLiteral("Mochi")});
}

namespace {

using CodeKind = AuthFlowState::CodeKind;

QString sentKey(CodeKind kind, const QString &account, int type)
{
    return QString::number(int(kind)) + QLatin1Char('|') + QString::number(type) + QLatin1Char('|')
        + account.toLower();
}

// The account and type of a code request body; false when either is missing.
bool readAccount(const QJsonObject &body, QString &account, int &type)
{
    account = body.value(QStringLiteral("account")).toString();
    const QJsonValue t = body.value(QStringLiteral("type"));
    type = t.toInt(-1);
    // toInt(-1) leaves -1 for a missing type, for the text "1" and for a fraction such as 1.5, so
    // only the JSON numbers 0 and 1 pass. The output arguments are written even when the result is
    // false.
    return !account.isEmpty() && t.isDouble() && (type == 0 || type == 1);
}

Reply badRequest()
{
    return Reply::businessError(400, QStringLiteral("Account and type are required"));
}

// Given both for wrong digits and for an account no code was sent to.
Reply wrongCode()
{
    return Reply::businessError(1004, QStringLiteral("The verification code is incorrect or has expired"));
}

// The three lookaheads ask for a lower-case letter, an upper-case letter and a digit, and the
// final class allows nothing but letters and digits. "Abcdefg1" passes with eight characters,
// "Abcdef1" is too short and "Abcdef1!" fails on the sign.
bool passwordAcceptable(const QString &password)
{
    static const QRegularExpression pattern(QStringLiteral("^(?=.*[a-z])(?=.*[A-Z])(?=.*\\d)[a-zA-Z\\d]{8,16}$"));
    return pattern.match(password).hasMatch();
}

// One above the highest numeric id, with 100000 as the floor: ids 100001 and 100007 give 100008,
// and an empty list gives 100001. An id that isn't a number converts to 0 and has no effect.
QString nextUserId(const AccountState &accounts)
{
    qint64 top = 100000;
    for (const DemoUser &u : accounts.users)
        top = qMax(top, u.id.toLongLong());
    return QString::number(top + 1);
}

// Sends a code of `kind`; with mustExist the account must belong to a user,
// otherwise it must be free.
Handler sendCode(CodeKind kind, bool mustExist)
{
    // The captures are by value because the handler is stored in the route table and runs long
    // after this call has returned.
    return [kind, mustExist](Sandbox &sb, const RecordedRequest &req) {
        QString account;
        int type = 0;
        if (!readAccount(req.json(), account, type))
            return badRequest();
        const bool exists = sb.state<AccountState>().userByAccount(account, type) != nullptr;
        if (mustExist && !exists)
            return Reply::businessError(1005, QStringLiteral("No account is registered with this address"));
        if (!mustExist && exists)
            return Reply::businessError(1003, QStringLiteral("This account is already registered"));
        // Reached only after both refusals, so a refused request leaves no mark and a later check
        // for that account still fails unless an earlier request succeeded.
        sb.state<AuthFlowState>().markSent(kind, account, type);
        return Reply::ok(true);
    };
}

// Turns the demo code into a grant token, which the client passes on in the "otp-token" header of
// registerSubmit or resetPassword. The sent mark stays in place, so a repeated check succeeds
// again with another token.
Handler checkCode(CodeKind kind)
{
    return [kind](Sandbox &sb, const RecordedRequest &req) {
        const QJsonObject body = req.json();
        QString account;
        int type = 0;
        if (!readAccount(body, account, type))
            return badRequest();
        AuthFlowState &flows = sb.state<AuthFlowState>();
        if (body.value(QStringLiteral("code")).toString() != QLatin1String(kDemoOtpCode)
            || !flows.wasSent(kind, account, type))
            return wrongCode();
        return Reply::ok(QJsonObject{{QStringLiteral("token"), flows.grant(kind, account, type)}});
    };
}

// Creates a user from a verified account. The grant is marked used only at the very end, so a
// client refused for its password can correct it and send the same token again.
Reply registerSubmit(Sandbox &sb, const RecordedRequest &req)
{
    const QJsonObject body = req.json();
    const int type = body.value(QStringLiteral("type")).toInt(-1);
    const QString email = body.value(QStringLiteral("email")).toString();
    const QString mobile = body.value(QStringLiteral("mobile")).toString();
    // A type other than 1 selects the e-mail here, and the next test turns away everything except
    // 0 and 1.
    const QString account = type == 1 ? mobile : email;
    if ((type != 0 && type != 1) || account.isEmpty())
        return badRequest();

    AuthFlowState &flows = sb.state<AuthFlowState>();
    AuthFlowState::Grant *grant = flows.findGrant(QString::fromUtf8(req.header("otp-token")));
    // The grant must cover exactly the account being registered. Without the type and account
    // comparison, a token obtained for one address could register another. Case is ignored, as in
    // sentKey.
    if (!grant || grant->kind != CodeKind::registration || grant->type != type
        || grant->account.compare(account, Qt::CaseInsensitive) != 0)
        return Reply::businessError(1006, QStringLiteral("Please verify your account first"));

    const QString password = body.value(QStringLiteral("password")).toString();
    if (password != body.value(QStringLiteral("confirmPassword")).toString())
        return Reply::businessError(1007, QStringLiteral("The passwords do not match"));
    if (!passwordAcceptable(password))
        return Reply::businessError(1008, QStringLiteral("The password does not meet the rules"));

    AccountState &accounts = sb.state<AccountState>();
    // Looked up again although sendCode already did so: the account may have been registered since
    // then, for instance through a second grant for the same address.
    if (accounts.userByAccount(account, type))
        return Reply::businessError(1003, QStringLiteral("This account is already registered"));
    DemoUser user;
    // The id is taken before the append, while the list still holds just the existing users. The
    // nickname and user number are both derived from it.
    user.id = nextUserId(accounts);
    user.email = type == 0 ? email : QString();
    user.mobile = type == 1 ? mobile : QString();
    user.password = password;
    user.nickName = QStringLiteral("New user ") + user.id;
    user.userNumber = QStringLiteral("Q") + user.id;
    accounts.users.append(user);
    // The pointer leads into the grants hash. It is still valid here because nothing since
    // findGrant has inserted into or removed from that hash; keep it so when adding steps.
    grant->used = true;
    return Reply::ok(true);
}

// Accepts grants of kind captcha, which come from checkCode after a sent code or from verifyAnswer
// after a security answer. As in registerSubmit, a refused password leaves the grant unused.
Reply resetPassword(Sandbox &sb, const RecordedRequest &req)
{
    AuthFlowState &flows = sb.state<AuthFlowState>();
    AuthFlowState::Grant *grant = flows.findGrant(QString::fromUtf8(req.header("otp-token")));
    if (!grant || grant->kind != CodeKind::captcha)
        return Reply::businessError(1006, QStringLiteral("Please verify your account first"));
    const QJsonObject body = req.json();
    const QString password = body.value(QStringLiteral("newPassword")).toString();
    if (password != body.value(QStringLiteral("confirmPassword")).toString())
        return Reply::businessError(1007, QStringLiteral("The passwords do not match"));
    if (!passwordAcceptable(password))
        return Reply::businessError(1008, QStringLiteral("The password does not meet the rules"));
    // The account comes from the grant and not from the body, so the password changed is that of
    // the account that was verified.
    DemoUser *user = sb.state<AccountState>().userByAccount(grant->account, grant->type);
    if (!user)
        return Reply::businessError(1005, QStringLiteral("No account is registered with this address"));
    user->password = password;
    grant->used = true;
    return Reply::ok(true);
}

// Refusal for the security question endpoints, which reply through Reply::legacy rather than
// businessError. The data object is empty.
Reply legacyRefusal(int code, const QString &message)
{
    return Reply::legacy(QJsonObject{}, code, message, false);
}

// The security question of the account in the path's last segment.
Handler questionLookup(int type)
{
    // The path carries just the account, so each route fixes the type: 1 for the phone lookup, 0
    // for the e-mail one.
    return [type](Sandbox &sb, const RecordedRequest &req) {
        const DemoUser *user = sb.state<AccountState>().userByAccount(req.params.value(QStringLiteral("account")), type);
        const auto &questions = sb.state<AuthFlowState>().questions;
        // An unknown account and a user without a question get the same refusal. On success only
        // the question text is sent, not the answer.
        if (!user || !questions.contains(user->id))
            return legacyRefusal(404, QStringLiteral("No security question is set for this account"));
        return Reply::legacy(QJsonObject{{QStringLiteral("question"), questions.value(user->id).question}});
    };
}

// Compares the answer without regard to case or surrounding spaces, so " mochi " matches "Mochi".
// A right answer yields a captcha grant, which lets resetPassword go ahead without a code.
Reply verifyAnswer(Sandbox &sb, const RecordedRequest &req)
{
    const QJsonObject body = req.json();
    QString account;
    int type = 0;
    if (!readAccount(body, account, type))
        return legacyRefusal(400, QStringLiteral("Account and type are required"));
    const DemoUser *user = sb.state<AccountState>().userByAccount(account, type);
    AuthFlowState &flows = sb.state<AuthFlowState>();
    const QString answer = body.value(QStringLiteral("answer")).toString().trimmed();
    if (!user || !flows.questions.contains(user->id)
        || flows.questions.value(user->id).answer.compare(answer, Qt::CaseInsensitive) != 0)
        return legacyRefusal(400, QStringLiteral("The answer is not correct"));
    return Reply::legacy(QJsonObject{{QStringLiteral("token"), flows.grant(CodeKind::captcha, account, type)}});
}

} // namespace

void AuthFlowState::markSent(CodeKind kind, const QString &account, int type)
{
    // The set keeps one entry per key, so sending a code twice changes nothing.
    sent.insert(sentKey(kind, account, type));
}

bool AuthFlowState::wasSent(CodeKind kind, const QString &account, int type) const
{
    return sent.contains(sentKey(kind, account, type));
}

QString AuthFlowState::grant(CodeKind kind, const QString &account, int type)
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The used flag isn't given here and starts as false from its default in Grant.
    grants.insert(token, Grant{kind, account, type});
    return token;
}

AuthFlowState::Grant *AuthFlowState::findGrant(const QString &token)
{
    auto it = grants.find(token);
    // The end test has to come first, since a lookup that found nothing must not be dereferenced.
    // The returned pointer lets the caller set the used flag, and it must not be kept across
    // changes to the hash.
    return it == grants.end() || it->used ? nullptr : &*it;
}

QUORVI_SANDBOX_ROUTES(authFlowRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/auth/send-register-code")), sendCode(CodeKind::registration, false));
    routes.post(appPath(QStringLiteral("/app-api/v1/auth/verify-register-code")), checkCode(CodeKind::registration));
    routes.post(appPath(QStringLiteral("/app-api/v1/auth/send-captcha")), sendCode(CodeKind::captcha, true));
    routes.post(appPath(QStringLiteral("/app-api/v1/auth/valid-captcha")), checkCode(CodeKind::captcha));
    routes.post(appPath(QStringLiteral("/app-api/v1/auth/register-submit")), registerSubmit);
    routes.post(appPath(QStringLiteral("/app-api/v1/auth/reset-password")), resetPassword);
    // A change of the signed-in user's e-mail or mobile: the code goes to the
    // new, still unused identifier and is checked like a registration code.
    routes.post(appPath(QStringLiteral("/app-api/v1/setting/send-change-account-code")),
                [](Sandbox &sb, const RecordedRequest &req) {
                    // The session is checked before the body is read, so without a signed-in user
                    // no code is marked as sent. After that a registration handler is built and
                    // run on the spot.
                    if (!sb.state<AccountState>().userFor(req))
                        return sessionExpired();
                    return sendCode(CodeKind::registration, false)(sb, req);
                });

    routes.post(appPath(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByPhoneNumber/{account}")),
                questionLookup(1));
    routes.post(appPath(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByEmail/{account}")),
                questionLookup(0));
    routes.post(appPath(QStringLiteral("/api/mob/ucenter/user/verifyPasswordQuestion")), verifyAnswer);
}

} // namespace quorvi::sandbox
