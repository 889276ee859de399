#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "sharedsingleton.h"

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// Asks for the photo library before a picker opens: true when access is
// granted or limited. A refusal (denied, permanently denied, restricted)
// shows showPermissionDeniedDialog once, with the title "无法访问相册" and
// the text "您已关闭照片访问权限，建议允许访问「所有照片」".
QCoro::Task<bool> requestPhotoPermission();

// A modal dialog over the app's window for a refused system permission: the
// caller's title and text, a filled button "前往设置" that opens this app's
// page in the system settings and closes the dialog, and a text button
// "我知道了" that only closes it. Logged and skipped when no app window is
// shown. Answers the dialog (null when none could be shown).
QObject *showPermissionDeniedDialog(const QString &title, const QString &message);

// What the dialog's settings button does, for QML.
class PermissionSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(PermissionSettings)
public:
    Q_INVOKABLE bool openAppSettings();

private:
    explicit PermissionSettings(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
