#include "hostwindow.h"

#include "appstatecontroller.h"

#include "credentialstore.h"
#include "keyvaluestore.h"
#include "servicelocator.h"
#include "testutil.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The sanitizers bring an allocator of their own, with no such threshold.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVI_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVI_OWN_ALLOCATOR 1
#endif

using namespace quorvi;
using namespace quorvi::test;

#if defined(__GLIBC__) && !defined(QUORVI_OWN_ALLOCATOR)
// What a frame takes and frees at the top of a heap (blocks below the mmap
// threshold) stays with the process: given back at once (glibc's trim
// threshold of 128 KiB, frozen there by a fixed mmap threshold), it was
// faulted in again on every frame. First in the program, while the heap has
// no free space inside it from the other tests' windows (else the blocks
// come from there and it skips).
TEST(HostHeap, TopFreedAfterAFrameStaysWithTheProcess)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    ASSERT_TRUE(app);
    host::AppDelegate::configure(*app);
    const auto heap = [] { return mallinfo2().arena; };
    constexpr size_t kBlock = 256u << 10;
    constexpr int kBlocks = 32; // 8 MiB
    const size_t before = heap();
    static void *volatile blocks[kBlocks];
    for (auto &block : blocks) {
        block = std::malloc(kBlock);
        ASSERT_TRUE(block);
    }
    const size_t peak = heap();
    if (peak < before + (6u << 20)) {
        for (auto &block : blocks)
            std::free(block);
        GTEST_SKIP() << "the blocks came from free space inside the heap";
    }
    for (int i = kBlocks - 1; i >= 0; --i)
        std::free(blocks[i]);
    EXPECT_GE(heap() + (1u << 20), peak) << "the heap's top was given back";
}
#endif

TEST(Host, RegistersThePluginsInOrderThenStartsTheAppAndQuitsWithItsWindow)
{
    QTemporaryDir dir;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    ASSERT_TRUE(app);
    host::AppDelegate::configure(*app);
    EXPECT_TRUE(app->quitOnLastWindowClosed());

    auto window = std::make_unique<host::MainWindow>(
        StartupOptions{std::make_shared<MemoryCredentialStore>(), dir.filePath(QStringLiteral("settings.ini"))});
    window->awakeFromNib();

    const QStringList requested = window->registry().requestedKeys();
    const QStringList registered = window->registry().registeredKeys();
    ASSERT_EQ(requested.size(), 23);
    EXPECT_EQ(registered.size(), 22);
    EXPECT_EQ(requested.at(0), QStringLiteral("AppBadgePlugin"));
    EXPECT_EQ(requested.at(6), QStringLiteral("MessagingPlugin"));
    EXPECT_EQ(requested.at(14), QStringLiteral("CrashReportingPlugin"));
    EXPECT_EQ(requested.at(17), QStringLiteral("SqliteLibraryPlugin"));
    EXPECT_FALSE(registered.contains(QStringLiteral("SqliteLibraryPlugin"))) << "requested, nothing registered";
    EXPECT_EQ(requested.last(), QStringLiteral("WebViewPlugin"));

    ASSERT_TRUE(waitUntil([&] { return window->started().has_value(); }, 10000));
    ASSERT_TRUE(*window->started());
    QQuickWindow *root = window->window();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->title(), QStringLiteral("quorvi_desk"));
    EXPECT_TRUE(root->isVisible());
    auto *routeHost = root->findChild<QObject *>(QStringLiteral("routeHost"));
    ASSERT_TRUE(routeHost);
    EXPECT_EQ(routeHost->property("currentRoute").toString(), QStringLiteral("/start"));
    // The stored session is read once the window has shown its first frame.
    EXPECT_TRUE(waitUntil([] {
        const auto *store = locator().find<KeyValueStore>();
        return store && !store->credentialsPending();
    }, 5000));

    EXPECT_TRUE(root->grabWindow().save(QDir(outputDir(QStringLiteral("host"))).filePath(QStringLiteral("approot.png"))));

    // A language or theme switch reaches open pages without a restart.
    QQmlComponent page(&window->engine());
    page.setData("import QtQuick\nimport Quorvi.Ui\nText { text: qsTrId(\"common_tip\"); "
                 "property bool dark: Theme.isDarkTheme }",
                 QUrl(QStringLiteral("qrc:/test/Page.qml")));
    std::unique_ptr<QObject> text(page.create());
    ASSERT_TRUE(text) << page.errorString().toStdString();
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Tip"));
    auto *state = locator().find<AppStateController>();
    state->applyLocaleTypeName(QStringLiteral("zh"));
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("提示"));
    EXPECT_EQ(root->property("locale").value<QLocale>().name(), QStringLiteral("zh_CN"));
    const bool wasDark = text->property("dark").toBool();
    state->setThemeMode(wasDark ? AppStateController::ThemeMode::light : AppStateController::ThemeMode::dark);
    EXPECT_TRUE(waitUntil([&] { return text->property("dark").toBool() != wasDark; }, 2000));
    state->applyLocaleTypeName(QStringLiteral("en"));
    text.reset();

    // Closing the only window ends the application loop.
    QTimer::singleShot(0, root, [root] { root->close(); });
    QTimer failSafe;
    failSafe.setSingleShot(true);
    QObject::connect(&failSafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failSafe.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);

    window.reset();
    locator().clearAll();
}

#if defined(__GLIBC__) && !defined(QUORVI_OWN_ALLOCATOR)
// A large block freed goes back to the system even after a larger one was
// freed before it: glibc's own rule then takes such blocks from the heap,
// where they stay resident after they are freed.
TEST(Host, LargeBlocksStayMappedAfterALargerOneWasFreed)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    ASSERT_TRUE(app);
    host::AppDelegate::configure(*app);
    const auto mapped = [] { return mallinfo2().hblkhd; };
    // Through a volatile pointer, so that the compiler keeps the blocks.
    static void *volatile block = nullptr;
    block = std::malloc(24u << 20);
    ASSERT_TRUE(block);
    std::free(block); // glibc alone would now take blocks below 24 MiB from the heap
    const size_t before = mapped();
    block = std::malloc(8u << 20);
    ASSERT_TRUE(block);
    EXPECT_GE(mapped(), before + (8u << 20)) << "an 8 MiB block came from the heap";
    std::free(block);
    EXPECT_LT(mapped(), before + (8u << 20)) << "the block was not given back";
}

#endif

TEST(Host, ProgramStartsOffscreen)
{
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QUORVI_DESK_PATH), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    QByteArray output;
    const bool attached = waitUntil(
        [&] {
            output += program.readAll();
            return output.contains("app root attached") || program.state() == QProcess::NotRunning;
        },
        30000);
    EXPECT_TRUE(attached && output.contains("app root attached")) << output.toStdString();
    EXPECT_TRUE(output.contains("stand-in")) << "stand-ins say so in the log";
    EXPECT_EQ(program.state(), QProcess::Running) << output.toStdString();
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("config/quorvi/quorvi_desk/settings.ini"))));
}
