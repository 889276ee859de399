#include "screenadapter.h"

#include <QJSEngine>

#include <cmath>

namespace quorvi {

ScreenAdapter::ScreenAdapter(QObject *parent) : QObject(parent) {}

ScreenAdapter *ScreenAdapter::instance()
{
    // Lives for the whole process; QML engines share it.
    static ScreenAdapter *adapter = new ScreenAdapter;
    return adapter;
}

ScreenAdapter *ScreenAdapter::create(QQmlEngine *, QJSEngine *)
{
    ScreenAdapter *a = instance();
    QJSEngine::setObjectOwnership(a, QJSEngine::CppOwnership);
    return a;
}

void ScreenAdapter::setWindowSize(qreal width, qreal height)
{
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return;
    const QSizeF size(width, height);
    if (size == m_size)
        return;
    m_size = size;
    Q_EMIT factorsChanged();
}

} // namespace quorvi
