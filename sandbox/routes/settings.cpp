// The settings of the signed-in user: profile edits, the change of the
// account's e-mail or mobile, the password change, the notice and social
// switches, and the pictures a profile shows while it has none.
#include "accountdata.h"
#include "authflows.h"
#include "sandbox.h"
#include "settingsdata.h"

#include <QBuffer>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <functional>
#include <iterator>

namespace quorvi::sandbox {

namespace {

// Runs the handler for the user of the request's token; 401 without one.
Handler forUser(std::function<Reply(Sandbox &, DemoUser &, const QJsonObject &)> handler)
{
    // The returned lambda owns the moved handler, because the route calls it long after forUser
    // has returned. The user is looked up anew for each request and passed by reference, so a
    // handler's writes go to the very object userFor points at. The body is parsed only once a
    // user is found.
    return [handler = std::move(handler)](Sandbox &sb, const RecordedRequest &req) {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? handler(sb, *user, req.json()) : sessionExpired();
    };
}

// A text field of the body that was sent (not null); false when it is none.
bool textField(const QJsonObject &body, const char *key, QString &out)
{
    // A missing key reads as undefined and a null as null; both fail isString, as does a number.
    // An empty text does count as sent. On false `out` keeps its old value, so callers go by the
    // result and not by the text.
    const QJsonValue v = body.value(QLatin1String(key));
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

// Works in two phases: every check comes first, then the writes, so a refused request leaves the
// profile as it was. A field sent as null is skipped, while an empty description is a text and
// clears the old one.
Reply updateProfile(Sandbox &sb, DemoUser &user, const QJsonObject &body)
{
    // Only the presence of the keys is tested here; contains is true for a key whose value is
    // null, which is how a client says "unchanged".
    static const char *const keys[] = {"gender", "nickname", "bgImg", "avatar", "description", "language"};
    for (const char *key : keys) {
        if (!body.contains(QLatin1String(key)))
            return Reply::businessError(400, QStringLiteral("Every profile field must be sent (null when unchanged)"));
    }
    QString nickname, bgImg, avatar, description, language;
    const bool hasNickname = textField(body, "nickname", nickname);
    if (hasNickname && (nickname.trimmed().isEmpty() || nickname.trimmed().size() > 30))
        return Reply::businessError(1101, QStringLiteral("The nickname must have 1 to 30 characters"));
    const bool hasDescription = textField(body, "description", description);
    // 200 is still accepted, 201 is refused; an empty description passes.
    if (hasDescription && description.size() > 200)
        return Reply::businessError(1102, QStringLiteral("The description may have at most 200 characters"));
    // toInt gives 0 for a value that is not a number, so a gender sent as text ends in the refusal
    // too. Only null, 1 and 2 get through.
    const QJsonValue gender = body.value(QStringLiteral("gender"));
    if (!gender.isNull() && gender.toInt() != 1 && gender.toInt() != 2)
        return Reply::businessError(1103, QStringLiteral("Unknown gender"));
    // Asked after the checks and before the first write: a bad body still gets its own error, and
    // a good one gets data false with nothing changed.
    if (sb.state<SettingsSandbox>().profileDeclines)
        return Reply::ok(false);

    if (hasNickname)
        user.nickName = nickname;
    if (hasDescription)
        user.description = description;
    if (textField(body, "bgImg", bgImg))
        user.backgroundImg = bgImg;
    if (textField(body, "avatar", avatar))
        user.avatar = avatar;
    if (textField(body, "language", language))
        user.language = language;
    if (!gender.isNull())
        user.gender = gender.toInt();
    return Reply::ok(true);
}

// The new e-mail or mobile, verified with the code sent to it.
Reply submitChangeAccount(Sandbox &sb, DemoUser &user, const QJsonObject &body)
{
    const QString account = body.value(QStringLiteral("account")).toString();
    const QJsonValue typeValue = body.value(QStringLiteral("type"));
    // The default of -1 keeps a missing or non-number type apart from 0, which is valid and stands
    // for the e-mail in the branch at the end.
    const int type = typeValue.toInt(-1);
    if (account.isEmpty() || !typeValue.isDouble() || (type != 0 && type != 1))
        return Reply::businessError(400, QStringLiteral("Account and type are required"));
    AccountState &accounts = sb.state<AccountState>();
    // The user's own current address is no conflict; only a holder with another id refuses the
    // change.
    const DemoUser *holder = accounts.userByAccount(account, type);
    if (holder && holder->id != user.id)
        return Reply::businessError(1003, QStringLiteral("This account is already registered"));
    // The change's code is sent like a registration code (to the new address).
    const AuthFlowState &flows = sb.state<AuthFlowState>();
    // The right code alone is not enough: it must have been sent to this very account and type.
    // Asking for a code for one address and then submitting another ends in 1004.
    if (body.value(QStringLiteral("code")).toString() != QLatin1String(kDemoOtpCode)
        || !flows.wasSent(AuthFlowState::CodeKind::registration, account, type))
        return Reply::businessError(1004, QStringLiteral("The verification code is incorrect or has expired"));
    // The check at the top let only 0 and 1 pass, so the else branch is the e-mail.
    if (type == 1)
        user.mobile = account;
    else
        user.email = account;
    return Reply::ok(true);
}

// The order of the checks decides which error is shown: with a wrong current password and two new
// ones that differ, the answer is 1009 and not 1007. The password is written in the last step
// only.
Reply changePassword(Sandbox &sb, DemoUser &user, const QJsonObject &body)
{
    const QString oldPassword = body.value(QStringLiteral("oldPassword")).toString();
    const QString newPassword = body.value(QStringLiteral("newPassword")).toString();
    if (oldPassword != user.password)
        return Reply::businessError(1009, QStringLiteral("The current password is incorrect"));
    if (newPassword != body.value(QStringLiteral("confirmPassword")).toString())
        return Reply::businessError(1007, QStringLiteral("The passwords do not match"));
    // Three lookaheads ask for a small letter, a capital and a digit; the rest allows 8 to 16
    // letters and digits and nothing else. "Abcdefg1" passes, "abcdefg1" lacks the capital, and
    // "Abcdef1!" fails for its last character. Static, so the pattern is built once.
    static const QRegularExpression rule(QStringLiteral("^(?=.*[a-z])(?=.*[A-Z])(?=.*\\d)[a-zA-Z\\d]{8,16}$"));
    if (!rule.match(newPassword.trimmed()).hasMatch())
        return Reply::businessError(1008, QStringLiteral("The password does not meet the rules"));
    if (sb.state<SettingsSandbox>().passwordDeclines)
        return Reply::ok(false);
    user.password = newPassword;
    return Reply::ok(true);
}

// All or nothing: the first loop checks each switch and the second writes them, so one bad switch
// leaves the others untouched. Each answer made here carries the delay, the refusals included.
Reply setSocialConfig(Sandbox &sb, DemoUser &user, const QJsonObject &body)
{
    static const char *const keys[] = {"publicEmail",      "publicTradingHistory", "verificationFriend",
                                       "addFriend",        "friendSearch",         "loginNotice",
                                       "focusPriceNotice", "tradingNotice",        "acceptBillNotice",
                                       "acceptWaveWarning", "acceptAdvertising"};
    const SettingsSandbox &settings = sb.state<SettingsSandbox>();
    for (const char *key : keys) {
        // A missing key is undefined and fails here as well, and so do 0, 1 and "true".
        if (!body.value(QLatin1String(key)).isBool())
            return Reply::businessError(400, QStringLiteral("Every switch must be sent as true or false"))
                .after(settings.socialDelayMs);
    }
    if (settings.socialDeclines)
        return Reply::ok(false).after(settings.socialDelayMs);
    // Walks the fixed key list and not the body, so unknown keys in the body are never stored.
    for (const char *key : keys)
        user.switches.insert(QLatin1String(key), body.value(QLatin1String(key)));
    return Reply::ok(true).after(settings.socialDelayMs);
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The 85 sets the quality of a JPG; PNG is lossless, so there it affects only size and effort.
    image.save(&buffer, format, 85);
    return bytes;
}

// A head and shoulders in a circle.
QByteArray defaultAvatar()
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the fill must come before the drawing.
    image.fill(QColor(0x2F, 0x6F, 0xE4));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xEE, 0xFA));
    p.drawEllipse(QPointF(128, 100), 48, 48);
    QPainterPath shoulders;
    // The ellipse reaches from y 170 to 330 while the picture ends at 256, so only its upper part
    // shows, as shoulders. The head above ends at y 148, which leaves a gap of 22 pixels.
    shoulders.addEllipse(QPointF(128, 250), 92, 80);
    p.drawPath(shoulders);
    // The painter has to let go of the image before it is encoded.
    p.end();
    return encoded(image, "PNG");
}

