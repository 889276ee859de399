// Raw socket frame bytes through the dispatcher (decoding, every category
// and message type) and through every push model's reader.
#include "pushmodels.h"
#include "socketdispatcher.h"
#include "socketmessage.h"
#include "toastcenter.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

template <typename Model>
void tryModel(const QJsonObject &content)
{
    try {
        const Model m = Model::fromJson(content);
        (void)m.toJson();
    } catch (const std::exception &) {
        // refused: fine
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The dispatcher's follow-up timers and the toast need an application.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static quorvi::SocketDispatcher dispatcher;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    dispatcher.onSocketData(bytes);
    dispatcher.cancelFollowUps();
    quorvi::ToastCenter::instance()->reset(); // no window ever draws the toasts the input asked for
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the cancelled timers

    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return 0;
    const QJsonObject frame = doc.object();
    const QJsonObject content = frame.value(QLatin1String("content")).toObject();
    for (const QJsonObject &o : {frame, content}) {
        tryModel<quorvi::TickerPush>(o);
        tryModel<quorvi::DepthPush>(o);
        tryModel<quorvi::OrderFailedPush>(o);
        tryModel<quorvi::OrderRefPush>(o);
        tryModel<quorvi::OrderClosedPush>(o);
        tryModel<quorvi::OrderQtyPush>(o);
        tryModel<quorvi::OrderMarginPush>(o);
        tryModel<quorvi::WalletFloatProfitPush>(o);
        tryModel<quorvi::CommissionPush>(o);
        tryModel<quorvi::StageStatusPush>(o);
        tryModel<quorvi::FloatProfitItem>(o);
    }
    try {
        const auto m = quorvi::parseSocketMessage(frame, &quorvi::TickerPush::fromJson);
        (void)m.toJson();
    } catch (const std::exception &) {
    }
    return 0;
}
