/*
 * Writes errors and failed server replies as JSON files into a local folder, and keeps one
 * process-wide slot for the reporter in use. init() installs the terminate handler before it runs
 * the app; captureError() and captureServerError() both go through writeReport(), which prunes the
 * folder after each file written. Server addresses pass through withoutQuery() first. The
 * recording reporter applies the same status filter and address cleaning but keeps the results in
 * memory.
 */
#include "crashreporter.h"

#include "applogger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

// A path segment that can carry an account: an e-mail address, or a mobile
// number in its international form.
bool carriesAccount(const QString &segment)
{
    // The pattern asks for a digit and at least five more digits, spaces, brackets, dots or
    // hyphens, so +1 555 0100 matches and +12 does not. The test below also requires the plus, so
    // a plain numeric id such as 1234567 stays readable.
    static const QRegularExpression mobile(QStringLiteral("^\\+?[0-9][0-9 ().-]{5,}$"));
    return segment.contains(QLatin1Char('@')) || (segment.startsWith(QLatin1Char('+')) && mobile.match(segment).hasMatch());
}

// The address as a report keeps it: no user info, query or fragment (they
// may carry a ticket or a token), and no path segment that can carry an
// account ("-" in its place).
QUrl withoutQuery(const QUrl &url)
{
    QUrl clean = url;
    clean.setQuery(QString());
    clean.setFragment(QString());
    clean.setUserInfo(QString());
    // Split in decoded form, so that an encoded %40 is seen as the @ it stands for:
    // /users/a%40b/photos becomes /users/-/photos. The leading slash yields an empty first
    // segment, and the join puts it back.
    QStringList segments = clean.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    for (QString &segment : segments)
        if (carriesAccount(segment))
            segment = QStringLiteral("-");
    clean.setPath(segments.join(QLatin1Char('/')), QUrl::DecodedMode);
    return clean;
}

void onTerminate()
{
    QString what = QStringLiteral("terminate called");
    // Inside a terminate handler an uncaught exception is still current, and rethrowing it gives
    // access to its text. The pointer is null when terminate was called without an exception.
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
    // An empty slot is filled on demand, so setCrashReporter(nullptr) leads to a fresh local
    // reporter at the next call. That one has not been through init().
    if (!r)
        r = std::make_shared<LocalCrashReporter>();
    return *r;
}

void setCrashReporter(std::shared_ptr<CrashReporter> reporter)
{
    current() = std::move(reporter);
}

LocalCrashReporter::LocalCrashReporter(QString folder, CrashReportLimits limits)
    : m_folder(std::move(folder)), m_limits(limits)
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
    // A std::exception from the app ends here: it is recorded and init() completes normally. Other
    // thrown types pass on to whoever awaits init().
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
    if (!QFileInfo::exists(m_folder)) {
        QDir().mkpath(m_folder);
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QJsonObject report = fields;
    report.insert(QStringLiteral("kind"), kind);
    report.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    // Names sort by age: the time, then a sequence number within the millisecond.
    static std::atomic<int> sequence{0};
    // The sequence is taken modulo 1,000,000 and padded to six digits, so the 7th report of the
    // process reads 000007 and the names keep sorting as text.
    const QString name = QStringLiteral("%1-%2-%3.json")
                             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")))
                             .arg(++sequence % 1000000, 6, 10, QLatin1Char('0'))
                             .arg(kind);
    QFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPlatform).noquote() << "crash reporting: cannot write" << file.fileName();
        return;
    }
    // The mode is narrowed while the file is still empty, before any report text is in it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(report).toJson());
    // Closed first, so that the sizes pruneFolder() reads include this report.
    file.close();
    pruneFolder();
}

void LocalCrashReporter::pruneFolder()
{
    QDir dir(m_folder);
    // Sorting by name puts the oldest first, because names begin with the time. Both limits are
    // inclusive: with maxReports 100, the 101st report pushes out the oldest. A single report
    // above maxTotalBytes stays.
    QFileInfoList reports = dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    qint64 total = 0;
    for (const QFileInfo &f : reports)
        total += f.size();
    // Oldest first out, the newest report always stays.
    while (reports.size() > 1 && (reports.size() > m_limits.maxReports || total > m_limits.maxTotalBytes)) {
        total -= reports.first().size();
        QFile::remove(reports.first().filePath());
        reports.removeFirst();
    }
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
