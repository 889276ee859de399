/*
 * Holds the developer switches, mirrors them in the key-value store and passes them on to the
 * endpoints and the request log. onInit reads the stored values and installs a sink through which
 * request lines reach a bounded list for QML. The setters store and apply a value first and emit
 * only if it changed.
 */
#include "debugsettingscontroller.h"

#include "applogger.h"
#include "appstatecontroller.h"
#include "buildsettings.h"
#include "endpoints.h"
#include "keyvaluestore.h"
#include "requestlog.h"
#include "servicelocator.h"
#include "storekeys.h"

#include <QJSEngine>
#include <QPointer>

namespace quorvi {

DebugSettingsController::DebugSettingsController(QObject *parent)
    : QObject(parent), m_accessCode(QString::fromUtf8(build::developerAccessCode))
{
}

// Both developerModeUnlocked and developerModeAvailable depend on the code and share this notify
// signal.
void DebugSettingsController::setDeveloperAccessCodeForTests(const QString &code)
{
    m_accessCode = code;
    Q_EMIT developerModeUnlockedChanged();
}

DebugSettingsController *DebugSettingsController::create(QQmlEngine *, QJSEngine *)
{
    auto *controller = locator().find<DebugSettingsController>();
    // Uses the same permanent app registration as AppStateController's start hook, so the entry
    // has the same terms whichever of the two comes first.
    if (!controller)
        controller = locator().put(new DebugSettingsController(nullptr), Registration{{}, true, Scope::App});
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

KeyValueStore *DebugSettingsController::store() const
{
    return locator().find<KeyValueStore>();
}

void DebugSettingsController::onInit()
{
    bool unlocked = false, show = false, dev = false;
    if (auto *s = store()) {
        unlocked = s->readBool(debugStoreKeyText(DebugStoreKey::isLogin)).value_or(false);
        show = s->readBool(debugStoreKeyText(DebugStoreKey::showLogger)).value_or(false);
        dev = s->readBool(debugStoreKeyText(DebugStoreKey::openDevApi)).value_or(false);
    }
    if (m_developerModeUnlocked != unlocked) {
        m_developerModeUnlocked = unlocked;
        Q_EMIT developerModeUnlockedChanged();
    }
    if (m_showLogger != show) {
        m_showLogger = show;
        Q_EMIT showLoggerChanged();
    }
    // Called for false too, so that the endpoints are set at each start. It must not sign out
    // here, as AppStateController restores the session only afterwards.
    applyApiEnvironment(dev, false);
    setRequestLogEnabled(m_showLogger);
    // The sink can outlive this controller; the guarded pointer then turns null and the line is
    // dropped.
    QPointer<DebugSettingsController> self(this);
    setRequestLogSink([self](const QString &line) {
        if (self)
            self->appendLogLine(line);
    });
}

void DebugSettingsController::applyApiEnvironment(bool useDevelopment, bool signOut)
{
    if (m_openDevApi != useDevelopment) {
        m_openDevApi = useDevelopment;
        Q_EMIT openDevApiChanged();
    }
    // Outside the change check above: at start the member is already false, and production still
    // has to be set.
    setEndpoints(useDevelopment ? ApiEnvironment::development : ApiEnvironment::production);
    if (auto *s = store())
        s->setValue(debugStoreKeyText(DebugStoreKey::openDevApi), useDevelopment);
    qCInfo(lcCore) << "endpoints:" << (useDevelopment ? "development" : "production") << appApiBaseUrl().toString();
    if (signOut) {
        // Comes last, so the new environment is in force and stored before the sign-out begins.
        if (auto *app = locator().find<AppStateController>(); app && app->isSignedIn())
            app->setIsSignedIn(false);
    }
}

void DebugSettingsController::setShowLogger(bool show)
{
    if (auto *s = store())
        s->setValue(debugStoreKeyText(DebugStoreKey::showLogger), show);
    setRequestLogEnabled(show);
    if (m_showLogger == show)
        return;
    m_showLogger = show;
    Q_EMIT showLoggerChanged();
}

void DebugSettingsController::setDeveloperModeUnlocked(bool unlocked)
{
    if (auto *s = store())
        s->setValue(debugStoreKeyText(DebugStoreKey::isLogin), unlocked);
    if (m_developerModeUnlocked == unlocked)
        return;
    m_developerModeUnlocked = unlocked;
    Q_EMIT developerModeUnlockedChanged();
}

void DebugSettingsController::setLogLines(const QStringList &lines)
{
    // Drops from the front: of 620 lines the first 120 go, while for 3 lines the negative start is
    // raised to 0 and all stay.
    const QStringList kept = lines.mid(qMax(qsizetype(0), lines.size() - kMaxLogLines));
    if (m_logLines == kept)
        return;
    m_logLines = kept;
    Q_EMIT logLinesChanged();
}

void DebugSettingsController::appendLogLine(const QString &line)
{
    m_logLines.append(line);
    // The list is within the limit before the append, so at most one line, the oldest, is removed:
    // 501 becomes 500.
    if (m_logLines.size() > kMaxLogLines)
        m_logLines.remove(0, m_logLines.size() - kMaxLogLines);
    Q_EMIT logLinesChanged();
}

void DebugSettingsController::clearDebugLogs()
{
    if (m_logLines.isEmpty())
        return;
    m_logLines.clear();
    Q_EMIT logLinesChanged();
}

} // namespace quorvi
