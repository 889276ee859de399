#include "hostwindow.h"

#include <QGuiApplication>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    // Embedded web pages draw with OpenGL and share the windows' OpenGL
    // resources: both set before the application object. The web engine
    // itself loads with the first embedded page (its QML import), not at
    // start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    quorvi::host::AppDelegate::configure(app);

    quorvi::host::MainWindow window;
    window.awakeFromNib();
    return app.exec();
}
