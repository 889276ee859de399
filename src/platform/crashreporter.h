#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

struct CrashReportOptions {
    QString dsn;                     // project address of the reporting service (a build setting)
    double tracesSampleRate = 0.6;
    double profilesSampleRate = 0.6;
};

// Crash and performance reporting: captures uncaught errors and the server
// errors (HTTP 500..599) that the HTTP clients report.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual QString backendName() const = 0;

    // Installs the reporter, then runs the app (awaited). From here on
    // uncaught errors are captured.
    virtual QCoro::Task<> init(CrashReportOptions options, std::function<QCoro::Task<>()> appRunner) = 0;

    // An error that reached the top of a step (what: the error text,
    // where: the step).
    virtual void captureError(const QString &what, const QString &where) = 0;

    // A failed reply; only statuses 500..599 are recorded. The address is
    // recorded without its query (it may carry a ticket or a token) and
    // without path segments that can carry an e-mail address or a mobile
    // number.
    virtual void captureServerError(const QString &method, const QUrl &url, int status) = 0;
};

// The reporter in use: the one the host's crash-reporting plug-in installed,
// or a local stand-in when none was installed.
CrashReporter &crashReporter();
void setCrashReporter(std::shared_ptr<CrashReporter> reporter);

// True for the statuses a reporter records.
constexpr bool isReportedServerStatus(int status)
{
    return status >= 500 && status <= 599;
}

// How much the local report folder may hold.
struct CrashReportLimits {
    int maxReports = 100;
    qint64 maxTotalBytes = 1024 * 1024;
};

// Linux stand-in. No reporting service exists on this machine: reports are
// written as JSON files (mode 0600) into a local folder (0700) and nothing is
// sent. It says so in its log when installed. The folder keeps the newest
// reports within its limits; the oldest go first.
class LocalCrashReporter : public CrashReporter {
public:
    // folder empty: "crash-reports" in the app's data folder.
    explicit LocalCrashReporter(QString folder = {}, CrashReportLimits limits = {});

    QString backendName() const override { return QStringLiteral("local report files"); }
    QCoro::Task<> init(CrashReportOptions options, std::function<QCoro::Task<>()> appRunner) override;
    void captureError(const QString &what, const QString &where) override;
    void captureServerError(const QString &method, const QUrl &url, int status) override;

    QString folder() const { return m_folder; }
    bool isInstalled() const { return m_installed; }

private:
    void writeReport(const QString &kind, const QJsonObject &fields);
    void pruneFolder();

    QString m_folder;
    CrashReportLimits m_limits;
    CrashReportOptions m_options;
    bool m_installed = false;
};

// Test double: records what it is given.
class RecordingCrashReporter : public CrashReporter {
public:
    struct ServerError {
        QString method;
        QUrl url;
        int status;
    };

    QString backendName() const override { return QStringLiteral("recording"); }
    QCoro::Task<> init(CrashReportOptions options, std::function<QCoro::Task<>()> appRunner) override;
    void captureError(const QString &what, const QString &where) override;
    void captureServerError(const QString &method, const QUrl &url, int status) override;

    std::optional<CrashReportOptions> options;
    QStringList errors;
    std::vector<ServerError> serverErrors;
};

} // namespace quorvi
