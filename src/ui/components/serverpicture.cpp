/*
 * Loads a picture from a resource or the network, decodes it on a worker thread at about the size
 * it is drawn, and paints it cropped or fitted inside an optional outline. load() resets
 * everything for an address and gets its bytes, decode() hands them to the worker, and
 * finishDecode() takes the result back. The generation marks results of an earlier address, and
 * m_decoding keeps the item to one decode at a time. The encoded bytes are kept while a larger
 * draw may still need them.
 */
#include "serverpicture.h"

#include "applogger.h"
#include "webaddress.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQuickWindow>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace quorvi {

namespace {

// One line per refused address, for the first few hundred addresses: a
// list of rows with the same bad address says it once.
void logRefused(const QString &address, const char *why)
{
    static QMutex mutex;
    static QSet<QString> said;
    QMutexLocker lock(&mutex);
    // Once 256 addresses have been logged, new ones are dropped too, which bounds both the set and
    // the log.
    if (said.size() >= 256 || said.contains(address))
        return;
    said.insert(address);
    qCInfo(lcUi).noquote() << QStringLiteral("server picture not loaded (%1): %2").arg(QLatin1String(why), address.left(200));
}

bool isResource(const QUrl &url)
{
    return url.scheme() == QLatin1String("qrc");
}

} // namespace

// An empty result means refused. Redirect targets are judged here as well as the address itself.
QUrl allowedPictureUrl(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1String("qrc:/")))
        return QUrl(text);
    const QString server = serverPictureUrl(text);
    return server.isEmpty() ? QUrl() : QUrl(server);
}

QSize pictureDecodeSize(QSize natural, QSizeF drawn, qreal ratio, ServerPicture::FillMode mode)
{
    // Written as a negation so that a ratio that is not a number also gives an empty size.
    if (natural.isEmpty() || drawn.isEmpty() || !(ratio > 0))
        return {};
    const qreal sx = drawn.width() * ratio / natural.width();
    const qreal sy = drawn.height() * ratio / natural.height();
    // For 4000x3000 drawn at 200x200 with ratio 2, the scales are 0.1 and 0.133. Crop takes the
    // larger and decodes 534x400, enough to cover the item; otherwise the smaller gives 400x300.
    const qreal scale = mode == ServerPicture::Crop ? std::max(sx, sy) : std::min(sx, sy);
    if (scale >= 1)
        return natural;
    // The small subtraction keeps floating-point noise from turning an exact 400 into 401.
    const auto edge = [scale](int n) { return std::max(1, int(std::ceil(n * scale - 1e-6))); };
    return {edge(natural.width()), edge(natural.height())};
}

ServerPicture::ServerPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

ServerPicture::~ServerPicture()
{
    // A running decode is not waited for: it works on its own copies, and its watcher is a child
    // of the item.
    abortReply();
}

void ServerPicture::setAddress(const QString &address)
{
    if (address == m_address)
        return;
    m_address = address;
    m_url = allowedPictureUrl(address);
    Q_EMIT addressChanged();
    // Before completion the address is only stored; componentComplete() then loads it once.
    if (isComponentComplete())
        load();
}

