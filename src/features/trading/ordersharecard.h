#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// Turns an order result card into a picture: saved into the picture
// gallery, or shared through the platform's share sheet. The picture is the
// card as drawn, at the device pixel ratio of its window, without its
// buttons: while it is taken `capturing` is true, and the card hides what
// binds to it (the save, share and close buttons have no use in a picture).
// A saved picture's toast says where it went.
//
// A shared picture is written into a folder of the app's own (mode 0700,
// the file 0600) and deleted as soon as the share sheet has gone, whatever
// its outcome. Both report only through toasts.
class OrderShareCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *card READ card WRITE setCard NOTIFY cardChanged)
    Q_PROPERTY(bool capturing READ capturing NOTIFY capturingChanged)

public:
    explicit OrderShareCard(QObject *parent = nullptr);

    QQuickItem *card() const { return m_card; }
    void setCard(QQuickItem *card);
    bool capturing() const { return m_capturing; }

    // The card's PNG bytes; nothing when it is not on a shown window or the
    // picture yields no bytes.
    QCoro::Task<std::optional<QByteArray>> captureOrderResultCard();
    QCoro::Task<> saveOrderResultCard();
    // origin: the item the share sheet anchors to (else the card).
    QCoro::Task<> shareOrderResultCard(QQuickItem *origin);
    // The origin's box in window coordinates, else the card's, else empty.
    QRectF shareOriginRect(QQuickItem *origin) const;

    Q_INVOKABLE void save();
    Q_INVOKABLE void share(QQuickItem *origin = nullptr);

    // Where shared pictures are written (made with mode 0700); empty when
    // it cannot be made. Tests point it elsewhere.
    static QString shareFolder();
    static void setShareFolderForTests(const QString &folder);

Q_SIGNALS:
    void cardChanged();
    void capturingChanged();

private:
    void setCapturing(bool on);

    QPointer<QQuickItem> m_card;
    bool m_capturing = false;
};

} // namespace quorvi
