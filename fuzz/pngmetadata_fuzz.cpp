// A picked PNG on its way to an upload: any bytes are refused or come out
// without their metadata chunks, no longer than they went in, and a second
// pass changes nothing.
#include "mediafiles.h"

#include <QByteArray>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool hasMetadataChunk(const QByteArray &png)
{
    qsizetype pos = 8;
    while (pos + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + pos);
        const QByteArray type = png.mid(pos + 4, 4);
        for (const char *t : {"eXIf", "tEXt", "zTXt", "iTXt", "tIME"})
            if (type == t)
                return true;
        pos += 12 + qsizetype(length);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto stripped = quorvi::stripPngMetadata(bytes);
    if (!stripped)
        return 0;
    if (stripped->size() > bytes.size() || !stripped->startsWith("\x89PNG\r\n\x1a\n"))
        std::abort();
    if (hasMetadataChunk(*stripped))
        std::abort();
    const auto again = quorvi::stripPngMetadata(*stripped);
    if (!again || *again != *stripped)
        std::abort();
    return 0;
}
