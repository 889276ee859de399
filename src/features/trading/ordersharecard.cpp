#include "ordersharecard.h"

#include "applogger.h"
#include "permissions.h"
#include "photolibrary.h"
#include "sharesheet.h"
#include "tradeapi.h"
#include "translationtable.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QStandardPaths>

#include <QCoroSignal>

#include <chrono>

namespace quorvi {

namespace {

constexpr int kToastMs = 2000;
// Long enough to read the folder a saved picture went into.
constexpr int kSavedToastMs = 4000;

QString &shareFolderOverride()
{
    static QString folder;
    return folder;
}

QString stampedName()
{
    return QStringLiteral("close_order_") + QString::number(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

OrderShareCard::OrderShareCard(QObject *parent) : QObject(parent) {}

void OrderShareCard::setCard(QQuickItem *card)
{
    if (m_card == card)
        return;
    m_card = card;
    Q_EMIT cardChanged();
}

QString OrderShareCard::shareFolder()
{
    QString dir = shareFolderOverride();
    if (dir.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (cache.isEmpty())
            return {};
        dir = QDir(cache).filePath(QStringLiteral("shared-pictures"));
    }
    if (!QDir().mkpath(dir))
        return {};
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

void OrderShareCard::setShareFolderForTests(const QString &folder)
{
    shareFolderOverride() = folder;
}

void OrderShareCard::setCapturing(bool on)
{
    if (m_capturing == on)
        return;
    m_capturing = on;
    Q_EMIT capturingChanged();
}

namespace {

// Lays out the card's layouts now (they lay out on the next frame
// otherwise), so that its size is the one without what `capturing` hides.
void layOutNow(QQuickItem *item)
{
    if (item->inherits("QQuickLayout"))
        item->ensurePolished();
    for (QQuickItem *child : item->childItems())
        layOutNow(child);
}

} // namespace

QCoro::Task<std::optional<QByteArray>> OrderShareCard::captureOrderResultCard()
{
    QPointer<QQuickItem> card = m_card;
    if (!card || !card->window() || !card->window()->isVisible() || card->width() <= 0 || card->height() <= 0)
        co_return std::nullopt;
    setCapturing(true);
    layOutNow(card);
    layOutNow(card); // a size the first pass gave a parent lays out its children once more
    const qreal ratio = card->window()->effectiveDevicePixelRatio();
    const QSize target = (card->size() * ratio).toSize();
    QSharedPointer<QQuickItemGrabResult> grab = card->grabToImage(target);
    if (!grab) {
        setCapturing(false);
        co_return std::nullopt;
    }
    QPointer<OrderShareCard> self(this);
    const auto ready = co_await qCoro(grab.data(), &QQuickItemGrabResult::ready, std::chrono::seconds(3)); // unguarded: self checked below, then only the grab is read
    if (self)
        self->setCapturing(false);
    if (!ready)
        co_return std::nullopt;
    QImage image = grab->image();
    if (image.isNull())
        co_return std::nullopt;
    image.setDevicePixelRatio(ratio);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || bytes.isEmpty())
        co_return std::nullopt;
    co_return bytes;
}

QRectF OrderShareCard::shareOriginRect(QQuickItem *origin) const
{
    QQuickItem *box = origin && origin->window() ? origin : m_card.data();
    if (!box || !box->window())
        return {};
    return QRectF(box->mapToScene(QPointF(0, 0)), box->size());
}

QCoro::Task<> OrderShareCard::shareOrderResultCard(QQuickItem *origin)
{
    // The share runs to its end when the card goes meanwhile: its picture
    // file is removed and its outcome shown; nothing of the card is read
    // after the first await (shareFolder is static).
    const QRectF anchor = shareOriginRect(origin);
    auto capturing = captureOrderResultCard();
    const std::optional<QByteArray> bytes = co_await std::move(capturing); // unguarded: see above
    if (!bytes) {
        showTradeToast(QStringLiteral("Share failed"), kToastMs);
        co_return;
    }
    const QString dir = shareFolder();
    if (dir.isEmpty()) {
        qCCritical(lcTrading) << "share card: no folder for the picture";
        showTradeToast(QStringLiteral("Share failed"), kToastMs);
        co_return;
    }
    const QString path = QDir(dir).filePath(stampedName() + QStringLiteral(".png"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qCCritical(lcTrading) << "share card: cannot write" << path << file.errorString();
            showTradeToast(QStringLiteral("Share failed"), kToastMs);
            co_return;
        }
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const bool written = file.write(*bytes) == bytes->size() && file.flush();
        file.close();
        if (!written) {
            qCCritical(lcTrading) << "share card: cannot write" << path << file.errorString();
            QFile::remove(path);
            showTradeToast(QStringLiteral("Share failed"), kToastMs);
            co_return;
        }
    }
    ShareOutcome outcome = ShareOutcome::unavailable;
    try {
        auto sharing = shareSheet().shareFile(path, QStringLiteral("image/png"), anchor);
        outcome = co_await std::move(sharing); // unguarded: see above
    } catch (const std::exception &e) {
        qCCritical(lcTrading) << "share card: the share sheet failed:" << e.what();
        QFile::remove(path);
        const QString message = QString::fromUtf8(e.what());
        showTradeToast(message.isEmpty() ? QStringLiteral("Share failed") : message, kToastMs);
        co_return;
    }
    QFile::remove(path); // the share has ended: the picture is no longer needed
    if (outcome == ShareOutcome::unavailable)
        showTradeToast(QStringLiteral("Share unavailable"), kToastMs);
}

QCoro::Task<> OrderShareCard::saveOrderResultCard()
{
    // As the share: runs to its end, reading nothing of the card.
    auto capturing = captureOrderResultCard();
    const std::optional<QByteArray> bytes = co_await std::move(capturing); // unguarded: as the share
    if (!bytes) {
        showTradeToast(QStringLiteral("Save failed"), kToastMs);
        co_return;
    }
    try {
        auto asking = permissionService().request(PermissionKind::storage);
        const PermissionStatus answer = co_await std::move(asking); // unguarded: as the share
        if (answer != PermissionStatus::granted) {
            showTradeToast(QStringLiteral("Permission denied"), kToastMs);
            co_return;
        }
        auto saving = photoLibrary().savePicture(*bytes, stampedName() + QStringLiteral(".png"));
        const std::optional<QString> saved = co_await std::move(saving); // unguarded: as the share
        // Where it went: the desktop's gallery is a folder the user must find.
        if (saved)
            showTradeToast(translate(QStringLiteral("SaveSuccess")) + QStringLiteral(": ") + QDir::toNativeSeparators(*saved),
                           kSavedToastMs);
    } catch (const std::exception &e) {
        qCWarning(lcTrading) << "share card: saving failed:" << e.what();
        showTradeToast(QStringLiteral("Save failed"), kToastMs);
    }
}

void OrderShareCard::save()
{
    saveOrderResultCard();
}

void OrderShareCard::share(QQuickItem *origin)
{
    shareOrderResultCard(origin);
}

} // namespace quorvi
