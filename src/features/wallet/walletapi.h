#pragma once

#include "apiresponse.h"
#include "bankrecords.h"
#include "liveawait.h"
#include "requestoutcome.h"
#include "walletledger.h"
#include "walletrecords.h"

#include <QString>

#include <optional>

#include <QCoroTask>

namespace quorvi {

class ApiProvider;
class LegacyApiProvider;

// The legacy wallet operations (/api/mob/trade/, on LegacyApiClient, read
// with parseLegacyApiResponse). The legacy client shows no toast: callers
// report failures themselves. Each one fails with ApiError for a transport
// failure, an error status or an unreadable reply; the envelope itself
// (success, code, message) is the caller's to examine. The data of a
// refusal is not read (it has no data then).
//
// Every legacy wallet path is written here; the wallet's controllers pass
// the provider they found when they were made (legacyApiProvider()).

// GET ".../bank-card-info-entity/getBankCard": the bound card.
QCoro::Task<LegacyApiResponse<BankCard>> fetchBankCard(const LegacyApiProvider &api);
// GET ".../wallet-entity/getWalletHomePage": the trading account record.
QCoro::Task<LegacyApiResponse<TradingAccountBinding>> fetchWalletHome(const LegacyApiProvider &api);
// GET ".../wallet-entity/refreshElectronicWallet/<tron|eth>": the user's
// deposit address on the chain as the data text.
QCoro::Task<LegacyApiResponse<QString>> refreshDepositAddress(const LegacyApiProvider &api, DepositChain chain);
// POST ".../wallet-entity/transfer" with the request's body (on the legacy
// client; the provider has no raw-body call); the data is not read.
QCoro::Task<LegacyApiResponse<QJsonValue>> submitFundTransfer(const LegacyApiProvider &api, FundTransferRequest request);

// The bank directory and the binding (current API, on ApiClient: a refusal
// or a failure arrives as ApiError with its toast already shown).
// POST "/app-api/v1/bank/get-list": the banks that match the query (none
// when the data is null).
QCoro::Task<ApiResponse<QList<BankDirectoryEntry>>> fetchBankList(const ApiProvider &api, const BankSearchQuery &query);
// POST "/app-api/v1/bank/bind". The reply's data (the user's record) is not
// read: nothing uses it, and a record of an unexpected form must not turn a
// completed binding into a failure.
QCoro::Task<ApiResponse<QJsonValue>> bindBankCard(const ApiProvider &api, const BankBindRequest &request);

// The ledgers (current API, on ApiClient; failures as ApiError with their toast).
// POST "/app-api/v1/fund/get-wallet-record": a page of ledger records.
QCoro::Task<ApiResponse<WalletPage<WalletRecord>>> fetchWalletRecords(const ApiProvider &api,
                                                                      const PageQuery<WalletRecordQuery> &query);
// POST "/app-api/v1/fund/get-wallet-record-stat" with the query itself: the total.
QCoro::Task<ApiResponse<WalletRecordStat>> fetchWalletRecordStat(const ApiProvider &api, const WalletRecordQuery &query);
// POST "/app-api/v1/fund/get-my-spot-order-list": a page of deposit and withdrawal orders.
QCoro::Task<ApiResponse<WalletPage<FundOrder>>> fetchPendingFundOrders(const ApiProvider &api,
                                                                       const PageQuery<FundOrderQuery> &query);

// The text of a refusal (an answer isLegacySuccess, apiresponse.h, does not
// accept): the envelope's message, or "common_operationFailed" translated
// when it has none.
QString legacyRefusalText(const QString &message);

// A wallet toast: through the core's toast sink (which the UI kit's toast
// host serves), for refusals and failures 3 s, for confirmations 2 s.
void showWalletToast(const QString &text, int durationMs = 2000);

// Runs a wallet operation whose answer only tests need, without waiting
// (failures are logged).
void startWalletTask(QCoro::Task<bool> task, const QString &what);

// The text of a failed call for the user: the ApiError's message (already
// translated by the HTTP layer), else "common_operationFailed" translated.
QString walletFailureText(const std::exception &error);
// The same for the failure of an awaited outcome (liveawait.h).
QString walletFailureText(const AwaitedFailure &failure);

// The data of a legacy load, or the text that says why there is none: the
// failure's text, the refusal's message, "common_operationFailed" for an
// accepted answer without data.
template <typename T>
struct LegacyLoad {
    std::optional<T> data;
    QString error;
};
template <typename T>
QCoro::Task<LegacyLoad<T>> awaitLegacyLoad(QCoro::Task<LegacyApiResponse<T>> loading)
{
    LegacyLoad<T> out;
    try {
        const LegacyApiResponse<T> reply = co_await std::move(loading);
        if (isLegacySuccess(reply) && reply.data)
            out.data = reply.data;
        else
            out.error = legacyRefusalText(isLegacySuccess(reply) ? QString() : reply.message);
    } catch (const std::exception &e) {
        out.error = walletFailureText(e);
    }
    co_return out;
}

// The wallet's money moves and bindings, each the key of its forms' busy
// guard (SubmissionGuard): a move whose outcome is unknown locks the forms
// of its kind until its refresh has run.
namespace walletmove {
inline constexpr char Withdrawal[] = "wallet.withdrawal";
inline constexpr char WireDeposit[] = "wallet.wireDeposit";
inline constexpr char TradeDeposit[] = "wallet.tradeDeposit";
inline constexpr char BankBinding[] = "wallet.bankBinding";
} // namespace walletmove

// Brings the balances and the records up to date after a money move:
// announces it (FundOrderSubmittedEvent: the funds-in-process lists
// reload) and refreshes the user status (the spot wallet). Answers whether
// the status refresh succeeded. Owns nothing of any page.
QCoro::Task<bool> refreshWalletAfterMove();

// Sends one fund transfer and judges its answer:
// - accepted: the balances and records are brought up to date (in the
//   background, refreshWalletAfterMove);
// - refused (a refusal, an error status, a request that never left): the
//   refusal's message or the failure's text is toasted (3 s);
// - unknown (no answer in time, the connection lost after the send, an
//   answer that cannot be read): nothing is toasted; the move may have been
//   made, so the refresh of its kind starts (settleUnknownOutcome under
//   `moveKey`) and its forms stay locked until it has run.
// Never throws; runs to its end whatever became of the form that sent it.
QCoro::Task<RequestOutcome> sendFundTransfer(const LegacyApiProvider &api, FundTransferRequest request, QString moveKey);

} // namespace quorvi
