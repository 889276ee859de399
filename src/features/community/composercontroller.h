#pragma once

#include "postmodels.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvi {

class MomentsController;

// The post composer's state, as long as its sheet: the visibility, the
// text, and the media (up to nine pictures, or one video of at most 16 s),
// reordered by dragging and removed by dropping on the delete zone in the
// window's bottom-right corner. Post hands them to the feed's
// publishPost, which holds the publication from then on (its `publishing`
// keeps Post busy, also in a composer opened again).
class ComposerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The feed that publishes (the community home's).
    Q_PROPERTY(quorvi::MomentsController *moments READ moments WRITE setMoments NOTIFY momentsChanged)
    // [{video, path, preview (a file address)}] in display order.
    Q_PROPERTY(QVariantList mediaItems READ mediaItems NOTIFY mediaChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY mediaChanged)
    // The add tile shows: no video and fewer than nine items.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY mediaChanged)
    Q_PROPERTY(bool picking READ picking NOTIFY pickingChanged)
    // 0 everyone, 1 friends, 2 only me; its label and the three labels.
    Q_PROPERTY(int visibility READ visibility WRITE setVisibility NOTIFY visibilityChanged)
    Q_PROPERTY(QString visibilityLabel READ visibilityLabel NOTIFY visibilityChanged)
    Q_PROPERTY(QStringList visibilityLabels READ visibilityLabels CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY dragChanged)
    Q_PROPERTY(bool overDeleteZone READ overDeleteZone NOTIFY dragChanged)

public:
    static constexpr int kMaxPictures = 9;
    static constexpr int kMaxVideoSeconds = 16;

    explicit ComposerController(QObject *parent = nullptr);

    MomentsController *moments() const { return m_moments; }
    void setMoments(MomentsController *moments);
    const QList<ComposerMediaItem> &items() const { return m_items; }
    QVariantList mediaItems() const;
    bool hasVideo() const { return m_items.size() == 1 && m_items.front().video; }
    bool canAdd() const { return !hasVideo() && m_items.size() < kMaxPictures; }
    bool picking() const { return m_picking; }
    int visibility() const { return m_visibility; }
    void setVisibility(int index);
    QString visibilityLabel() const;
    QStringList visibilityLabels() const;
    // The wire code of the choice: 1 everyone, 2 friends, 3 only the author.
    int visibilityCode() const { return m_visibility + 1; }
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool dragging() const { return m_dragging; }
    bool overDeleteZone() const { return m_overDeleteZone; }

    // The add tile: the picker (nine pictures or one video); its choice
    // replaces the media; leaving it changes nothing.
    Q_INVOKABLE void pickMedia();
    // Dragging: the item moves to the cell it is over; the delete zone is
    // entered when x + extent passes the window's width - 100 and y +
    // extent its height - 100, left when either falls below; dropped in
    // it, the item goes.
    Q_INVOKABLE void moveItem(int from, int to);
    Q_INVOKABLE void dragStarted();
    Q_INVOKABLE void dragMoved(qreal x, qreal y, qreal extent, qreal windowWidth, qreal windowHeight);
    Q_INVOKABLE void dragEnded(int index);
    // Post: nothing while the feed publishes, or without text and media.
    Q_INVOKABLE bool publish();

    // The length of a local video in whole seconds, or none when it cannot
    // be read (tests give their own).
    using DurationProbe = std::function<QCoro::Task<std::optional<int>>(QString path)>;
    static void setDurationProbe(DurationProbe probe);

    QCoro::Task<> pick();

Q_SIGNALS:
    void momentsChanged();
    void mediaChanged();
    void pickingChanged();
    void visibilityChanged();
    void textChanged();
    void dragChanged();

private:
    void setItems(QList<ComposerMediaItem> items);

    QPointer<MomentsController> m_moments;
    QList<ComposerMediaItem> m_items;
    bool m_picking = false;
    int m_visibility = 0;
    QString m_text;
    bool m_dragging = false;
    bool m_overDeleteZone = false;
};

} // namespace quorvi
