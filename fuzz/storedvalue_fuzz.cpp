// The settings file's values are JSON texts that anyone with the file can
// edit: a text decodes to one value or to none, and what decodes encodes
// back to a text that decodes to the same value.
#include "keyvaluestore.h"

#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto value = quorvi::decodeStoredValue(text);
    if (!value)
        return 0;
    const auto again = quorvi::decodeStoredValue(quorvi::encodeStoredValue(*value));
    if (!again || *again != *value)
        std::abort();
    return 0;
}
