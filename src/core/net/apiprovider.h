#pragma once

#include "apiclients.h"
#include "apiresponse.h"

#include <QCoroTask>

namespace quorvi {

// Models of the operations below, declared where they are defined.
struct WebConfig;
struct MakerInfo;
struct MarketOpenStatus;
template <typename T> struct MarketKindMap;
struct CoinSupport;
template <typename T> struct CoinPair;
struct DeviceInfoRequest;
struct DeviceInfoResult;
struct UserStatus;
struct SpotWallet;
struct PilotApplyStatus;
struct UploadedFile;
struct UploadPart;
struct UploadBatchQuery;
struct PasswordLoginForm;
struct OAuthToken;
struct LoginInfo;
struct OtpSendRequest;
struct OtpCheckRequest;
struct OtpCheckResult;
struct RegisterRequest;
struct ResetPasswordRequest;
struct SecurityAnswerRequest;

namespace detail {
// The reply body as a JSON object, or ApiError -2 (logged in development builds).
QJsonObject replyObject(const HttpReply &reply);
} // namespace detail

// The endpoint operations of the current API (/app-api/v1, /web-api/v1), on
// ApiClient. Stateless; registered in the locator without a tag. Each
// operation POSTs its path with the JSON form of its request, requires a
// JSON object back and reads it with parseApiResponse; a failure arrives as
// ApiError (its toast already shown unless the request was silent).
//
// Adding an operation: declare it in your area's block below, forward-declare
// its models next to it, and define it in your area's own .cpp, usually as
//   QCoro::Task<ApiResponse<Thing>> ApiProvider::fetchThing(const ThingQuery &q) const
//   { return post<Thing>(QStringLiteral("/app-api/v1/area/get-thing"), q.toJson()); }
class ApiProvider {
public:
    // The generic operation: POST path with body, reply read as T.
    template <JsonReadable T>
    QCoro::Task<ApiResponse<T>> post(QString path, QJsonValue body = QJsonValue(), RequestOptions options = {}) const
    {
        // The call is made before its co_await (GCC 12 may destroy by-value
        // arguments of a call inside the co_await expression twice).
        auto call = ApiClient::instance().post(path, body, std::move(options));
        const HttpReply reply = co_await std::move(call);
        co_return parseApiResponse<T>(detail::replyObject(reply));
    }

    // ---- Core services: public configuration ----
    QCoro::Task<ApiResponse<WebConfig>> fetchWebConfig() const;
    QCoro::Task<ApiResponse<MakerInfo>> fetchMakerInfo() const;
    QCoro::Task<ApiResponse<MarketKindMap<MarketOpenStatus>>> fetchMarketStatus() const;
    QCoro::Task<ApiResponse<CoinPair<CoinSupport>>> fetchSupportCoins() const;
    QCoro::Task<ApiResponse<DeviceInfoResult>> setDeviceInfo(const DeviceInfoRequest &request) const;

    // ---- Core services: user status ----
    QCoro::Task<ApiResponse<UserStatus>> fetchUserStatus() const;
    QCoro::Task<ApiResponse<SpotWallet>> fetchSpotWallet() const;
    QCoro::Task<ApiResponse<PilotApplyStatus>> fetchPilotApplyStatus() const;

    // ---- Sign-in and account opening ----
    // The password grant on AuthApiClient: POST "/oauth2/token", form-encoded,
    // with HTTP Basic client credentials (the build's oauthClientCredential).
    QCoro::Task<ApiResponse<OAuthToken>> requestPasswordToken(const PasswordLoginForm &form) const;
    QCoro::Task<ApiResponse<LoginInfo>> fetchLoginInfo() const;
    // One-time codes (authapi.h chooses them by purpose). Send replies' data
    // is not inspected.
    QCoro::Task<ApiResponse<QJsonValue>> sendRegisterCode(const OtpSendRequest &request) const;
    QCoro::Task<ApiResponse<OtpCheckResult>> verifyRegisterCode(const OtpCheckRequest &request) const;
    QCoro::Task<ApiResponse<QJsonValue>> sendCaptcha(const OtpSendRequest &request) const;
    QCoro::Task<ApiResponse<OtpCheckResult>> validateCaptcha(const OtpCheckRequest &request) const;
    // With the "otp-token" header of a granted code (none when otpToken is
    // empty); the reply's data is not inspected.
    QCoro::Task<ApiResponse<QJsonValue>> registerSubmit(const RegisterRequest &request, const QString &otpToken) const;
    QCoro::Task<ApiResponse<QJsonValue>> resetPassword(const ResetPasswordRequest &request, const QString &otpToken) const;

