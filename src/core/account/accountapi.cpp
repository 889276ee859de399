// Endpoint operations of the public configuration and the user status.
#include "apiprovider.h"
#include "publicconfig.h"
#include "userstatus.h"

namespace quorvi {

// Not a coroutine itself: it returns the task of post() directly, so the caller awaits that task
// and gets its response unchanged. The template argument must match the return type's payload; the
// other operations here work the same way.
QCoro::Task<ApiResponse<WebConfig>> ApiProvider::fetchWebConfig() const
{
    return post<WebConfig>(QStringLiteral("/app-api/v1/public/web-config"));
}

QCoro::Task<ApiResponse<MakerInfo>> ApiProvider::fetchMakerInfo() const
{
    return post<MakerInfo>(QStringLiteral("/app-api/v1/public/get-maker-info"));
}

QCoro::Task<ApiResponse<MarketKindMap<MarketOpenStatus>>> ApiProvider::fetchMarketStatus() const
{
    return post<MarketKindMap<MarketOpenStatus>>(QStringLiteral("/app-api/v1/public/market-status"));
}

QCoro::Task<ApiResponse<CoinPair<CoinSupport>>> ApiProvider::fetchSupportCoins() const
{
    return post<CoinPair<CoinSupport>>(QStringLiteral("/app-api/v1/public/get-support-coin"));
}

// The one operation here that passes a body. Because nothing is awaited in this function, toJson()
// reads the request before the task is handed back, so the caller need not keep the request alive
// while awaiting.
QCoro::Task<ApiResponse<DeviceInfoResult>> ApiProvider::setDeviceInfo(const DeviceInfoRequest &request) const
{
    return post<DeviceInfoResult>(QStringLiteral("/app-api/v1/public/set-device-info"), request.toJson());
}

QCoro::Task<ApiResponse<UserStatus>> ApiProvider::fetchUserStatus() const
{
    return post<UserStatus>(QStringLiteral("/app-api/v1/public/get-user-status"));
}

// Sits under the fund path, not public like the six operations above.
QCoro::Task<ApiResponse<SpotWallet>> ApiProvider::fetchSpotWallet() const
{
    return post<SpotWallet>(QStringLiteral("/app-api/v1/fund/get-spot-wallet"));
}

// The platform spells this path so.
QCoro::Task<ApiResponse<PilotApplyStatus>> ApiProvider::fetchPilotApplyStatus() const
{
    return post<PilotApplyStatus>(QStringLiteral("/app-api/v1/pilot/get-applye-status"));
}

} // namespace quorvi
