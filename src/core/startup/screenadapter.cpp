/*
 * Stores the window size and derives the factors from it on each read, so a setter need only store
 * and signal.
 */
#include "screenadapter.h"

#include <algorithm>

namespace quorvi {

ScreenAdapter::ScreenAdapter(QObject *parent) : QObject(parent) {}

void ScreenAdapter::setWindowWidth(qreal width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    Q_EMIT factorsChanged();
}

void ScreenAdapter::setWindowHeight(qreal height)
{
    if (qFuzzyCompare(m_height, height))
        return;
    m_height = height;
    Q_EMIT factorsChanged();
}

qreal ScreenAdapter::widthFactor() const
{
    return m_width > 0 ? m_width / kDesignWidth : 1.0;
}

qreal ScreenAdapter::heightFactor() const
{
    return m_height > 0 ? m_height / kDesignHeight : 1.0;
}

qreal ScreenAdapter::minFactor() const
{
    // At 786 x 851 the factors are 2 and 1, so this gives 1.
    return std::min(widthFactor(), heightFactor());
}

} // namespace quorvi
