/*
 * Shares a picture by decoding it and placing the image on the clipboard, with the sheet in use
 * taken from a shared slot. Other outcomes are reported as unavailable, and the fake records its
 * calls instead.
 */
#include "sharesheet.h"

#include "applogger.h"
#include "platformslot.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

namespace quorvi {

ShareSheet &shareSheet()
{
    return PlatformSlot<ShareSheet, ClipboardShareSheet>::get();
}

void setShareSheet(std::shared_ptr<ShareSheet> sheet)
{
    PlatformSlot<ShareSheet, ClipboardShareSheet>::set(std::move(sheet));
}

QCoro::Task<ShareOutcome> ClipboardShareSheet::shareFile(QString path, QString mimeType, QRectF)
{
    // The cast gives null when the application object is missing or is a plain QCoreApplication,
    // which has no clipboard.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || !mimeType.startsWith(QLatin1String("image/")))
        co_return ShareOutcome::unavailable;
    QImage image;
    if (!image.load(path)) {
        qCWarning(lcPlatform) << "share sheet: cannot read the picture" << path;
        co_return ShareOutcome::unavailable;
    }
    // The clipboard gets the decoded image, not the path, so the file may be deleted afterwards.
    QGuiApplication::clipboard()->setImage(image);
    co_return ShareOutcome::success;
}

QCoro::Task<ShareOutcome> FakeShareSheet::shareFile(QString path, QString mimeType, QRectF anchor)
{
    QFile file(path);
    QByteArray bytes;
    // An unreadable file is still recorded, with empty bytes, and gets the same preset answer.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    shares.append(Share{path, mimeType, anchor, bytes});
    co_return answer;
}

} // namespace quorvi
