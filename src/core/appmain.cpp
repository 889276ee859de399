#include "appmain.h"

#include "applogger.h"

#include <QQmlApplicationEngine>

namespace quorvi {

QUrl appRootUrl()
{
    return QUrl(QStringLiteral("qrc:/Quorvi/ui/AppRoot.qml"));
}

bool startApp(QQmlApplicationEngine &engine)
{
    installAppLogFilter();
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(appRootUrl());
    return !engine.rootObjects().isEmpty();
}

} // namespace quorvi
