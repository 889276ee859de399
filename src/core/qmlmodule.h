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

// A QML module's types are registered when QML first imports the module:
// Qt then calls the module's generated qml_register_types_<URI>, which the
// module's generated registration names. A start thus registers only what
// its first page imports (registering every module's types made the start
// read the type data of the whole library). A module's entry point hands
// its function here instead of calling it: the reference keeps the
// registration linked into every program that links the module.
void keepQmlTypes(void (*registerTypes)());

} // namespace quorvi
