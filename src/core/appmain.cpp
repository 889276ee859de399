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
#include "soundeffects.h"
#include "storekeys.h"
#include "translationtable.h"
#include "userstore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>

namespace quorvi {

namespace {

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

    // 4. The key-value store, its token entries included (awaited).
    auto credentials = options.credentialStore;
    if (!credentials)
        credentials = makeSystemCredentialStore(QCoreApplication::applicationName());
    // An already registered store (a second run in one process) is kept.
    auto *store = locator().put(new KeyValueStore(credentials, options.settingsPath), Registration{{}, true, Scope::App});
    QPointer<KeyValueStore> storeGuard(store);
    co_await store->open();
    if (!storeGuard)
        co_return;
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

} // namespace

QCoro::Task<> appMain(std::function<bool()> attachRoot, StartupOptions options)
{
    try {
        auto steps = runSteps(std::move(attachRoot), std::move(options));
        co_await std::move(steps);
    } catch (const std::exception &e) {
        qCCritical(lcCore) << "start-up failed:" << e.what();
        crashReporter().captureError(QString::fromUtf8(e.what()), QStringLiteral("start-up"));
    }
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
    auto running = appMain(std::move(attachRoot), std::move(options));
    co_await std::move(running);
    co_return attached;
}

} // namespace quorvi
