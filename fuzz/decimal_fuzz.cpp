// Decimal text from the wire: any bytes either parse or are refused, fast;
// a parsed value reads back from its own canonical text, and its rounded
// and fixed forms are consistent with it.
#include "decimal.h"

#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using quorvi::Decimal;
using quorvi::Rounding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));

    const auto narrow = Decimal::tryParse(bytes);
    const auto wide = Decimal::tryParse(QStringView(text));
    // The two readers agree on texts that are plain ASCII.
    bool ascii = true;
    for (char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii && narrow.has_value() != wide.has_value())
        std::abort();
    if (narrow && wide && *narrow != *wide)
        std::abort();
    (void)Decimal::fromJson(QJsonValue(text));

    if (!narrow)
        return 0;
    const Decimal &d = *narrow;
    const QString canonical = d.toString();
    const auto back = Decimal::tryParse(QStringView(canonical));
    if (!back || *back != d)
        std::abort();
    if (d.fractionDigits() > Decimal::kMaxScale)
        std::abort();

    for (int digits : {0, 2, 8}) {
        for (Rounding mode : {Rounding::TowardZero, Rounding::Ceiling, Rounding::HalfAwayFromZero}) {
            const Decimal r = d.rounded(digits, mode);
            if (r.fractionDigits() > digits)
                std::abort();
            const auto fixed = Decimal::tryParse(QStringView(d.toFixed(digits, mode)));
            if (!fixed || *fixed != r)
                std::abort();
        }
    }
    if (d.truncated(0).abs() > d.abs())
        std::abort();
    return 0;
}
