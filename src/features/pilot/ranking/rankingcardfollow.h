#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

// The follow state of one ranking card: followed (from the card's data,
// then from accepted answers) and busy while a request runs, so that one
// press sends one request. A card rebuilt for another pilot, or with a
// changed follow flag, takes the data's flag again.
class RankingCardFollow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY dataChanged)
    Q_PROPERTY(bool dataFollowed READ dataFollowed WRITE setDataFollowed NOTIFY dataChanged)
    Q_PROPERTY(bool followed READ followed NOTIFY followedChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool isSelf READ isSelf NOTIFY dataChanged)

public:
    explicit RankingCardFollow(QObject *parent = nullptr);

    QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    bool dataFollowed() const { return m_dataFollowed; }
    void setDataFollowed(bool followed);
    bool followed() const { return m_followed; }
    bool busy() const { return m_busy; }
    bool isSelf() const;

    Q_INVOKABLE void toggle();
    QCoro::Task<> toggleRankingCardFollow();

Q_SIGNALS:
    void dataChanged();
    void followedChanged();
    void busyChanged();

private:
    void setFollowed(bool followed);
    void setBusy(bool busy);

    QString m_userId;
    bool m_dataFollowed = false;
    bool m_followed = false;
    bool m_busy = false;
};

} // namespace quorvi
