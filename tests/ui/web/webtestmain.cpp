// GoogleTest main for the web page tests: the web engine must be set up
// before the application object exists.
#include "testmodules.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <gtest/gtest.h>

// GCC says AddressSanitizer with __SANITIZE_ADDRESS__, clang only through
// __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVI_WEB_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QUORVI_WEB_TEST_ASAN)
// The web engine (Chromium inside libQt6WebEngineCore, not built with the
// sanitizers) frees some of its own objects through a pointer to a base of
// another size: a web view's end, QQuickWebEngineViewPrivate's destructor,
// runs QtWebEngineCore::WebContentsAdapter::~WebContentsAdapter(), which
// deletes an 88-byte object of the engine's as a 24-byte one, every frame of
// it inside the library. For the web-engine test programs alone,
// AddressSanitizer skips that one check; every other check, leak detection
// included, stays on, and ASAN_OPTIONS from the environment still apply on
// top.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QUICK_BACKEND").isEmpty())
        qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(true);
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("quorvi-tests"));
    app.setApplicationName(QStringLiteral("quorvi_desk"));
    quorvi::registerTestedModules();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
