#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace quorvi {

// How a share ended.
enum class ShareOutcome { success, dismissed, unavailable };

// The system's share sheet: offers a file to other apps.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual QString backendName() const = 0;
    // Offers the file (of the MIME type) anchored at the rectangle in window
    // coordinates; finishes when the sheet has gone. The file may be deleted
    // once this returns.
    virtual QCoro::Task<ShareOutcome> shareFile(QString path, QString mimeType, QRectF anchor) = 0;
};

// The sheet in use: a registered one, or the desktop stand-in.
ShareSheet &shareSheet();
void setShareSheet(std::shared_ptr<ShareSheet> sheet);

// Linux stand-in: there is no share sheet, so a picture is copied to the
// clipboard (any other file, or a session without a clipboard, is
// unavailable).
class ClipboardShareSheet : public ShareSheet {
public:
    QString backendName() const override { return QStringLiteral("clipboard"); }
    QCoro::Task<ShareOutcome> shareFile(QString path, QString mimeType, QRectF anchor) override;
};

// Test double: records each share (with the file's bytes at that moment)
// and answers `answer`.
class FakeShareSheet : public ShareSheet {
public:
    QString backendName() const override { return QStringLiteral("fake"); }
    QCoro::Task<ShareOutcome> shareFile(QString path, QString mimeType, QRectF anchor) override;

    struct Share {
        QString path;
        QString mimeType;
        QRectF anchor;
        QByteArray bytes;
    };
    QList<Share> shares;
    ShareOutcome answer = ShareOutcome::success;
};

} // namespace quorvi
