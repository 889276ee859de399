#include "hostwindow.h"

#include "applogger.h"
#include "appmodules.h"
#include "appnavigator.h"
#include "liveawait.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QThread>

// Qt's setter of the global share context (exported by QtGui, declared in
// its private headers, which are not installed here): what
// QGuiApplication's constructor calls with the context it makes.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorvi::host {

void AppDelegate::prepareGraphics()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // Read when the render thread makes its atlas; a value set by the user
    // stands.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", QByteArray::number(kAtlasWidth));
        qputenv("QSG_ATLAS_HEIGHT", QByteArray::number(kAtlasHeight));
    }
    // Qt Quick gives a window a depth buffer to sort its opaque items and a
    // stencil buffer for clips that are not rectangles (under a rotation);
    // the app's scene has neither need: its items are translucent, its clips
    // rectangles. Where no GPU is, Mesa's rasteriser (llvmpipe) draws plain
    // fills and textures on a fast path only into a target without depth and
    // stencil: the live board's frame (a window-sized backdrop texture and
    // its translucent cards) cost about a sixth more with them, a
    // window-sized texture three times as much. Read when Qt makes its first
    // window.
    for (const char *name : {"QSG_NO_DEPTH_BUFFER", "QSG_NO_STENCIL_BUFFER"})
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, "1");
}

void AppDelegate::configure(QGuiApplication &app)
{
    app.setApplicationName(QStringLiteral("quorvi_desk"));
    app.setOrganizationName(QStringLiteral("quorvi"));
    app.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
    keepLargeBlocksMapped();
}

void AppDelegate::keepLargeBlocksMapped()
{
#if defined(__GLIBC__)
    // glibc maps a block above its threshold and gives it back when freed,
    // but raises the threshold to the size of every mapped block freed
    // (up to 32 MiB): after the first page's picture or texture buffers,
    // blocks of that size come from the heap, and one small block left
    // above them keeps the heap from shrinking. A long session then held
    // hundreds of MB freed long before (a jump of 260 to 850 MB after an
    // instrument page). A fixed threshold keeps such blocks mapped.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    // A fixed threshold also keeps glibc from raising its trim threshold
    // (128 KiB) with it: the heaps' tops were then given back and faulted in
    // again on every frame (the render thread and the rasteriser take and
    // free several MB a frame: a 64 MiB heap made and removed ten times a
    // second, a tenth of the live desk's CPU in the kernel). The top of a
    // heap keeps up to 16 MiB, and a heap is only removed beyond that.
    mallopt(M_TRIM_THRESHOLD, kHeapTopBytes);
    mallopt(M_TOP_PAD, kHeapTopBytes);
#endif
}

void AppDelegate::releaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

namespace {

QOpenGLContext *makeShareContext()
{
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        delete context;
        return nullptr;
    }
    return context;
}

} // namespace

SharedGraphicsContext::SharedGraphicsContext()
{
    if (!QOpenGLContext::supportsThreadedOpenGL())
        return; // made at the installation
    QThread *mainThread = QCoreApplication::instance()->thread();
    m_maker = std::thread([this, mainThread] {
        m_context = makeShareContext();
        if (m_context)
            m_context->moveToThread(mainThread); // it is never made current: only shared with
    });
}

SharedGraphicsContext::~SharedGraphicsContext()
{
    if (m_maker.joinable())
        m_maker.join();
    if (m_installed)
        qt_gl_set_global_share_context(nullptr);
    delete m_context;
}

void SharedGraphicsContext::installWhenRootCreated(QQmlApplicationEngine &engine)
{
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [this] { install(); },
                     Qt::SingleShotConnection);
}

void SharedGraphicsContext::install()
{
    if (m_installed)
        return;
    if (m_maker.joinable())
        m_maker.join();
    else
        m_context = makeShareContext();
    m_installed = true;
    if (m_context)
        qt_gl_set_global_share_context(m_context);
    else
        qCWarning(lcCore) << "host: no OpenGL context to share with the web pages";
}

MainWindow::MainWindow(StartupOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_engine(std::make_unique<QQmlApplicationEngine>())
{
}

MainWindow::~MainWindow() = default;

void MainWindow::awakeFromNib()
{
    if (m_awake)
        return;
    m_awake = true;
    // Every plug-in is registered before the app code runs.
    RegisterGeneratedPlugins(m_registry);
    run();
}

QCoro::Task<> MainWindow::run()
{
    // Every module registers its types, routes and per-user services first.
    registerAppModules();
    QUORVI_AWAIT_ALIVE(const auto started, startApp(*m_engine, m_options));
    const bool attached = started.value();
    m_started = attached;
    // A page that left leaves its script objects to the collector's next
    // run, whenever that comes, and its memory free inside the heaps, where
    // the heaps' tops (kHeapTopBytes) and the pages between live blocks keep
    // it resident: a long session held some 30 MB of it. Once the stack has
    // settled after a page left, the collector runs and the free pages go
    // back (once, a few ms).
    m_releaseFreeMemory.setSingleShot(true);
    m_releaseFreeMemory.setInterval(AppDelegate::kReleaseAfterPageLeftMs);
    connect(&m_releaseFreeMemory, &QTimer::timeout, this, [this] {
        m_engine->collectGarbage();
        // After the objects the collector let go (deleted later) are gone.
        QTimer::singleShot(100, this, [] { AppDelegate::releaseFreeMemory(); });
    });
    connect(AppNavigator::instance(), &AppNavigator::entryLeft, &m_releaseFreeMemory, qOverload<>(&QTimer::start));
    if (!attached) {
        qCCritical(lcCore) << "host: the app root could not be created; quitting";
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
    Q_EMIT startFinished(attached);
}

QQuickWindow *MainWindow::window() const
{
    const auto roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

} // namespace quorvi::host
