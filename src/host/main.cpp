#include "appmain.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quorvi_desk"));
    app.setOrganizationName(QStringLiteral("quorvi"));
    // Closing the last window quits.
    app.setQuitOnLastWindowClosed(true);

    QQmlApplicationEngine engine;
    if (!quorvi::startApp(engine))
        return 1;
    return app.exec();
}
