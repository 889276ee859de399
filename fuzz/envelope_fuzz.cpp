// Reply bodies from the network through both envelope readers, the error
// texts of a failed reply and the account models. Any input must end in a
// value or an ApiError, never in a crash.
#include "accountevents.h"
#include "apiresponse.h"
#include "httpclient.h"
#include "publicconfig.h"
#include "userstatus.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

using namespace quorvi;

namespace {

// Swallows ApiError alone; an exception of another type leaves the fuzz entry point uncaught and
// ends the process, which the fuzzer records as a finding.
template <typename F>
void quietly(F &&f)
{
    try {
        f();
    } catch (const ApiError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));

    HttpFailure failure;
    failure.kind = FailureKind::badResponse;
    failure.body = body;
    // Runs before the JSON check, so bodies that are not JSON reach the error texts too. It is not
    // wrapped in quietly, so even an ApiError thrown here counts as a failure.
    for (int status : {400, 401, 500, 502, 418})
        failure.status = status, (void)describeNetworkError(failure);

    const QJsonDocument doc = QJsonDocument::fromJson(body);
    // Malformed or empty input gives a null document, and a top-level array such as [1] is no
    // object either; both stop here.
    if (!doc.isObject())
        return 0;
    const QJsonObject o = doc.object();
    // Each reader has its own quietly call, so a body refused for one type is still tried against
    // the rest.
    quietly([&] { parseApiResponse<QJsonValue>(o); });
    quietly([&] { parseApiResponse<QList<int>>(o); });
    quietly([&] { parseApiResponse<QString>(o); });
    quietly([&] { parseApiResponse<Decimal>(o); });
    quietly([&] { parseLegacyApiResponse<QJsonObject>(o); });
    quietly([&] { parseLegacyApiResponse<QList<QJsonObject>>(o); });
    quietly([&] { parseLegacyApiResponse<QStringList>(o); });
    quietly([&] { parseApiResponse<WebConfig>(o); });
    quietly([&] { parseApiResponse<MakerInfo>(o); });
    quietly([&] { parseApiResponse<MarketKindMap<MarketOpenStatus>>(o); });
    quietly([&] { parseApiResponse<CoinPair<CoinSupport>>(o); });
    quietly([&] { parseApiResponse<DeviceInfoResult>(o); });
    quietly([&] { parseApiResponse<UserStatus>(o); });
    quietly([&] { parseApiResponse<SpotWallet>(o); });
    quietly([&] { parseApiResponse<PilotApplyStatus>(o); });
    quietly([&] { parseLegacyApiResponse<FloatProfitItem>(o); });
    return 0;
}
