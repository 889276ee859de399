#include "qmlmodule.h"

namespace quorvi {

QUrl moduleQmlUrl(QStringView uri, const QString &path)
{
    QString prefix = uri.toString();
    prefix.replace(QLatin1Char('.'), QLatin1Char('/'));
    return QUrl(QStringLiteral("qrc:/") + prefix + QLatin1Char('/') + path);
}

void keepQmlTypes(void (*registerTypes)())
{
    // Nothing to do: taking the address is what keeps it linked.
    Q_UNUSED(registerTypes);
}

} // namespace quorvi
