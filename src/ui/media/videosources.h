#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "sharedsingleton.h"

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// QML access to playableVideoUrl: what the video player may open.
class VideoSources : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(VideoSources)
public:
    Q_INVOKABLE QUrl playableUrl(const QString &text) const;

private:
    explicit VideoSources(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
