/*
 * Sends the wallet's requests and turns their answers into data, texts for the user or a
 * RequestOutcome. Legacy reads go through getLegacy, which leaves a refusal for the caller to
 * examine and throws for data it cannot read. A money move goes through sendFundTransfer, which
 * calls submitFundTransfer, sorts the result into accepted, refused or unknown, and has
 * refreshWalletAfterMove bring the balances up to date after an accepted or unknown one.
 */
#include "walletapi.h"

#include "apiclients.h"
#include "apierror.h"
#include "applogger.h"
#include "apiprovider.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "submissionguard.h"
#include "userstatuscontroller.h"
#include "toastsink.h"
#include "translationtable.h"

namespace quorvi {

namespace {

const QString kBankCardPath = QStringLiteral("/api/mob/trade/bank-card-info-entity/getBankCard");
const QString kWalletHomePath = QStringLiteral("/api/mob/trade/wallet-entity/getWalletHomePage");
const QString kDepositAddressPath = QStringLiteral("/api/mob/trade/wallet-entity/refreshElectronicWallet/");
const QString kTransferPath = QStringLiteral("/api/mob/trade/wallet-entity/transfer");

// The envelope first, the data only of an accepted answer: a refusal's data
// (often {} or null) is not read, so its message reaches the user. Data of
// the wrong form is an unreadable reply (logged without its content, which
// may hold account details).
template <typename T>
QCoro::Task<LegacyApiResponse<T>> getLegacy(const LegacyApiProvider &api, QString path)
{
    // path is taken by value because the log line in the catch still reads it after the wait, when
    // a caller's temporary string would be gone.
    auto loading = api.get<QJsonValue>(path);
    const LegacyApiResponse<QJsonValue> raw = co_await std::move(loading);
    LegacyApiResponse<T> out;
    out.code = raw.code;
    out.message = raw.message;
    out.success = raw.success;
    // An accepted answer without data also leaves here, with out.data empty, so callers must test
    // both the success and the data.
    if (!isLegacySuccess(raw) || !raw.data)
        co_return out;
    try {
        out.data = JsonReader<T>::read(*raw.data);
    } catch (const JsonReadError &e) {
        qCWarning(lcNet) << "unreadable legacy reply of" << path << ":" << e.what();
        throw unreadableReplyError();
    }
    co_return out;
}

} // namespace

QCoro::Task<LegacyApiResponse<BankCard>> fetchBankCard(const LegacyApiProvider &api)
{
    return getLegacy<BankCard>(api, kBankCardPath);
}

QCoro::Task<LegacyApiResponse<TradingAccountBinding>> fetchWalletHome(const LegacyApiProvider &api)
{
    return getLegacy<TradingAccountBinding>(api, kWalletHomePath);
}

QCoro::Task<LegacyApiResponse<QString>> refreshDepositAddress(const LegacyApiProvider &api, DepositChain chain)
{
    return getLegacy<QString>(api, kDepositAddressPath + QLatin1String(depositChainInfo(chain).segment));
}

QCoro::Task<LegacyApiResponse<QJsonValue>> submitFundTransfer(const LegacyApiProvider &, FundTransferRequest request)
{
    // Written by hand: the amount must be a JSON number made from the
    // decimal's text, which QJsonDocument cannot write without a double.
    RequestOptions once;
    once.sendOnce = true; // a dropped connection never sends the move twice
    ApiRequest r = HttpClient::buildRequest("POST", kTransferPath, std::move(once));
    r.body = request.toJsonBytes();
    auto sending = LegacyApiClient::instance().send(std::move(r));
    const HttpReply reply = co_await std::move(sending);
    // The envelope is returned unjudged: a refusal comes back as a normal value, and
    // sendFundTransfer tests it with isLegacySuccess.
    co_return parseLegacyApiResponse<QJsonValue>(detail::replyObject(reply));
}

QCoro::Task<ApiResponse<QList<BankDirectoryEntry>>> fetchBankList(const ApiProvider &api, const BankSearchQuery &query)
{
    return api.post<QList<BankDirectoryEntry>>(QStringLiteral("/app-api/v1/bank/get-list"), query.toJson());
}

QCoro::Task<ApiResponse<QJsonValue>> bindBankCard(const ApiProvider &api, const BankBindRequest &request)
{
    RequestOptions once;
    // A binding changes the user's account, so like the transfer it must not be sent a second time
    // after a dropped connection.
    once.sendOnce = true;
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/bank/bind"), request.toJson(), std::move(once));
}

QCoro::Task<ApiResponse<WalletPage<WalletRecord>>> fetchWalletRecords(const ApiProvider &api,
                                                                      const PageQuery<WalletRecordQuery> &query)
{
    return api.post<WalletPage<WalletRecord>>(QStringLiteral("/app-api/v1/fund/get-wallet-record"), pageQueryToJson(query));
}

QCoro::Task<ApiResponse<WalletRecordStat>> fetchWalletRecordStat(const ApiProvider &api, const WalletRecordQuery &query)
{
    return api.post<WalletRecordStat>(QStringLiteral("/app-api/v1/fund/get-wallet-record-stat"), query.toJson());
}

QCoro::Task<ApiResponse<WalletPage<FundOrder>>> fetchPendingFundOrders(const ApiProvider &api,
                                                                       const PageQuery<FundOrderQuery> &query)
{
    return api.post<WalletPage<FundOrder>>(QStringLiteral("/app-api/v1/fund/get-my-spot-order-list"), pageQueryToJson(query));
}

QCoro::Task<bool> refreshWalletAfterMove()
{
    // Announced before the status is looked up, so listeners hear of the move even when no status
    // controller is registered or its refresh fails.
    fireEvent(FundOrderSubmittedEvent{});
    auto *status = locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    if (!status)
        co_return false;
    QUORVI_AWAIT_ALIVE_FOR(status, false, const auto refreshed, status->refreshUserStatus());
    if (!refreshed)
        qCWarning(lcUi) << "wallet refresh after a move failed:" << refreshed.errorText();
    co_return bool(refreshed);
}

QCoro::Task<RequestOutcome> sendFundTransfer(const LegacyApiProvider &api, FundTransferRequest request, QString moveKey)
{
    // The try block just records what happened and the branches below act on it. After a caught
    // exception reply is empty and failure holds the text; otherwise reply holds the answer.
    std::optional<LegacyApiResponse<QJsonValue>> reply;
    QString failure;
    bool unknown = false;
    try {
        auto sending = submitFundTransfer(api, std::move(request));
        reply = co_await std::move(sending);
    } catch (const std::exception &e) {
        failure = walletFailureText(e);
        unknown = isOutcomeUnknown(e);
    }
    // Must come before the test for a missing reply: an unknown outcome has no reply either, and
    // would be toasted as a refusal although the money may have moved, inviting the user to send
    // it again.
    if (unknown) {
        qCWarning(lcUi) << "fund transfer of unknown outcome:" << moveKey << failure;
        // The refresh is handed over as a function, not as a running task, so settleUnknownOutcome
        // is the one to start it.
        settleUnknownOutcome(moveKey, refreshWalletAfterMove);
        co_return RequestOutcome::unknown;
    }
    if (!reply) {
        showWalletToast(failure, 3000);
        co_return RequestOutcome::refused;
    }
    // An answer did arrive, but its envelope refuses the move. No refresh is started, since
    // nothing was moved.
    if (!isLegacySuccess(*reply)) {
        showWalletToast(legacyRefusalText(reply->message), 3000);
        co_return RequestOutcome::refused;
    }
    // Not awaited, so the form learns of the acceptance at once and a failed refresh cannot change
    // the outcome.
    startWalletTask(refreshWalletAfterMove(), QStringLiteral("wallet refresh after a move"));
    co_return RequestOutcome::accepted;
}

void startWalletTask(QCoro::Task<bool> task, const QString &what)
{
    // Wraps the Task<bool> in a Task<> that drops the answer. The task is passed as a parameter,
    // which the coroutine keeps for as long as it runs; a lambda capture would be destroyed with
    // the temporary lambda at the end of this statement.
    startInBackground([](QCoro::Task<bool> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task)), what);
}

void showWalletToast(const QString &text, int durationMs)
{
    showErrorToast(text, durationMs);
}

QString legacyRefusalText(const QString &message)
{
    const QString trimmed = message.trimmed();
    return trimmed.isEmpty() ? translate(QStringLiteral("common_operationFailed")) : trimmed;
}

QString walletFailureText(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const ApiError *>(&error)) {
        // Tested before the message, so this code gets its own text even when the error carries a
        // message.
        if (api->code == -2)
            return translate(QStringLiteral("api_unknownResponse"));
        if (!api->msg.trimmed().isEmpty())
            return api->msg;
    }
    // Reached by an ApiError with a blank message and by other exceptions, whose what() text is
    // not shown to the user.
    return translate(QStringLiteral("common_operationFailed"));
}

QString walletFailureText(const AwaitedFailure &failure)
{
    // A failure that holds no std::exception gives a null pointer here and falls through to the
    // general text.
    if (const auto *e = failure.errorAs<std::exception>())
        return walletFailureText(*e);
    return translate(QStringLiteral("common_operationFailed"));
}

} // namespace quorvi
