#include "hostwindow.h"

#include <QGuiApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

int main(int argc, char *argv[])
{
    // Web pages embedded later need this before the application object.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    quorvi::host::AppDelegate::configure(app);

    quorvi::host::MainWindow window;
    window.awakeFromNib();
    return app.exec();
}
