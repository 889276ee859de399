// Reply bodies of sign-in and uploads: the token reply, the login info, a
// code check's result and an upload's answer. Any JSON ends in a model or a
// refusal, and a model writes out JSON that reads back as the same model.
#include "authrecords.h"
#include "sessionrecords.h"
#include "uploadmodels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

using namespace quorvi;

namespace {

// Reads the object, writes it and reads the writing again; both writings
// must be the same JSON.
template <typename Model>
void roundTrip(const QJsonObject &o)
{
    QJsonObject written;
    try {
        written = Model::fromJson(o).toJson();
    } catch (const std::exception &) {
        return; // refused: fine
    }
    if (Model::fromJson(written).toJson() != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!doc.isObject())
        return 0;
    const QJsonObject body = doc.object();
    const QJsonObject inner = body.value(QLatin1String("data")).toObject();
    for (const QJsonObject &o : {body, inner}) {
        roundTrip<OAuthToken>(o);
        roundTrip<LoginInfo>(o);
        roundTrip<OtpCheckResult>(o);
        roundTrip<UploadedFile>(o);
    }
    for (const QJsonValue &v : body.value(QLatin1String("data")).toArray())
        roundTrip<UploadedFile>(v.toObject());

    const qint64 sent = body.value(QLatin1String("sent")).toInteger();
    const qint64 total = body.value(QLatin1String("total")).toInteger();
    if (const auto p = wholePercent(sent, total); p && (*p < 0 || *p > 100))
        std::abort();
    return 0;
}