// A quiet gradient with a few market-like ridges.
QByteArray defaultBackground()
{
    QImage image(960, 360, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs from corner to corner. The fill below covers the whole picture, so this image needs no
    // fill of its own first.
    QLinearGradient sky(0, 0, 960, 360);
    sky.setColorAt(0, QColor(0x14, 0x1E, 0x3C));
    sky.setColorAt(1, QColor(0x2F, 0x6F, 0xE4));
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(255, 255, 255, 70), 3));
    QPainterPath ridge(QPointF(0, 280));
    const int points[] = {240, 262, 200, 226, 150, 180, 120, 160, 96, 130, 84};
    // One point every 96 pixels: the tenth lies on the right edge (960, 130) and the eleventh
    // beyond it, so the line leaves the picture instead of stopping at its border. A smaller y is
    // higher, so the ridge climbs to the right.
    for (int i = 0; i < int(std::size(points)); ++i)
        ridge.lineTo(QPointF(96.0 * (i + 1), points[i]));
    p.drawPath(ridge);
    p.end();
    return encoded(image, "JPG");
}

} // namespace

QUORVI_SANDBOX_ROUTES(settingsRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/setting/update-profile")), forUser(updateProfile));
    routes.post(appPath(QStringLiteral("/app-api/v1/setting/submit-change-account")), forUser(submitChangeAccount));
    routes.post(appPath(QStringLiteral("/app-api/v1/setting/change-password")), forUser(changePassword));
    routes.post(appPath(QStringLiteral("/app-api/v1/setting/set-social-config")), forUser(setSocialConfig));
    // The two pictures are served without a user lookup.
    routes.get(QStringLiteral("/default/manAvatar.png"), [](Sandbox &, const RecordedRequest &) {
        // Drawn at the first request and kept; later requests answer with the same bytes.
        static const QByteArray png = defaultAvatar();
        return Reply::raw(png, "image/png");
    });
    routes.get(QStringLiteral("/default/background.jpg"), [](Sandbox &, const RecordedRequest &) {
        static const QByteArray jpeg = defaultBackground();
        return Reply::raw(jpeg, "image/jpeg");
    });
}

} // namespace quorvi::sandbox
