// GoogleTest main with a Qt application, so that tests can use the event
// loop, timers, networking and offscreen rendering.
#include "testmodules.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("QT_QUICK_BACKEND").isEmpty())
        qputenv("QT_QUICK_BACKEND", "software");
    // Keep tests away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // Test mode puts the app's data, cache and config under ~/.qttest, one
    // folder for every test program running at the same time: two programs
    // signing the same user in removed and wrote each other's chat database.
    // Each program gets a home of its own; the system's caches (fonts,
    // shaders) stay where they were.
    if (qgetenv("XDG_CACHE_HOME").isEmpty())
        qputenv("XDG_CACHE_HOME", QFile::encodeName(QDir::homePath() + QStringLiteral("/.cache")));
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quorvi-test-home-XXXXXX"));
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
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