void ServerPicture::setCornerRadius(qreal radius)
{
    // qFuzzyCompare does not work against 0, a usual radius, so both sides are shifted by 1.
    if (qFuzzyCompare(1.0 + m_cornerRadius, 1.0 + radius))
        return;
    m_cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

void ServerPicture::setFillMode(FillMode mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    Q_EMIT fillModeChanged();
    // Crop can need more pixels than fitting does. Without bytes there is nothing to decode again,
    // and a repaint is enough.
    if (!m_bytes.isEmpty())
        decode();
    update();
}

void ServerPicture::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

void ServerPicture::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void ServerPicture::abortReply()
{
    if (m_reply) {
        // abort() emits finished(), so the handlers must be disconnected first or they would run
        // for a load that was given up.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_reply = nullptr;
}

void ServerPicture::load()
{
    abortReply();
    ++m_generation; // a decode of the previous address is dropped
    m_image = {};
    m_pictureSize = {};
    m_bytes.clear();
    m_decodedFor = {};
    update();
    // A blank address counts as no picture; one that is present but refused counts as an error.
    if (m_address.trimmed().isEmpty()) {
        setStatus(Null);
        return;
    }
    if (m_url.isEmpty()) {
        logRefused(m_address, "not an https address of a server");
        setStatus(Error);
        return;
    }
    setStatus(Loading);
    if (isResource(m_url)) {
        QFile file(QQmlFile::urlToLocalFileOrQrc(m_url));
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureBytes) {
            setStatus(Error);
            return;
        }
        m_bytes = file.readAll();
        // While the item has no size, decode() returns at once and the status stays Loading until
        // geometryChange() calls it again.
        decode();
        return;
    }
    fetch();
}

void ServerPicture::fetch()
{
    QQmlEngine *engine = qmlEngine(this);
    QNetworkAccessManager *network = engine ? engine->networkAccessManager() : nullptr;
    // An item that belongs to no QML engine has no network manager and ends in Error for a network
    // address.
    if (!network) {
        setStatus(Error);
        return;
    }
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // Every hop of a redirect must be an address the rule allows.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    m_reply = network->get(request);
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &to) {
        if (reply != m_reply)
            return;
        if (allowedPictureUrl(to.toString()).isEmpty()) {
            logRefused(to.toString(), "redirected to an address that is not allowed");
            // Aborting leads to the finished handler below, which sets Error.
            reply->abort();
            return;
        }
        // Under this policy the reply does not follow the redirect until it gets this signal.
        Q_EMIT reply->redirectAllowed();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // The total is -1 when the server announces no length, so the bytes received are checked
        // too. An announced length above the cap stops the download early.
        if (reply != m_reply || (received <= kMaxPictureBytes && total <= kMaxPictureBytes))
            return;
        logRefused(m_address, "larger than the download cap");
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply != m_reply)
            return;
        m_reply = nullptr;
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A reply without an HTTP status reads as 0 and is judged by its error alone.
        if (reply->error() != QNetworkReply::NoError || (status != 0 && (status < 200 || status > 299))) {
            setStatus(Error);
            return;
        }
        m_bytes = reply->readAll();
        // Checks what was really read, whatever progress was reported before.
        if (m_bytes.size() > kMaxPictureBytes) {
            m_bytes.clear();
            setStatus(Error);
            return;
        }
        decode();
    });
}

QSize ServerPicture::targetPixels() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qApp->devicePixelRatio();
    const QSize target(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    return target.isEmpty() ? QSize() : target;
}

namespace {

// Reads the picture in `bytes` at most at `target` pixels (see
// pictureDecodeSize); runs on a worker thread.
QImage readPicture(QByteArray bytes, QSize target, ServerPicture::FillMode mode, QSize *natural, QString *problem)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The limit is in megabytes at 4 bytes per pixel; the added 1 makes up for the fraction the
    // division drops.
    reader.setAllocationLimit(int(ServerPicture::kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    QSize size = reader.size();
    // The reader reports the size before the turn: a 4000x3000 file turned by 90 degrees is shown
    // as 3000x4000. Scaling also happens before the turn, so the scaled size is transposed back
    // below.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (turned)
        size.transpose();
    *natural = size;
    // Refused from the reported size, before any pixel is decoded. The product is taken in 64 bits
    // so that it cannot overflow an int.
    if (size.isValid() && qint64(size.width()) * size.height() > ServerPicture::kMaxPicturePixels) {
        *problem = QStringLiteral("more pixels than the cap");
        return {};
    }
    if (size.isValid()) {
        // The target is already in device pixels, hence the ratio of 1.
        QSize scaled = pictureDecodeSize(size, QSizeF(target), 1.0, mode);
        if (scaled.isValid() && scaled != size)
            reader.setScaledSize(turned ? scaled.transposed() : scaled);
    }
    // A format that reports no size up front is decoded whole, and its natural size is taken from
    // the image.
    QImage image = reader.read();
    if (image.isNull())
        *problem = reader.errorString();
    else if (!size.isValid())
        *natural = image.size();
    return image;
}

} // namespace

void ServerPicture::decode()
{
    // A call during a running decode is dropped; finishDecode() looks again whether another one is
    // needed.
    if (m_bytes.isEmpty() || m_decoding)
        return;
    const QSize target = targetPixels();
    if (target.isEmpty())
        return; // decoded once the item has a size
    m_decoding = true;
    m_decodedFor = target;
    const quint64 generation = m_generation;
    auto *watcher = new QFutureWatcher<Decoded>(this);
    connect(watcher, &QFutureWatcher<Decoded>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // Must be cleared before finishDecode(), which may call decode() and would otherwise be
        // turned away.
        m_decoding = false;
        finishDecode(generation, watcher->result());
    });
    // The worker gets copies of all it reads and does not touch the item, which may change or go
    // away meanwhile.
    watcher->setFuture(QtConcurrent::run([bytes = m_bytes, target, mode = m_fillMode] {
        Decoded d;
        d.image = readPicture(bytes, target, mode, &d.pictureSize, &d.problem);
        return d;
    }));
}

