#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// Fixed settings of the app root, for the route host and the window.
// QML: the singleton AppRootConfig.
class AppRootConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString initialRoute READ initialRoute CONSTANT)
    Q_PROPERTY(QString fallbackLocale READ fallbackLocale CONSTANT)
    Q_PROPERTY(QStringList supportedLocales READ supportedLocales CONSTANT)

public:
    static constexpr const char *kTitle = "quorvi_desk";
    static constexpr const char *kInitialRoute = "/start";

    explicit AppRootConfig(QObject *parent = nullptr) : QObject(parent) {}

    QString title() const { return QString::fromLatin1(kTitle); }
    QString initialRoute() const { return QString::fromLatin1(kInitialRoute); }
    // "en_US"
    QString fallbackLocale() const;
    // "en_US", "zh_CN", "ja_JP", in this order.
    QStringList supportedLocales() const;
};

} // namespace quorvi
