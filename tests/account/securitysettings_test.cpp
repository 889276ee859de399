// The password change: the request, a refusal and an unconfirmed answer
// (the form stays, still signed in), the confirmed change that ends the
// session once its dialog has closed; the account the change applies to;
// and the form's checks.
#include "profileapi.h"
#include "sandboxfixture.h"
#include "securitysettingscontroller.h"
#include "settingsdata.h"
#include "translationtable.h"

#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kChangePassword = sandbox::appPath(QStringLiteral("/app-api/v1/setting/change-password"));
const QString kDemoPassword = QStringLiteral("Demo1234");

class SecuritySettingsTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"));
    }
};

} // namespace

TEST_F(SecuritySettingsTest, AConfirmedChangeSignsOutOnceItsDialogCloses)
{
    SecuritySettingsController security;
    QSignalSpy confirmed(&security, &SecuritySettingsController::changeConfirmed);

    // A blank at the end is part of the password as typed; the confirmation is the new one.
    security.submitPasswordChange(kDemoPassword, QStringLiteral("Fresh5678 "));
    EXPECT_TRUE(security.busy());
    // A second press while the first runs sends nothing.
    security.submitPasswordChange(kDemoPassword, QStringLiteral("Other9999"));
    ASSERT_TRUE(waitUntil([&] { return confirmed.count() == 1; }));
    EXPECT_EQ(sandbox().countTo(kChangePassword), 1);
    const QJsonObject body = sandbox().lastRequestTo(kChangePassword)->json();
    EXPECT_EQ(body, (QJsonObject{{"oldPassword", kDemoPassword},
                                 {"newPassword", "Fresh5678 "},
                                 {"confirmPassword", "Fresh5678 "}}));

    // Busy and signed in while the dialog shows; its closing ends the session.
    EXPECT_TRUE(security.busy());
    EXPECT_TRUE(app->isSignedIn());
    security.finishPasswordChange();
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_FALSE(security.busy());
    // A second close (the button, then the tap outside) signs out nothing more.
    app->setIsSignedIn(true);
    security.finishPasswordChange();
    EXPECT_TRUE(app->isSignedIn());
}

TEST_F(SecuritySettingsTest, ARefusedOrUnconfirmedChangeKeepsTheSession)
{
    struct Case {
        const char *name;
        QString current;
        bool declines;
        QString toast;
    };
    const QList<Case> cases{
        {"wrong current password", QStringLiteral("Wrong1234"), false, QStringLiteral("The current password is incorrect")},
        {"data false", kDemoPassword, true, translate(QStringLiteral("common_operationFailed"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        sandbox().state<sandbox::SettingsSandbox>().passwordDeclines = c.declines;
        SecuritySettingsController security;
        QSignalSpy confirmed(&security, &SecuritySettingsController::changeConfirmed);
        EXPECT_FALSE(runTask(security.changePasswordNow(c.current, QStringLiteral("Fresh5678"))));
        EXPECT_FALSE(security.busy());
        EXPECT_EQ(confirmed.count(), 0);
        EXPECT_EQ(toasts.texts(), QStringList{c.toast});
        // Nothing to close: no sign-out.
        security.finishPasswordChange();
        EXPECT_TRUE(app->isSignedIn());
    }
    // The password did not change.
    const sandbox::DemoUser *user = sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("demo@quorvi.test"));
    EXPECT_EQ(user->password, kDemoPassword);
}

TEST_F(SecuritySettingsTest, TheAccountIsTheStoredEmailElseTheMobile)
{
    const QString email = userStoreKeyText(UserStoreKey::email);
    const QString mobile = userStoreKeyText(UserStoreKey::mobile);
    struct Case {
        const char *name;
        std::optional<QString> email, mobile;
        QString shown;
    };
    const QList<Case> cases{
        {"both", QStringLiteral("a@b.test"), QStringLiteral("+8190123"), QStringLiteral("a@b.test")},
        {"mobile only", std::nullopt, QStringLiteral("+8190123"), QStringLiteral("+8190123")},
        {"e-mail stored empty", QString(), QStringLiteral("+8190123"), QString()},
        {"neither", std::nullopt, std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        users->removeUserValue(email);
        users->removeUserValue(mobile);
        if (c.email)
            users->writeUserValue(UserStoreKey::email, *c.email);
        if (c.mobile)
            users->writeUserValue(UserStoreKey::mobile, *c.mobile);
        EXPECT_EQ(SecuritySettingsController::securityAccountLabel(), c.shown);
    }
}

TEST(PasswordChangeForm, ChecksAllThreeFieldsFromTheFirstEdit)
{
    const QString length = translate(QStringLiteral("errorTip_passwordLength"));
    const QString format = translate(QStringLiteral("errorTip_passwordFormat"));
    const QString equal = translate(QStringLiteral("errorTip_passwordEqual"));
    struct Case {
        const char *name;
        QString current, fresh, confirmation;
        QString currentError, newError, confirmationError;
    };
    const QList<Case> cases{
        {"valid", "Demo1234", "Fresh5678", "Fresh5678", "", "", ""},
        {"trailing blank kept on both", "Demo1234", "Fresh5678 ", "Fresh5678 ", "", "", ""},
        {"confirmation without the blank", "Demo1234", "Fresh5678 ", "Fresh5678", "", "", equal},
        {"confirmation of blanks", "Demo1234", "Fresh5678", "   ", "", "", equal},
        {"seventeen characters", "Demo1234", "Fresh5678abcdefgh", "Fresh5678abcdefgh", "", length, ""},
        {"lower-case only", "Demo1234", "abcdefgh", "abcdefgh", "", format, ""},
        {"current breaks the rule", "demo", "Fresh5678", "Fresh5678", length, "", ""},
        {"a sign in it", "Demo1234", "Fresh567!", "Fresh567!", "", format, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PasswordChangeForm form;
        EXPECT_FALSE(form.showErrors());
        form.setCurrentPassword(c.current);
        // From the first edit on, the fields not yet typed in show theirs too.
        EXPECT_TRUE(form.showErrors());
        EXPECT_EQ(form.newError(), length);
        EXPECT_EQ(form.confirmationError(), equal);
        form.setNewPassword(c.fresh);
        form.setConfirmation(c.confirmation);
        EXPECT_EQ(form.currentError(), c.currentError);
        EXPECT_EQ(form.newError(), c.newError);
        EXPECT_EQ(form.confirmationError(), c.confirmationError);
        EXPECT_EQ(form.validate(), c.currentError.isEmpty() && c.newError.isEmpty() && c.confirmationError.isEmpty());
    }

    // A change of the new password checks the confirmation again at once.
    PasswordChangeForm form;
    EXPECT_FALSE(form.validate()); // nothing typed: every field fails
    EXPECT_EQ(form.confirmationError(), equal);
    form.setNewPassword(QStringLiteral("Fresh5678"));
    form.setConfirmation(QStringLiteral("Fresh5678"));
    EXPECT_EQ(form.confirmationError(), QString());
    form.setNewPassword(QStringLiteral("Fresh56789"));
    EXPECT_EQ(form.confirmationError(), equal);
    // Showing one password shows neither the other nor the confirmation.
    form.setCurrentVisible(true);
    EXPECT_FALSE(form.newVisible());
}
