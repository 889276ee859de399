#include "crashreporter.h"

#include "applogger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <atomic>
#include <exception>

namespace quorvi {

namespace {

std::shared_ptr<CrashReporter> &current()
{
    static std::shared_ptr<CrashReporter> reporter;
    return reporter;
}

// The reporter that std::terminate reaches; set while a local reporter is installed.
std::atomic<LocalCrashReporter *> g_terminateTarget{nullptr};

QUrl withoutQuery(const QUrl &url)
{
    QUrl clean = url;
    clean.setQuery(QString());
    clean.setFragment(QString());
    clean.setUserInfo(QString());
    return clean;
}

void onTerminate()
{
    QString what = QStringLiteral("terminate called");
    if (auto ex = std::current_exception()) {
        try {
            std::rethrow_exception(ex);
        } catch (const std::exception &e) {
            what = QString::fromUtf8(e.what());
        } catch (...) {
            what = QStringLiteral("unknown exception");
        }
    }
    if (auto *reporter = g_terminateTarget.load())
        reporter->captureError(what, QStringLiteral("uncaught"));
    std::abort();
}

} // namespace

CrashReporter &crashReporter()
{
    auto &r = current();
    if (!r)
        r = std::make_shared<LocalCrashReporter>();
    return *r;
}

void setCrashReporter(std::shared_ptr<CrashReporter> reporter)
{
    current() = std::move(reporter);
}

LocalCrashReporter::LocalCrashReporter(QString folder) : m_folder(std::move(folder))
{
    if (m_folder.isEmpty())
        m_folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                       .filePath(QStringLiteral("crash-reports"));
}

QCoro::Task<> LocalCrashReporter::init(CrashReportOptions options, std::function<QCoro::Task<>()> appRunner)
{
    m_options = std::move(options);
    m_installed = true;
    g_terminateTarget.store(this);
    std::set_terminate(onTerminate);
    qCInfo(lcPlatform).noquote() << "crash reporting: stand-in; no reporting service on this machine, reports stay in"
                                 << m_folder << "and nothing is sent";
    if (appRunner) {
        try {
            auto running = appRunner();
            co_await std::move(running);
        } catch (const std::exception &e) {
            captureError(QString::fromUtf8(e.what()), QStringLiteral("app runner"));
        }
    }
}

void LocalCrashReporter::captureError(const QString &what, const QString &where)
{
    writeReport(QStringLiteral("error"), QJsonObject{{QStringLiteral("message"), what}, {QStringLiteral("where"), where}});
}

void LocalCrashReporter::captureServerError(const QString &method, const QUrl &url, int status)
{
    if (!isReportedServerStatus(status))
        return;
    writeReport(QStringLiteral("server-error"),
                QJsonObject{{QStringLiteral("method"), method},
                            {QStringLiteral("url"), withoutQuery(url).toString()},
                            {QStringLiteral("status"), status}});
}

void LocalCrashReporter::writeReport(const QString &kind, const QJsonObject &fields)
{
    QDir().mkpath(m_folder);
    QJsonObject report = fields;
    report.insert(QStringLiteral("kind"), kind);
    report.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    static std::atomic<int> sequence{0};
    const QString name = QStringLiteral("%1-%2-%3.json")
                             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")), kind)
                             .arg(++sequence);
    QFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPlatform).noquote() << "crash reporting: cannot write" << file.fileName();
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(report).toJson());
}

QCoro::Task<> RecordingCrashReporter::init(CrashReportOptions opts, std::function<QCoro::Task<>()> appRunner)
{
    options = std::move(opts);
    if (appRunner) {
        auto running = appRunner();
        co_await std::move(running);
    }
}

void RecordingCrashReporter::captureError(const QString &what, const QString &where)
{
    errors << where + QStringLiteral(": ") + what;
}

void RecordingCrashReporter::captureServerError(const QString &method, const QUrl &url, int status)
{
    if (isReportedServerStatus(status))
        serverErrors.push_back({method, withoutQuery(url), status});
}

} // namespace quorvi
