/*
 * Keeps the picture as loaded beside a tinted copy. A new source or colour rebuilds the copy and
 * asks for a repaint; painting just stretches the copy over the item.
 */
#include "tintedimage.h"

#include "applogger.h"

#include <QPainter>
#include <QQmlContext>
#include <QQmlFile>

namespace quorvi {

TintedImage::TintedImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void TintedImage::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    // A relative address is resolved against the QML context; an item created without one uses the
    // address as given.
    const QUrl url = qmlContext(this) ? qmlContext(this)->resolvedUrl(source) : source;
    m_image = QQmlFile::isLocalFile(url) ? QImage(QQmlFile::urlToLocalFileOrQrc(url)) : QImage();
    if (m_image.isNull() && !source.isEmpty())
        qCWarning(lcUi) << "picture not found:" << source;
    rebuild();
    emit sourceChanged();
}

void TintedImage::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    rebuild();
    emit colorChanged();
}

void TintedImage::rebuild()
{
    m_tinted = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!m_tinted.isNull() && m_color.alpha() > 0) {
        QPainter p(&m_tinted);
        // SourceIn keeps the alpha of the picture and takes the colour from the fill, scaled by
        // that alpha, so soft edges stay soft. Painting detaches the copy, so m_image keeps its
        // own colours for the next tint.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(m_tinted.rect(), m_color);
    }
    update();
}

void TintedImage::paint(QPainter *painter)
{
    if (m_tinted.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), m_tinted);
}

} // namespace quorvi
