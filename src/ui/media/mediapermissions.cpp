/*
 * Asks the permission service for photo access and, on a refusal, builds a QML dialog over the
 * app's window. The dialog is not awaited, so the caller gets its false while the dialog is still
 * open.
 */
#include "mediapermissions.h"

#include "applogger.h"
#include "mediaassetpicker.h"
#include "permissions.h"
#include "qmlmodule.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvi {

QCoro::Task<bool> requestPhotoPermission()
{
    const PermissionStatus status = co_await permissionService().request(PermissionKind::photos);
    if (permissionAllows(status))
        co_return true;
    showPermissionDeniedDialog(QStringLiteral("无法访问相册"), QStringLiteral("您已关闭照片访问权限，建议允许访问「所有照片」"));
    co_return false;
}

QObject *showPermissionDeniedDialog(const QString &title, const QString &message)
{
    QQuickWindow *window = appDialogWindow();
    QQmlEngine *engine = qmlEngineOfWindow(window);
    if (!engine) {
        qCWarning(lcUi) << "permission dialog: no app window to show it over";
        return nullptr;
    }
    QQmlComponent component(engine, moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("media/PermissionDeniedDialog.qml")));
    QObject *dialog = component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
                                                             {QStringLiteral("title"), title},
                                                             {QStringLiteral("message"), message}});
    if (!dialog) {
        qCWarning(lcUi).noquote() << "permission dialog: could not be made:" << component.errorString();
        return nullptr;
    }
    // The initial property "parent" only places the dialog; this QObject parent owns it, so it
    // goes with the window's content even if it is never closed.
    dialog->setParent(window->contentItem());
    // The string form connects to a signal known only at run time. deleteLater() lets the other
    // handlers of closed() finish before the dialog is destroyed.
    QObject::connect(dialog, SIGNAL(closed()), dialog, SLOT(deleteLater()));
    QMetaObject::invokeMethod(dialog, "open");
    return dialog;
}

bool PermissionSettings::openAppSettings()
{
    return permissionService().openAppSettings();
}

} // namespace quorvi
