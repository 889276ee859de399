#pragma once

#include "appmain.h"
#include "pluginregistry.h"

#include <QObject>
#include <QTimer>
#include <QQmlApplicationEngine>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <thread>

class QGuiApplication;
class QOpenGLContext;
class QQuickWindow;

namespace quorvi::host {

// The application delegate's one rule: closing the last window quits.
struct AppDelegate {
    static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
    // Before the application object: the graphics interface (OpenGL, which
    // the embedded web pages draw with) and the size of the scene graph's
    // texture atlas for small pictures (kAtlasWidth x kAtlasHeight, unless
    // QSG_ATLAS_WIDTH / QSG_ATLAS_HEIGHT are set). Qt sizes the atlas after
    // the window (2048 x 1024, 8 MB, for 1280 x 800), made in full with the
    // first picture shown (the start page's logo); the app's pictures are
    // icons, logos and avatars, a picture that does not fit gets a texture
    // of its own. And windows without depth and stencil buffers (unless
    // QSG_NO_DEPTH_BUFFER / QSG_NO_STENCIL_BUFFER are set; "" asks for them):
    // the scene is 2D and every clip in it a rectangle (a scissor).
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 512;
    static void prepareGraphics();
    // Also keeps large blocks out of the heap (keepLargeBlocksMapped).
    static void configure(QGuiApplication &app);
    // Blocks of at least kLargeBlockBytes are mapped on their own and given
    // back to the system when freed; up to kHeapTopBytes free at a heap's top
    // stay with the process (glibc; elsewhere nothing).
    static constexpr int kLargeBlockBytes = 1 << 20;
    static constexpr int kHeapTopBytes = 16 << 20;
    static void keepLargeBlocksMapped();
    // Gives the free pages inside the heaps back to the system (glibc;
    // elsewhere nothing). The window does it once no page has left the
    // stack for kReleaseAfterPageLeftMs.
    static void releaseFreeMemory();
    static constexpr int kReleaseAfterPageLeftMs = 2000;
};

// The OpenGL context that the windows and the embedded web pages share
// (Qt's global share context). With Qt::AA_ShareOpenGLContexts Qt makes it
// in QGuiApplication's constructor, on the main thread before anything
// else; with a software rasteriser that loads the driver and was the
// largest single cost before the first frame. Made here on a thread of its
// own while the app code starts, and installed when the engine has created
// the root window, before that window makes its own context (which shares
// with it) on its first frame. Make it right after the application object,
// instead of setting the attribute; it goes before the application object.
// Where a context cannot be made off the main thread it is made at the
// installation; where none can be made at all (no OpenGL), none is shared.
class SharedGraphicsContext {
public:
    SharedGraphicsContext();
    ~SharedGraphicsContext();
    SharedGraphicsContext(const SharedGraphicsContext &) = delete;
    SharedGraphicsContext &operator=(const SharedGraphicsContext &) = delete;

    // Installs the context once the engine created its first root object.
    void installWhenRootCreated(QQmlApplicationEngine &engine);
    // Waits for the context and makes it the global share context (once).
    void install();
    // The installed context; null before, or when none could be made.
    QOpenGLContext *context() const { return m_installed ? m_context : nullptr; }

private:
    std::thread m_maker;
    QOpenGLContext *m_context = nullptr;
    bool m_installed = false;
};

// The main window of the host: it owns the engine (the toolkit's view
// controller) and the plug-in registry. awakeFromNib registers the platform
// plug-ins and then lets the engine run the app code, which opens the
// window (AppRoot).
class MainWindow : public QObject {
    Q_OBJECT
public:
    explicit MainWindow(StartupOptions options = {}, QObject *parent = nullptr);
    ~MainWindow() override;

    void awakeFromNib();

    PluginRegistry &registry() { return m_registry; }
    QQmlApplicationEngine &engine() { return *m_engine; }
    // The root window once the app code attached it.
    QQuickWindow *window() const;
    // Set once the app code's start-up finished: whether the root attached.
    std::optional<bool> started() const { return m_started; }

Q_SIGNALS:
    void startFinished(bool attached);

private:
    QCoro::Task<> run();

    StartupOptions m_options;
    PluginRegistry m_registry;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::optional<bool> m_started;
    bool m_awake = false;
    QTimer m_releaseFreeMemory;
};

} // namespace quorvi::host
