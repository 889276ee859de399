/*
 * Loads one picture and paints it cropped and clipped to the item. A new source goes through load,
 * which drops the old request and picture, then either reads a file or resource at once or starts
 * a network request whose finished handler delivers later. Both routes end in finish, which stores
 * the picture, sets the status and asks for a repaint. Only the reply held in m_reply counts as
 * current, and paint draws nothing while m_image is null.
 */
#include "circleimage.h"

#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlContext>
#include <QQmlEngine>
#include <QNetworkRequest>
#include <QQmlFile>

namespace quorvi {

CircleImage::CircleImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

CircleImage::~CircleImage()
{
    abortReply();
}

void CircleImage::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    // Until the item is complete the source is only stored; componentComplete does the first load.
    if (isComponentComplete())
        load();
}

void CircleImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

void CircleImage::abortReply()
{
    if (m_reply) {
        // abort can emit finished at once, so the handler is cut off first; otherwise it would run
        // for a picture no longer wanted.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_reply = nullptr;
}

void CircleImage::load()
{
    abortReply();
    m_image = {};
    update();
    if (m_source.isEmpty() || !m_source.isValid()) {
        setStatus(m_source.isEmpty() ? Null : Error);
        return;
    }
    const QUrl url = qmlContext(this) ? qmlContext(this)->resolvedUrl(m_source) : m_source;
    if (QQmlFile::isLocalFile(url)) {
        finish(QImage(QQmlFile::urlToLocalFileOrQrc(url)));
        return;
    }
    const QString scheme = url.scheme().toLower();
    QQmlEngine *engine = qmlEngine(this);
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !engine
        || !engine->networkAccessManager()) {
        setStatus(Error);
        return;
    }
    setStatus(Loading);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    m_reply = engine->networkAccessManager()->get(request);
    connect(m_reply, &QNetworkReply::finished, this, [this, reply = m_reply] {
        // The captured QPointer turns null when the reply is deleted, and a reply that is no
        // longer current must not replace a newer picture.
        if (!reply || reply != m_reply)
            return;
        m_reply = nullptr;
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            finish({});
            return;
        }
        QImageReader reader(reply);
        finish(reader.read());
    });
}

void CircleImage::finish(QImage image)
{
    m_image = std::move(image);
    // A failed download and undecodable data both arrive as a null image, so one test covers them.
    setStatus(m_image.isNull() ? Error : Ready);
    update();
}

void CircleImage::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void CircleImage::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(1.0 + m_cornerRadius, 1.0 + radius))
        return;
    m_cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

void CircleImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF target(0, 0, width(), height());
    // Centre-crop the picture to the target's aspect ratio.
    const qreal scale = qMax(target.width() / m_image.width(), target.height() / m_image.height());
    // For a 400x200 picture in a 100x100 item, scale is max(0.25, 0.5) = 0.5, so a 200x200 part is
    // shown, taken from x = 100, y = 0.
    const QSizeF shown(target.width() / scale, target.height() / scale);
    const QRectF sourceRect((m_image.width() - shown.width()) / 2, (m_image.height() - shown.height()) / 2,
                            shown.width(), shown.height());
    QPainterPath outline;
    if (m_cornerRadius < 0)
        outline.addEllipse(target);
    else
        outline.addRoundedRect(target, m_cornerRadius, m_cornerRadius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(outline);
    painter->drawImage(target, m_image, sourceRect);
}

} // namespace quorvi
