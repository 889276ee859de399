/*
 * Loads a picture when its source is set and draws it on each paint, cropped at the centre and
 * clipped to rounded corners. The setters ignore an unchanged value and otherwise ask for a
 * repaint; painting reads only the stored image and radius.
 */
#include "roundedpicture.h"

#include "applogger.h"

#include <QPainter>
#include <QPainterPath>
#include <QQmlFile>

namespace quorvi {

RoundedPicture::RoundedPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedPicture::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    // Cleared before loading, so that a source that fails to load shows nothing, not the previous
    // picture.
    m_image = {};
    if (QQmlFile::isLocalFile(source)) {
        m_image = QImage(QQmlFile::urlToLocalFileOrQrc(source));
        if (m_image.isNull())
            qCWarning(lcUi) << "rounded picture: cannot read" << source;
    } else if (!source.isEmpty()) {
        qCWarning(lcUi) << "rounded picture: only local pictures are shown:" << source;
    }
    Q_EMIT sourceChanged();
    update();
}

void RoundedPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void RoundedPicture::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF target(0, 0, width(), height());
    // Centre crop: the largest part of the picture with the item's aspect.
    const QSizeF cropped = QSizeF(target.size()).scaled(m_image.size(), Qt::KeepAspectRatio);
    // An item of 100 by 50 with a picture of 400 by 400 crops to 400 by 200, taken from y = 100.
    const QRectF source((m_image.width() - cropped.width()) / 2, (m_image.height() - cropped.height()) / 2,
                        cropped.width(), cropped.height());
    QPainterPath clip;
    clip.addRoundedRect(target, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    painter->drawImage(target, m_image, source);
}

} // namespace quorvi
