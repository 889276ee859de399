// Server times and integer texts: any text gives a time or none, never a
// crash, and every format mode writes a time that was read.
#include "timehelpers.h"

#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quorvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const auto integer = parseIntegerText(text);
    if (integer) {
        // What reads as an integer writes back as the same integer.
        if (parseIntegerText(QString::number(*integer)) != integer)
            std::abort();
    }
    const auto local = parseTimestamp(text);
    const auto utc = parseTimestampUtc(QStringView(text));
    if (local.has_value() != utc.has_value())
        std::abort();
    if (local && local->toMSecsSinceEpoch() != utc->toMSecsSinceEpoch())
        std::abort();
    if (local && !integer)
        std::abort(); // a time is only ever read from integer digits

    (void)parseTimestamp(QJsonValue(text));
    if (integer)
        (void)parseTimestampUtc(QJsonValue(double(*integer)));

    if (local) {
        for (TimeFormatMode mode : {TimeFormatMode::full, TimeFormatMode::compact, TimeFormatMode::relative})
            if (formatRelativeTime(*local, mode).isEmpty())
                std::abort();
    }
    return 0;
}
