#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

namespace quorvi {

// The address of a QML file of one of the app's QML modules, by the module's
// URI and the file's path below the module's folder:
//   moduleQmlUrl(u"Quorvi.Auth", "LoginPage.qml")  -> qrc:/Quorvi/Auth/LoginPage.qml
//   moduleQmlUrl(u"Quorvi.Ui", "home/DesktopHomePage.qml")
QUrl moduleQmlUrl(QStringView uri, const QString &path);

} // namespace quorvi
