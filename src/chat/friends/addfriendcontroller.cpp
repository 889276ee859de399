/*
 * Runs the add friend page: looks a user up, keeps the result and sends that user a friend
 * request. search() fills or clears the found user, which requestFriendship() and
 * submitFriendRequest() then need. Both network actions share the busy flag, set before the wait
 * and cleared right after it, so neither starts while the other runs. The start methods launch
 * these coroutines in the background for callers that cannot await them.
 */
#include "addfriendcontroller.h"

#include "apierror.h"
#include "applogger.h"
#include "liveawait.h"
#include "sessionservices.h"
#include "toastsink.h"
#include "translationtable.h"

namespace quorvi {

namespace {

// Toasts go through core's sink, which the app's toast host serves (it
// waits for a window like any other toast).
//
// The toast of a failed call: the HTTP layer's translated message of a
// transport failure or an error status; none for a reply that could not be
// read (the caller decides what that means).
bool toastTransportFailure(const ApiError *error)
{
    // The return value tells the caller whether the user has been told; on false the callers below
    // write a log line instead.
    if (!error || error->kind == FailureKind::none)
        return false;
    showErrorToast(error->msg);
    return true;
}

} // namespace

AddFriendController::AddFriendController(QObject *parent) : QObject(parent) {}

void AddFriendController::setMode(const QString &mode)
{
    // Any value but "email" falls back to "shotId", so m_mode holds one of two values and the
    // either-or tests in searchHint() and search() are enough.
    const QString m = mode == QLatin1String("email") ? mode : QStringLiteral("shotId");
    if (m == m_mode)
        return;
    m_mode = m;
    Q_EMIT modeChanged();
}

QString AddFriendController::searchHint() const
{
    return translate(m_mode == QLatin1String("email") ? QStringLiteral("chat_emailSearchTip")
                                                       : QStringLiteral("chat_idSearchTip"));
}

void AddFriendController::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

void AddFriendController::setVerificationText(const QString &text)
{
    if (text == m_verificationText)
        return;
    m_verificationText = text;
    Q_EMIT verificationTextChanged();
}

QVariantMap AddFriendController::foundUserMap() const
{
    return m_foundUser ? m_foundUser->toJson().toVariantMap() : QVariantMap();
}

void AddFriendController::setFoundUser(std::optional<FoundUser> user)
{
    // Finding the same user again, with all fields equal, emits nothing.
    if (user == m_foundUser)
        return;
    m_foundUser = std::move(user);
    Q_EMIT foundUserChanged();
}

void AddFriendController::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QCoro::Task<> AddFriendController::search()
{
    const QString text = m_searchText.trimmed();
    if (text.isEmpty() || m_busy)
        co_return;
    // No wait lies between the busy test and this line, so a second press cannot slip in between
    // them.
    setBusy(true);
    const bool byEmail = m_mode == QLatin1String("email");
    auto lookup = byEmail ? findUserByEmail(legacyApiProvider(), text) : findUserByShortId(legacyApiProvider(), text);
    // The page may close and destroy the controller during the wait; a plain co_await would then
    // go on to use its members.
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(lookup));
    // Cleared before the result is stored and announced, so a handler of those signals can already
    // start the next action.
    setBusy(false);
    if (!reply) {
        if (!toastTransportFailure(reply.errorAs<ApiError>()))
            qCInfo(lcChat) << "add friend: the lookup's reply holds no user";
        setFoundUser(std::nullopt);
    } else if (!isLegacySuccess(*reply) || !reply->data) {
        setFoundUser(std::nullopt); // refused, or no such user: nothing to show
    } else {
        setFoundUser(*reply->data);
    }
    // Raised after success, refusal and failure alike, but not when the lookup was skipped for
    // empty text or for being busy.
    Q_EMIT searchFinished();
}

void AddFriendController::requestFriendship()
{
    if (!m_foundUser || m_busy)
        return;
    // Nothing is sent on this path and busy stays false, so a later startSubmit(true) can pass its
    // guard.
    if (m_foundUser->verificationFriend)
        Q_EMIT verificationRequested();
    else
        startSubmit(false);
}

QCoro::Task<bool> AddFriendController::submitFriendRequest(bool fromDialog)
{
    if (!m_foundUser || m_busy)
        co_return false;
    setBusy(true);
    // sendFriendRequest() takes both texts by value, so editing the verification text during the
    // wait does not change the request.
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, sendFriendRequest(m_foundUser->friendId, m_verificationText));
    setBusy(false);
    if (!reply) {
        if (!toastTransportFailure(reply.errorAs<ApiError>()))
            qCWarning(lcChat) << "add friend: the request's reply could not be read:" << reply.errorText();
        co_return false;
    }
    if (!reply->accepted()) {
        // Refused: say why, and leave the dialog or the page open to try again.
        if (!reply->message.isEmpty())
            showErrorToast(reply->message);
        co_return false;
    }
    showErrorToast(translate(QStringLiteral("community_applyFriendSuccess")), 2000);
    if (fromDialog)
        Q_EMIT closeDialogRequested();
    else
        Q_EMIT closePageRequested();
    co_return true;
}

void AddFriendController::startSearch()
{
    startInBackground(search(), QStringLiteral("add friend search"));
}

void AddFriendController::startSubmit(bool fromDialog)
{
    // The lambda captures nothing and gets its values as parameters. Parameters are copied into
    // the coroutine's frame, while captures would be gone with the lambda object at the end of
    // this statement, before the coroutine is done.
    startInBackground([](AddFriendController *c, bool d) -> QCoro::Task<> {
        QUORVI_AWAIT_ALIVE_FOR(c, , const auto sent, c->submitFriendRequest(d));
        Q_UNUSED(sent);
    }(this, fromDialog), QStringLiteral("friend request"));
}

} // namespace quorvi
