/*
 * Writes the outline of a box as the text of a closed SVG path, running clockwise from the top
 * left corner with each number cut to three decimals.
 */
#include "shapepaths.h"

#include <algorithm>

namespace quorvi {

QString ShapePaths::roundedRect(qreal width, qreal height, qreal radius, qreal inset)
{
    const qreal l = inset, t = inset, r = width - inset, b = height - inset;
    if (r <= l || b <= t)
        return {};
    // In a 100 x 20 box without inset a radius of 50 becomes 10, so the short sides are half
    // circles. The check above keeps the upper limit positive, as clamp needs.
    const qreal c = std::clamp(radius, qreal(0), std::min(r - l, b - t) / 2);
    auto n = [](qreal v) { return QString::number(v, 'f', 3); };
    auto arc = [&](qreal x, qreal y) {
        return QStringLiteral(" A %1 %1 0 0 1 %2 %3").arg(n(c), n(x), n(y));
    };
    return QStringLiteral("M %1 %2").arg(n(l + c), n(t)) + QStringLiteral(" L %1 %2").arg(n(r - c), n(t)) + arc(r, t + c)
           + QStringLiteral(" L %1 %2").arg(n(r), n(b - c)) + arc(r - c, b)
           + QStringLiteral(" L %1 %2").arg(n(l + c), n(b)) + arc(l, b - c)
           + QStringLiteral(" L %1 %2").arg(n(l), n(t + c)) + arc(l + c, t) + QStringLiteral(" Z");
}

} // namespace quorvi
