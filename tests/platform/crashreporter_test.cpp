#include "crashreporter.h"
#include "pluginregistry.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::test;

namespace {
std::vector<QJsonObject> reports(const QString &folder)
{
    std::vector<QJsonObject> out;
    QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        out.push_back(QJsonDocument::fromJson(f.readAll()).object());
        EXPECT_FALSE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << name.toStdString();
    }
    return out;
}
} // namespace

TEST(CrashReporter, LocalStandInWritesServerErrorsAndErrorsToFiles)
{
    QTemporaryDir dir;
    LocalCrashReporter reporter(dir.path());
    bool ran = false;
    runTask(reporter.init(CrashReportOptions{QStringLiteral("dsn"), 0.6, 0.6}, [&]() -> QCoro::Task<> {
        ran = true;
        co_return;
    }));
    EXPECT_TRUE(ran) << "the app runs inside the reporter";
    EXPECT_TRUE(reporter.isInstalled());

    for (int status : {200, 404, 499, 500, 503, 599, 600})
        reporter.captureServerError(QStringLiteral("POST"),
                                    QUrl(QStringLiteral("https://user:pw@host/quorvi-bff-socket/ws?ticket=SECRET#f")),
                                    status);
    reporter.captureError(QStringLiteral("boom"), QStringLiteral("start-up"));

    const auto written = reports(dir.path());
    ASSERT_EQ(written.size(), 4u) << "only 500 to 599, and the error";
    int serverErrors = 0;
    for (const QJsonObject &r : written) {
        const QByteArray text = QJsonDocument(r).toJson();
        EXPECT_FALSE(text.contains("SECRET")) << text.toStdString();
        EXPECT_FALSE(text.contains("pw@")) << text.toStdString();
        if (r.value(QStringLiteral("kind")) == QLatin1String("server-error")) {
            ++serverErrors;
            EXPECT_EQ(r.value(QStringLiteral("url")).toString(), QStringLiteral("https://host/quorvi-bff-socket/ws"));
        } else {
            EXPECT_EQ(r.value(QStringLiteral("message")).toString(), QStringLiteral("boom"));
        }
    }
    EXPECT_EQ(serverErrors, 3);
}

TEST(CrashReporter, ErrorOfTheAppRunnerIsCapturedNotThrown)
{
    QTemporaryDir dir;
    LocalCrashReporter reporter(dir.path());
    EXPECT_NO_THROW(runTask(reporter.init({}, []() -> QCoro::Task<> {
        throw std::runtime_error("root failed");
        co_return;
    })));
    const auto written = reports(dir.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.front().value(QStringLiteral("message")).toString(), QStringLiteral("root failed"));
}

// The local folder never grows without bound: past its count or total size
// the oldest reports go first.
TEST(CrashReporter, TheLocalFolderKeepsTheNewestReportsWithinItsLimits)
{
    QTemporaryDir dir;
    LocalCrashReporter reporter(dir.path(), CrashReportLimits{5, 3000});
    for (int i = 1; i <= 8; ++i)
        reporter.captureError(QStringLiteral("error %1").arg(i), QStringLiteral("test"));
    std::vector<QJsonObject> written = reports(dir.path());
    ASSERT_EQ(written.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(written[std::size_t(i)].value(QStringLiteral("message")).toString(), QStringLiteral("error %1").arg(i + 4));

    // A big report pushes older ones out by size.
    reporter.captureError(QString(2000, QLatin1Char('x')), QStringLiteral("test"));
    qint64 total = 0;
    for (const QFileInfo &f : QDir(dir.path()).entryInfoList(QDir::Files))
        total += f.size();
    EXPECT_LE(total, 3000);
    written = reports(dir.path());
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back().value(QStringLiteral("message")).toString().size(), 2000);
}

// A server error's address keeps its shape but not the path segments that
// can carry an e-mail address or a mobile number.
TEST(CrashReporter, ReportPathsDropSegmentsWithAnAccount)
{
    QTemporaryDir dir;
    LocalCrashReporter reporter(dir.path());
    const char *urls[] = {
        "https://host/api/mob/ucenter/user/lookup/demo%40quorvi.test/info",
        "https://host/api/mob/ucenter/user/lookup/demo@quorvi.test",
        "https://host/api/mob/ucenter/user/lookup/%2B819012345678",
        "https://host/api/mob/ucenter/user/lookup/+819012345678/x",
    };
    for (const char *url : urls)
        reporter.captureServerError(QStringLiteral("GET"), QUrl(QString::fromLatin1(url)), 500);
    const auto written = reports(dir.path());
    ASSERT_EQ(written.size(), std::size(urls));
    for (const QJsonObject &r : written) {
        const QString url = r.value(QStringLiteral("url")).toString();
        EXPECT_TRUE(url.startsWith(QStringLiteral("https://host/api/mob/ucenter/user/lookup/"))) << url.toStdString();
        for (const char *secret : {"demo", "quorvi.test", "9012345678", "%40", "@"})
            EXPECT_FALSE(url.contains(QLatin1String(secret))) << secret << " in " << url.toStdString();
    }
}