    // ---- Media and uploads ----
    // Multipart POSTs with "Content-Type" "multipart/form-data" (and its
    // boundary); onSendProgress gets (bytes sent, total bytes of the body).
    // A part whose file cannot be read fails with ApiError -1 before sending.
    QCoro::Task<ApiResponse<UploadedFile>> uploadImageFile(UploadPart part,
                                                           std::function<void(qint64, qint64)> onSendProgress = {}) const;
    QCoro::Task<ApiResponse<UploadedFile>> uploadVideoFile(UploadPart part, std::function<void(qint64, qint64)> onSendProgress) const;
    QCoro::Task<ApiResponse<UploadedFile>> uploadAudioFile(UploadPart part, std::function<void(qint64, qint64)> onSendProgress) const;
    QCoro::Task<ApiResponse<QList<UploadedFile>>> uploadFilesBatch(QList<UploadPart> parts,
                                                                   std::function<void(qint64, qint64)> onSendProgress,
                                                                   UploadBatchQuery query) const;

    // ---- Market data ----

    // ---- Instrument detail ----

    // ---- Trading ----

    // ---- Pilots and copy trading ----

    // ---- Wallet and funds ----

    // ---- Chat ----

    // ---- Community ----

    // ---- Notices ----

    // ---- My account and settings ----
    // The code of a change of e-mail or mobile (OtpPurpose accountChange).
    QCoro::Task<ApiResponse<bool>> sendChangeAccountCode(const OtpSendRequest &request) const;
};

// The registered ApiProvider (a stateless one when none is registered).
const ApiProvider &apiProvider();

// Tag of LegacyApiProvider in the locator.
inline constexpr char kLegacyApiProviderTag[] = "ApiProviderOld";

// The endpoint operations of the legacy API (/api/mob), on LegacyApiClient,
// read with parseLegacyApiResponse. Registered under "ApiProviderOld".
class LegacyApiProvider {
public:
    template <JsonReadable T>
    QCoro::Task<LegacyApiResponse<T>> post(QString path, QJsonValue body = QJsonValue(), RequestOptions options = {}) const
    {
        auto call = LegacyApiClient::instance().post(path, body, std::move(options));
        const HttpReply reply = co_await std::move(call);
        co_return parseLegacyApiResponse<T>(detail::replyObject(reply));
    }

    // GET with the parameters in the path or the query.
    template <JsonReadable T>
    QCoro::Task<LegacyApiResponse<T>> get(QString path, QUrlQuery query = {}, RequestOptions options = {}) const
    {
        auto call = LegacyApiClient::instance().get(path, query, std::move(options));
        const HttpReply reply = co_await std::move(call);
        co_return parseLegacyApiResponse<T>(detail::replyObject(reply));
    }

    // ---- Sign-in and account opening ----
    // The security question of an account; the identifier is percent-encoded
    // into the path. Read as any JSON value: callers check success first.
    QCoro::Task<LegacyApiResponse<QJsonValue>> getPasswordQuestionByPhoneNumber(const QString &mobile) const;
    QCoro::Task<LegacyApiResponse<QJsonValue>> getPasswordQuestionByEmail(const QString &email) const;
    // POST "/api/mob/ucenter/user/verifyPasswordQuestion" {account, type,
    // answer}; a granted answer carries {"token"} for the password reset.
    QCoro::Task<LegacyApiResponse<QJsonValue>> verifySecurityAnswer(const SecurityAnswerRequest &request) const;

    // ---- Media and uploads ----
    // The object-storage upload: multipart {"module", "file"}; data is the
    // stored file's address. No header of its own.
    QCoro::Task<LegacyApiResponse<QString>> uploadFileLegacy(QString fileName, QString module, QString filePath) const;
    QCoro::Task<LegacyApiResponse<QString>> uploadPartLegacy(QString module, UploadPart part) const;

    // ---- Market data ----

    // ---- Wallet and funds ----

    // ---- Chat ----
};

} // namespace quorvi
