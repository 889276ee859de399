#include "hostwindow.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Embedded web pages draw with OpenGL and share the windows' OpenGL
    // resources: the interface set before the application object, the
    // shared context made beside the start (SharedGraphicsContext, in place
    // of Qt::AA_ShareOpenGLContexts). The web engine itself loads with the
    // first embedded page (its QML import), not at start.
    quorvi::host::AppDelegate::prepareGraphics();
    QGuiApplication app(argc, argv);
    quorvi::host::SharedGraphicsContext sharedContext;
    quorvi::host::AppDelegate::configure(app);

    quorvi::host::MainWindow window;
    sharedContext.installWhenRootCreated(window.engine());
    window.awakeFromNib();
    return app.exec();
}
