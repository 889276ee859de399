/*
 * Stores each new window size and emits one signal for all factors derived from it; repeated,
 * non-positive or non-finite sizes change nothing.
 */
#include "screenadapter.h"


#include <cmath>

namespace quorvi {

ScreenAdapter::ScreenAdapter(QObject *parent) : QObject(parent) {}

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
