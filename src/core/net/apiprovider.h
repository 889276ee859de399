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
// The class holds the generic post and core's own operations. Every other
// module declares its operations in a header of its own (authapi.h,
// uploadapi.h) as functions of the provider:
//   QCoro::Task<ApiResponse<Thing>> fetchThing(const ApiProvider &api, const ThingQuery &q)
//   { return api.post<Thing>(QStringLiteral("/app-api/v1/area/get-thing"), q.toJson()); }
// and callers write fetchThing(apiProvider(), query).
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
};

// The registered ApiProvider (a stateless one when none is registered).
const ApiProvider &apiProvider();

// Tag of LegacyApiProvider in the locator.
inline constexpr char kLegacyApiProviderTag[] = "ApiProviderOld";

// The endpoint operations of the legacy API (/api/mob), on LegacyApiClient,
// read with parseLegacyApiResponse. Registered under "ApiProviderOld". It
// holds the generic post and get; the modules declare their operations as
// functions of it, as for ApiProvider.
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
};

// The registered LegacyApiProvider (a stateless one when none is registered).
const LegacyApiProvider &legacyApiProvider();

} // namespace quorvi
