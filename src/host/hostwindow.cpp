#include "hostwindow.h"

#include "applogger.h"
#include "appmodules.h"
#include "liveawait.h"

#include <QGuiApplication>
#include <QQuickWindow>

namespace quorvi::host {

void AppDelegate::configure(QGuiApplication &app)
{
    app.setApplicationName(QStringLiteral("quorvi_desk"));
    app.setOrganizationName(QStringLiteral("quorvi"));
    app.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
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
