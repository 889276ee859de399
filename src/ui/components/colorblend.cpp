/*
 * Composites and interpolates colours for QML without keeping any state.
 */
#include "colorblend.h"

#include "appcolors.h"

namespace quorvi {

QColor ColorBlend::over(const QColor &top, const QColor &bottom)
{
    const qreal ta = top.alphaF();
    const qreal ba = bottom.alphaF();
    const qreal a = ta + ba * (1 - ta);
    // Two fully transparent colours give a = 0, which the division below could not take.
    if (a <= 0)
        return QColor(0, 0, 0, 0);
    // Colours are weighted by alpha, then divided by the result's alpha to be unpremultiplied
    // again.
    auto channel = [&](qreal t, qreal b) { return (t * ta + b * ba * (1 - ta)) / a; };
    return QColor::fromRgbF(channel(top.redF(), bottom.redF()), channel(top.greenF(), bottom.greenF()),
                            channel(top.blueF(), bottom.blueF()), a);
}

QColor ColorBlend::mix(const QColor &a, const QColor &b, qreal t)
{
    return lerpColor(a, b, t);
}

} // namespace quorvi
