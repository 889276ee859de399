/*
 * Walks a fixed table of plug-in keys, requests a registrar for each and runs the entry's function
 * on it. That function logs how the service is provided and marks the registrar, which is what
 * later separates the registered keys from the requested ones. Two entries also install an object
 * that the rest of the program reaches through a global setter: push messaging and the crash
 * reporter.
 */
#include "pluginregistry.h"

#include "applogger.h"
#include "crashreporter.h"
#include "pushmessaging.h"

namespace quorvi {

// Appends without looking for an existing key, so asking twice for one key gives two registrars
// and lists the key twice. The returned reference stays valid as more are added, because a deque
// does not move its elements when it grows at the end; a vector would break callers that hold one.
PluginRegistrar &PluginRegistry::registrarForPlugin(const QString &key)
{
    return m_registrars.emplace_back(key);
}

QStringList PluginRegistry::requestedKeys() const
{
    QStringList keys;
    for (const auto &r : m_registrars)
        keys << r.key();
    return keys;
}

// Filters on the mark at the time of the call, so a registrar marked later shows up in its request
// position, not at the end.
QStringList PluginRegistry::registeredKeys() const
{
    QStringList keys;
    for (const auto &r : m_registrars)
        if (r.isRegistered())
            keys << r.key();
    return keys;
}

namespace {

using Register = void (*)(PluginRegistrar &);

// A service Qt provides on this machine; the app code uses the Qt module.
void viaQt(PluginRegistrar &registrar, const char *module)
{
    qCDebug(lcPlatform).noquote() << registrar.key() << "- served by" << module;
    registrar.markRegistered();
}

// A service this machine lacks: a stand-in that does the least asked.
void standIn(PluginRegistrar &registrar, const char *what)
{
    qCInfo(lcPlatform).noquote() << registrar.key() << "- stand-in:" << what;
    registrar.markRegistered();
}

// One row of the table. The function is a plain pointer, so the lambdas that fill it cannot
// capture anything; what they need must come through the registrar or from globals.
struct PluginEntry {
    const char *key;
    Register registerWith; // null: the registrar is requested and left unused
};

// Row order is the order in which registrars are requested and in which both key lists come out.
// The text beside each key goes to the log and selects nothing.
const PluginEntry kPlugins[] = {
    {"AppBadgePlugin", [](PluginRegistrar &r) { standIn(r, "no app icon badge on this machine; badge counts are dropped"); }},
    {"AudioSessionPlugin", [](PluginRegistrar &r) { standIn(r, "no audio session to configure on this machine"); }},
    {"ConnectivityPlugin", [](PluginRegistrar &r) { viaQt(r, "QNetworkInformation"); }},
    {"DeviceInfoPlugin", [](PluginRegistrar &r) { viaQt(r, "QSysInfo"); }},
    {"FilePickerPlugin", [](PluginRegistrar &r) { viaQt(r, "QtQuick.Dialogs"); }},
    {"MessagingCorePlugin", [](PluginRegistrar &r) { standIn(r, "no push messaging client to start on this machine"); }},
    {"MessagingPlugin",
     [](PluginRegistrar &r) {
         // Replaces whatever push messaging was set before, together with a background handler it
         // may have kept. A handler therefore has to be set after registration has run.
         setPushMessaging(std::make_shared<PushMessagingStandIn>());
         standIn(r, "push messaging installed; no message will arrive");
     }},
    {"ImageCompressPlugin", [](PluginRegistrar &r) { viaQt(r, "QImageWriter"); }},
    {"LocalNotificationsPlugin", [](PluginRegistrar &r) { standIn(r, "no local notifications on this machine"); }},
    {"ImageEditorPlugin", [](PluginRegistrar &r) { viaQt(r, "the app's own crop and rotate page"); }},
    {"AudioPlayerPlugin", [](PluginRegistrar &r) { viaQt(r, "QtMultimedia"); }},
    {"PackageInfoPlugin", [](PluginRegistrar &r) { viaQt(r, "QCoreApplication"); }},
    {"StandardFoldersPlugin", [](PluginRegistrar &r) { viaQt(r, "QStandardPaths"); }},
    {"PhotoLibraryPlugin", [](PluginRegistrar &r) { standIn(r, "no photo library on this machine"); }},
    {"CrashReportingPlugin",
     [](PluginRegistrar &r) {
         // Installed at this row's turn, so the rows above have already run by then.
         setCrashReporter(std::make_shared<LocalCrashReporter>());
         standIn(r, "crash reports are written to local files, nothing is sent");
     }},
    {"ShareSheetPlugin", [](PluginRegistrar &r) { standIn(r, "no share sheet on this machine"); }},
    {"SqliteChannelPlugin", [](PluginRegistrar &r) { viaQt(r, "the system SQLite library"); }},
    {"SqliteLibraryPlugin", nullptr},
    {"UrlLauncherPlugin", [](PluginRegistrar &r) { viaQt(r, "QDesktopServices"); }},
    {"VideoCompressPlugin", [](PluginRegistrar &r) { standIn(r, "no video compression on this machine"); }},
    {"VideoPlayerPlugin", [](PluginRegistrar &r) { viaQt(r, "QtMultimedia"); }},
    {"WakeLockPlugin", [](PluginRegistrar &r) { standIn(r, "no screen wake lock on this machine"); }},
    {"WebViewPlugin", [](PluginRegistrar &r) { viaQt(r, "QtWebEngine"); }},
};

} // namespace

// Meant for one run per registry: a second run appends all the keys again and installs a new push
// messaging object and crash reporter.
void RegisterGeneratedPlugins(PluginRegistry &registry)
{
    for (const PluginEntry &entry : kPlugins) {
        PluginRegistrar &registrar = registry.registrarForPlugin(QString::fromLatin1(entry.key));
        // A null function leaves the registrar unmarked, so its key is in requestedKeys() but not
        // in registeredKeys().
        if (entry.registerWith)
            entry.registerWith(registrar);
    }
}

} // namespace quorvi
