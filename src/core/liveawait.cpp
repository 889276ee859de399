#include "liveawait.h"

#include <QVariant>

namespace quorvi {

namespace {
// A dynamic property: it goes with the object, so no table outlives it.
constexpr char kRetired[] = "quorviAwaitsRetired";
} // namespace

void retireAwaits(QObject *object)
{
    if (object)
        object->setProperty(kRetired, true);
}

bool isRetired(const QObject *object)
{
    return object && object->property(kRetired).toBool();
}

namespace live {

bool isAlive(const QPointer<const QObject> &owner)
{
    return owner && !isRetired(owner.data());
}

QString describe(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace live

} // namespace quorvi
