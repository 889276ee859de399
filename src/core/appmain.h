#pragma once

#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>

class QQmlApplicationEngine;

namespace quorvi {

class CredentialStore;

// Where start-up takes its stores from. The defaults are the real ones;
// tests pass a credential-store double and a settings file of their own.
struct StartupOptions {
    std::shared_ptr<CredentialStore> credentialStore; // null: the system credential store
    QString settingsPath;                             // empty: settings.ini in the app's config folder
    // Completes once the attached root has shown its first frame; the
    // key-value store's token entries are read after it. Empty: at once
    // (startApp waits for the root window's first frame).
    std::function<QCoro::Task<>()> firstFrame;
};

// Address of the QML root that startApp loads. The UI kit sets it from its
// entry point (core knows no page of its own); empty until then.
QUrl appRootUrl();
void setAppRootUrl(const QUrl &url);

// The start-up step that refreshes the search desk's hot tickers. The
// market module installs it from its entry point (core knows no feature);
// without one the step is skipped. Awaited; a failure is logged.
void setStartupHotTickerRefresh(std::function<QCoro::Task<>()> refresh);

// The app code's main. In this order: production endpoints; the toolkit
// binding; the direct-connection policy; the key-value store opened
// (awaited, token entries included); ApiProvider, LegacyApiProvider,
// UserStore, PublicConfigController and AppStateController registered (the
// latter restores a stored session and registers DebugSettingsController);
// the hot-ticker refresh; crash reporting, which then runs attachRoot.
// Never throws; failures are logged and reported.
QCoro::Task<> appMain(std::function<bool()> attachRoot, StartupOptions options = {});

// Runs appMain on an engine the host created; attachRoot loads AppRoot and
// wires the locale switch to the engine. Answers whether the root attached.
QCoro::Task<bool> startApp(QQmlApplicationEngine &engine, StartupOptions options = {});

} // namespace quorvi