void ServerPicture::finishDecode(quint64 generation, const Decoded &decoded)
{
    if (generation != m_generation) {
        decode(); // the address changed meanwhile: its own bytes, if any
        return;
    }
    if (decoded.image.isNull()) {
        logRefused(m_address, qPrintable(decoded.problem.isEmpty() ? QStringLiteral("unreadable") : decoded.problem));
        // Without the bytes, a later resize does not try the same unreadable picture again.
        m_bytes.clear();
        m_image = {};
        setStatus(Error);
        update();
        return;
    }
    m_image = decoded.image;
    m_pictureSize = decoded.pictureSize;
    // Decoded whole: no larger draw needs the bytes again.
    if (m_image.size() == m_pictureSize)
        m_bytes.clear();
    // setStatus() is silent when the status stays Ready, as after a second, larger decode.
    if (m_status == Ready)
        Q_EMIT statusChanged(); // the sizes changed
    setStatus(Ready);
    update();
    // Drawn larger while it was decoded.
    if (!m_bytes.isEmpty() && targetPixels() != m_decodedFor) {
        const QSize wanted = pictureDecodeSize(m_pictureSize, QSizeF(targetPixels()), 1.0, m_fillMode);
        if (wanted.width() > m_image.width() || wanted.height() > m_image.height())
            decode();
    }
}

void ServerPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (m_bytes.isEmpty() || m_decoding || newGeometry.size() == oldGeometry.size())
        return;
    if (m_image.isNull()) {
        decode(); // waited for a size
        return;
    }
    const QSize wanted = pictureDecodeSize(m_pictureSize, QSizeF(targetPixels()), 1.0, m_fillMode);
    // Only growth decodes again. With 400x300 in hand, a draw that wants 200x150 keeps the image,
    // and one that wants 800x600 replaces it.
    if (wanted.width() > m_image.width() || wanted.height() > m_image.height())
        decode();
}

void ServerPicture::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF target(0, 0, width(), height());
    QRectF sourceRect(QPointF(0, 0), QSizeF(m_image.size()));
    QRectF drawRect = target;
    if (m_fillMode == Crop) {
        // Centre-crop the picture to the target's aspect ratio.
        const qreal scale = std::max(target.width() / m_image.width(), target.height() / m_image.height());
        const QSizeF shown(target.width() / scale, target.height() / scale);
        // For a 400x300 picture on 100x100, the scale is 1/3 and the item shows 300x300 of the
        // picture, starting at x 50.
        sourceRect = QRectF((m_image.width() - shown.width()) / 2, (m_image.height() - shown.height()) / 2,
                            shown.width(), shown.height());
    } else {
        const qreal scale = std::min(target.width() / m_image.width(), target.height() / m_image.height());
        const QSizeF shown(m_image.width() * scale, m_image.height() * scale);
        // The same picture fitted has scale 0.25 and is drawn as 100x75, starting at y 12.5.
        drawRect = QRectF(QPointF((target.width() - shown.width()) / 2, (target.height() - shown.height()) / 2), shown);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A negative radius clips to the ellipse that fills the item, and 0 leaves the picture
    // unclipped.
    if (m_cornerRadius != 0) {
        QPainterPath outline;
        if (m_cornerRadius < 0)
            outline.addEllipse(target);
        else
            outline.addRoundedRect(target, m_cornerRadius, m_cornerRadius);
        painter->setClipPath(outline);
    }
    painter->drawImage(drawRect, m_image, sourceRect);
}

} // namespace quorvi
