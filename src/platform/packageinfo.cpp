/*
 * Answers from build-time definitions, QSysInfo and QLocale; the package and system values sit in
 * function statics filled on the first call, while the language is read again on each call.
 */
#include "packageinfo.h"

#include <QLocale>
#include <QStringList>
#include <QSysInfo>

namespace quorvi {

const PackageInfo &packageInfo()
{
    static const PackageInfo info{QStringLiteral(QUORVI_PACKAGE_VERSION).trimmed(),
                                  QStringLiteral(QUORVI_PACKAGE_BUILD_NUMBER).trimmed()};
    return info;
}

const OperatingSystemInfo &operatingSystemInfo()
{
    static const OperatingSystemInfo info{QSysInfo::productType(), QSysInfo::productVersion()};
    return info;
}

QString preferredSystemLanguageTag()
{
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QLocale::system().name() : languages.first();
}

} // namespace quorvi
