#include "appmain.h"

#include "apiclients.h"
#include "apiprovider.h"
#include "applogger.h"
#include "appstatecontroller.h"
#include "buildsettings.h"
#include "crashreporter.h"
#include "credentialstore.h"
#include "endpoints.h"
#include "firebaseservice.h"
#include "keyvaluestore.h"
#include "publicconfigcontroller.h"
#include "pushmessaging.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "signalawait.h"
#include "soundeffects.h"
#include "storekeys.h"
#include "timing.h"
#include "translationtable.h"
#include "userstore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

namespace quorvi {

namespace {

// How long the token read waits for the root's first frame at most.
constexpr timing::Ms kFirstFrameWait{3000};

QUrl &rootUrl()
{
    static QUrl url;
    return url;
}

} // namespace

QUrl appRootUrl()
{
    return rootUrl();
}

void setAppRootUrl(const QUrl &url)
{
    rootUrl() = url;
}

namespace {
std::function<QCoro::Task<>()> &hotTickerRefresh()
{
    static std::function<QCoro::Task<>()> refresh;
    return refresh;
}
} // namespace

void setStartupHotTickerRefresh(std::function<QCoro::Task<>()> refresh)
{
    hotTickerRefresh() = std::move(refresh);
}

namespace {

QCoro::Task<> runSteps(std::function<bool()> attachRoot, StartupOptions options)
{
    // 1. Production endpoints.
    setEndpoints(ApiEnvironment::production);

    // 2. The toolkit binding: the Qt application object exists before the
    //    app code runs.
    if (!QCoreApplication::instance())
        qCWarning(lcCore) << "start-up: no application object";

    // 3. Every HTTP and WebSocket client connects directly.
    DirectProxyPolicy::install();

    // 4. The key-value store's file. Its token entries are read after the
    //    start (appMain, below): the first page needs no token, and the
    //    system credential store can take long to answer (a library to
    //    load, a bus to start, a locked keyring: up to its time-out). A
    //    stored session is restored once they are in (AppStateController),
    //    and the start page decides only then.
    auto credentials = options.credentialStore;
    if (!credentials)
        credentials = makeSystemCredentialStore(QCoreApplication::applicationName());
    // An already registered store (a second run in one process) is kept.
    auto *store = locator().put(new KeyValueStore(credentials, options.settingsPath), Registration{{}, true, Scope::App});
    store->openFile();
    setSoundEffectsEnabledReader([] {
        auto *s = locator().find<KeyValueStore>();
        return s ? readSoundEffectsEnabled(*s) : true;
    });

    // 5. Services, each started at once, in this order.
    locator().put(new ApiProvider);
    locator().put(new LegacyApiProvider, Registration{QString::fromLatin1(kLegacyApiProviderTag)});
    locator().put(new UserStore(store), Registration{{}, true, Scope::App});
    locator().put(new PublicConfigController, Registration{{}, true, Scope::App});
    locator().put(new AppStateController(nullptr));

    // 6. The search desk's hot tickers (installed by the market module).
    if (const auto &refresh = hotTickerRefresh()) {
        try {
            auto hot = refresh();
            co_await std::move(hot);
        } catch (const std::exception &e) {
            qCWarning(lcCore) << "start-up: the hot-ticker refresh failed:" << e.what();
        }
    }

    // Push messages received in the background are logged.
    if (auto *push = pushMessaging())
        push->setBackgroundHandler(_firebaseMessagingBackgroundHandler);

    // 7. Crash reporting, which then runs the app.
    CrashReportOptions crash{QString::fromLatin1(build::crashReportDsn), 0.6, 0.6};
    std::function<QCoro::Task<>()> appRunner = [attachRoot]() -> QCoro::Task<> {
        if (!attachRoot())
            throw std::runtime_error("the app root could not be attached");
        co_return;
    };
    // GCC 12 destroys by-value arguments of a coroutine call twice when the
    // call stands inside the co_await expression: build the task first.
    auto reporting = crashReporter().init(std::move(crash), std::move(appRunner));
    co_await std::move(reporting);
}

// Completes once the window has shown its first frame, after
// kFirstFrameWait at the most, or at once without a shown window.
// frameSwapped comes from the render thread: it reaches this thread through
// the event loop, queued to the timer that also ends the wait.
QCoro::Task<> untilFirstFrame(QPointer<QQuickWindow> window)
{
    if (!window || !window->isVisible())
        co_return;
    QTimer done;
    done.setSingleShot(true);
    done.start(timing::realDuration(kFirstFrameWait));
    QObject::connect(window.data(), &QQuickWindow::frameSwapped, &done, [&done] { done.start(0); },
                     Qt::QueuedConnection);
    co_await SignalOrEnd(&done, &QTimer::timeout);
}

// The key-value store's token entries, once the root has shown its first
// frame.
QCoro::Task<> readCredentialsAfter(QPointer<KeyValueStore> store, std::function<QCoro::Task<>()> firstFrame)
{
    if (firstFrame) {
        auto shown = firstFrame();
        co_await std::move(shown);
    }
    if (store)
        co_await store->readCredentials();
}

} // namespace

QCoro::Task<> appMain(std::function<bool()> attachRoot, StartupOptions options)
{
    auto firstFrame = options.firstFrame;
    try {
        auto steps = runSteps(std::move(attachRoot), std::move(options));
        co_await std::move(steps);
    } catch (const std::exception &e) {
        qCCritical(lcCore) << "start-up failed:" << e.what();
        crashReporter().captureError(QString::fromUtf8(e.what()), QStringLiteral("start-up"));
    }
    // Whatever the steps reached: whoever waits for the stored session
    // (the start page) is answered.
    if (auto *store = locator().find<KeyValueStore>(); store && store->credentialsPending())
        startInBackground(readCredentialsAfter(store, std::move(firstFrame)), QStringLiteral("reading the stored session"));
}

QCoro::Task<bool> startApp(QQmlApplicationEngine &engine, StartupOptions options)
{
    installAppLogFilter();
    QPointer<QQmlApplicationEngine> enginePtr(&engine);
    bool attached = false;
    std::function<bool()> attachRoot = [enginePtr, &attached]() {
            if (!enginePtr)
                return false;
            if (auto *app = locator().find<AppStateController>()) {
                // A locale switch re-evaluates every bound text on every open page.
                app->setLocaleApplier([enginePtr](const QLocale &locale) {
                    QLocale::setDefault(locale);
                    applyTranslationLocale(enginePtr.data(), locale);
                });
                QLocale::setDefault(app->locale());
                applyTranslationLocale(nullptr, app->locale());
            }
            if (appRootUrl().isEmpty()) {
                qCCritical(lcCore) << "start-up: no app root registered (is the UI kit's module registered?)";
                return false;
            }
            enginePtr->addImportPath(QStringLiteral("qrc:/"));
            enginePtr->load(appRootUrl());
            attached = !enginePtr->rootObjects().isEmpty();
            if (attached)
                qCInfo(lcCore) << "start-up: app root attached";
            return attached;
    };
    if (!options.firstFrame) {
        options.firstFrame = [enginePtr]() -> QCoro::Task<> {
            const QObjectList roots = enginePtr ? enginePtr->rootObjects() : QObjectList();
            QPointer<QQuickWindow> window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
            co_await untilFirstFrame(window);
        };
    }
    auto running = appMain(std::move(attachRoot), std::move(options));
    co_await std::move(running);
    co_return attached;
}

} // namespace quorvi
