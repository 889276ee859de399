// GoogleTest main with a Qt application, so that tests can use the event
// loop, timers, networking and offscreen rendering.
#include "testmodules.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("QT_QUICK_BACKEND").isEmpty())
        qputenv("QT_QUICK_BACKEND", "software");
    // Keep tests away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    // Qt Quick picks its render loop once, at the first window. Picked later,
    // while a page was loading under heavy load, it was seen to fall on the
    // OpenGL loop despite the variable above, which has no context offscreen
    // and aborts the test. One window made here settles it on the software one.
    { QQuickWindow settleRenderLoop; }
    app.setOrganizationName(QStringLiteral("quorvi-tests"));
    app.setApplicationName(QStringLiteral("quorvi_desk"));
    quorvi::registerTestedModules();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
