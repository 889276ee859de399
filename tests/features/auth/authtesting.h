#pragma once

// Helpers of the sign-in tests: the sandbox fixture with the public
// configuration, a stand-in "/home" route, and a flow layer that plays the
// code page and records the pages the flows open.

#include "appnavigator.h"
#include "authflowhost.h"
#include "otpcodeentrycontroller.h"
#include "otpsessioncontroller.h"
#include "passwordrecovery.h"
#include "publicconfigcontroller.h"
#include "routetable.h"
#include "sandboxfixture.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace quorvi::test {

// The sandbox paths of the code and registration endpoints.
namespace authpaths {
inline const QString kSendRegister = sandbox::appPath(QStringLiteral("/app-api/v1/auth/send-register-code"));
inline const QString kVerifyRegister = sandbox::appPath(QStringLiteral("/app-api/v1/auth/verify-register-code"));
inline const QString kSendCaptcha = sandbox::appPath(QStringLiteral("/app-api/v1/auth/send-captcha"));
inline const QString kValidCaptcha = sandbox::appPath(QStringLiteral("/app-api/v1/auth/valid-captcha"));
inline const QString kSendChange = sandbox::appPath(QStringLiteral("/app-api/v1/setting/send-change-account-code"));
inline const QString kRegister = sandbox::appPath(QStringLiteral("/app-api/v1/auth/register-submit"));
inline const QString kReset = sandbox::appPath(QStringLiteral("/app-api/v1/auth/reset-password"));
} // namespace authpaths

// Puts a stand-in route in the table for one scope when none is registered.
class StandInRoute {
public:
    explicit StandInRoute(const QString &name, const QUrl &page = QUrl(QStringLiteral("qrc:/stand-in.qml")))
        : m_name(name)
    {
        if (!RouteTable::instance().contains(name))
            m_added = RouteTable::instance().add(RouteDef{name, page, {}});
    }
    ~StandInRoute()
    {
        if (m_added)
            RouteTable::instance().removeRoute(m_name);
    }

private:
    QString m_name;
    bool m_added = false;
};

// Answers AuthFlowHost in place of AuthFlowLayer.qml. A requested code page
// asks for its code as the page does and, when `code` is set, types it; the
// page then closes with its result. Opened pages are recorded.
class FakeFlowLayer : public QObject {
    Q_OBJECT
public:
    FakeFlowLayer()
    {
        AuthFlowHost *host = AuthFlowHost::instance();
        host->attachLayer(this);
        connect(host, &AuthFlowHost::otpPageRequested, this, &FakeFlowLayer::playCodePage);
        connect(host, &AuthFlowHost::pageRequested, this, [this](const QUrl &url, const QVariantMap &props) {
            pages.append({url, props});
            // As the reset page does when it is built.
            if (auto *session = props.value(QStringLiteral("session")).value<OtpSessionController *>())
                resetPages.push_back(std::make_unique<ResetPasswordController>(session));
        });
        connect(host, &AuthFlowHost::backRequested, this, [this] { ++backs; });
    }
    ~FakeFlowLayer() override { AuthFlowHost::instance()->detachLayer(this); }

    // The code typed into the next code pages; none closes them unchecked.
    std::optional<QString> code = QStringLiteral("123456");
    int codePages = 0;
    int backs = 0;
    QList<bool> results;
    QList<QPair<QUrl, QVariantMap>> pages;
    std::vector<std::unique_ptr<ResetPasswordController>> resetPages;

    ResetPasswordController *lastResetPage() const { return resetPages.empty() ? nullptr : resetPages.back().get(); }

private:
    void playCodePage(int id, OtpSessionController *session)
    {
        ++codePages;
        run(id, session);
    }
    QCoro::Task<> run(int id, QPointer<OtpSessionController> session)
    {
        if (!session) {
            AuthFlowHost::instance()->otpPageClosed(id, false);
            co_return;
        }
        auto entry = std::make_unique<OtpCodeEntryController>(session);
        bool finished = false;
        connect(entry.get(), &OtpCodeEntryController::finished, this, [&finished](bool ok) { finished = ok; });
        try {
            // What the page's start hook does, awaited here.
            auto send = session->sendOtpWithCountdown();
            co_await std::move(send);
            if (code) {
                entry->updateCode(*code);
                auto check = entry->checkOtpAndContinue();
                co_await std::move(check);
            }
        } catch (...) {
        }
        results.append(finished);
        entry.reset();
        AuthFlowHost::instance()->otpPageClosed(id, finished);
    }
};

// The sandbox fixture with the public configuration registered as start-up
// does, and a layer for the flows.
class AuthTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        locator().put(new PublicConfigController, Registration{{}, true, Scope::App});
        AppNavigator::instance()->clear();
        layer = std::make_unique<FakeFlowLayer>();
    }
    void TearDown() override
    {
        layer.reset();
        AppNavigator::instance()->clear();
        SandboxTest::TearDown();
    }

    std::unique_ptr<FakeFlowLayer> layer;
    StandInRoute home{QStringLiteral("/home")};
};

} // namespace quorvi::test
