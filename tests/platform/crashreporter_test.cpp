#include "crashreporter.h"
#include "pluginregistry.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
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
