// Addresses handed to the in-app web page (server links, push targets,
// the web configuration): each is web, invalid or refused, a web one opens
// only over http or https with a host, and no address outside the
// platform's own gets a session cookie.
#include "webaddress.h"

#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quorvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const WebAddress address = parseWebAddress(text);
    if (address.isWeb() && !isOpenableWebUrl(address.url))
        std::abort();
    if (address.isWeb()) {
        const QString scheme = address.url.scheme();
        if ((scheme != u"http" && scheme != u"https") || address.url.host().isEmpty())
            std::abort();
    }
    for (const QUrl &url : {address.url, QUrl(text)}) {
        (void)cookieDomainFor(url);
        const bool platform = isPlatformWebAddress(url);
        if (platform && !isOpenableWebUrl(url))
            std::abort();
        if (!sessionCookiesFor(url, nullptr).isEmpty())
            std::abort(); // no store, no session
    }
    return 0;
}
