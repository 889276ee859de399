#pragma once

#include <QUrl>

class QQmlApplicationEngine;

namespace quorvi {

// Address of the QML root inside the app library.
QUrl appRootUrl();

// Runs the app code on an engine the host created: loads the root.
// Answers false when the root could not be created.
bool startApp(QQmlApplicationEngine &engine);

} // namespace quorvi
