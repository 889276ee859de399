/*
 * Checks the model behind the account header: the counters and invite link it derives from the
 * user store, the changes it follows, the connections page it opens, the verification mark and the
 * clipboard copy. The tests that need user values or a profile source set them up before they
 * create the model. Edited profile values win over stored ones, and the store fills in when they
 * are empty. Tests that navigate open the home page first, so the stack has one page to start
 * from.
 */
#include "homefixture.h"

#include "accountheadermodel.h"
#include "userstatus.h"
#include "userstatuscontroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

using namespace quorvi;

namespace {

// The profile as the profile settings hold it in a session.
class FakeProfile : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString avatar MEMBER avatar NOTIFY changed)
    Q_PROPERTY(QString nickName MEMBER nickName NOTIFY changed)
    Q_PROPERTY(QString title MEMBER title NOTIFY changed)
    Q_PROPERTY(QString titleIcon MEMBER titleIcon NOTIFY changed)
public:
    // The header gets this object as a plain QObject and cannot know its class, so the property
    // names and the change signal are all it can rely on. Renaming one here breaks that link
    // without a compile error.
    QString avatar, nickName, title, titleIcon;
    void rename(const QString &name)
    {
        // Writing a MEMBER property from C++ emits nothing, so the signal is sent by hand, and
        // only after the new name is in place for listeners to read.
        nickName = name;
        Q_EMIT changed();
    }
Q_SIGNALS:
    // One signal serves all four properties. Its body is generated by moc, which is why the file
    // ends by including the .moc file.
    void changed();
};

class AccountHeader : public test::HomeFixture {
protected:
    void storeUser()
    {
        users->writeUserValue(UserStoreKey::id, QStringLiteral("42"));
        users->writeUserValue(UserStoreKey::nickName, QStringLiteral("Ann"));
        users->writeUserValue(UserStoreKey::avatar, QStringLiteral("https://cdn.example/ann.png"));
        users->writeUserValue(UserStoreKey::shortId, QStringLiteral("AB12"));
        users->writeUserValue(UserStoreKey::fansNumber, QStringLiteral("12"));
        // A blank counter is a case of its own and must show as "0". The article number is not
        // written here, which covers the missing value.
        users->writeUserValue(UserStoreKey::focusNumber, QStringLiteral("  "));
    }
    void plugProfile()
    {
        homesources::setProfile([] {
            // The first request creates the profile and later ones find the same object, so the
            // test can look up the very instance the header listens to.
            if (!locator().isRegistered<FakeProfile>())
                locator().put(new FakeProfile, Registration{{}, false, Scope::Session});
            return static_cast<QObject *>(locator().find<FakeProfile>());
        });
    }
};

} // namespace

TEST_F(AccountHeader, CountersAndInviteLinkFromTheirParts)
{
    // Null, blank and missing values all read "0", while a stored number passes unchanged. The
    // first row names the pair type, and the bare rows after it rely on that.
    for (auto [stored, shown] : {std::pair<std::optional<QString>, const char *>{QStringLiteral("12"), "12"},
                                 {QStringLiteral("0"), "0"}, {QString(), "0"}, {QStringLiteral("  "), "0"},
                                 {std::nullopt, "0"}})
        EXPECT_EQ(AccountHeaderModel::countText(stored), QString::fromLatin1(shown));

    const QString base = QStringLiteral("https://app.example/invite?code=");
    // The parts are simply joined, so the base has to bring its own "code=". An empty part leaves
    // the other one alone, as in the plain "AB12" the later tests expect.
    EXPECT_EQ(AccountHeaderModel::buildInviteLink(base, "AB12"), base + "AB12");
    EXPECT_EQ(AccountHeaderModel::buildInviteLink(base, QString()), base);
    EXPECT_EQ(AccountHeaderModel::buildInviteLink(QString(), "AB12"), "AB12");
}

TEST_F(AccountHeader, ReadsTheSessionStoreAndFollowsTheEditedProfile)
{
    // Store and profile source have to be ready before the header is created.
    storeUser();
    plugProfile();
    AccountHeaderModel header;
    // The header creates the profile controller when the my page has not.
    auto *profile = locator().find<FakeProfile>();
    ASSERT_TRUE(profile);

    // The profile's own nickname is still empty at this point, so this is the stored one.
    EXPECT_EQ(header.name(), "Ann");
    EXPECT_EQ(header.avatar(), "https://cdn.example/ann.png");
    EXPECT_EQ(header.fansCount(), "12");
    EXPECT_EQ(header.followCount(), "0");
    EXPECT_EQ(header.articleCount(), "0");
    EXPECT_EQ(header.inviteLink(), "AB12");

    QSignalSpy changed(&header, &AccountHeaderModel::profileChanged);
    profile->rename(QStringLiteral("Bee"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(header.name(), "Bee");
    // Clearing the edited name brings the stored name back instead of an empty header.
    profile->rename(QString());
    EXPECT_EQ(header.name(), "Ann");

    // The article count follows the store (a post deleted or published).
    QSignalSpy articles(&header, &AccountHeaderModel::articleCountChanged);
    users->writeUserValue(UserStoreKey::articleNumber, QStringLiteral("2"));
    EXPECT_EQ(header.articleCount(), "2");
    // A write to another key must not be reported as a new article count, so the spy stays at 1.
    users->writeUserValue(UserStoreKey::fansNumber, QStringLiteral("13"));
    EXPECT_EQ(articles.count(), 1);
}

TEST_F(AccountHeader, WithNothingStored)
{
    AccountHeaderModel header;
    EXPECT_EQ(header.name(), "--");
    EXPECT_EQ(header.avatar(), "");
    EXPECT_EQ(header.fansCount(), "0");
    EXPECT_EQ(header.inviteLink(), "");

    // Without a user id the Follow and Fans counters do nothing.
    HomeController *home = openHome();
    ASSERT_TRUE(home);
    // The page is registered although it must not open: with an unknown page the depth would stay
    // 1 even if the check on the user id were gone.
    test::ScopedHomePage connections(QString::fromLatin1(homepage::UserConnectionsPage),
                                     QUrl(QStringLiteral("qrc:/Quorvi/Ui/start/StartPage.qml")));
    header.openConnections(true);
    EXPECT_EQ(AppNavigator::instance()->depth(), 1);
}

TEST_F(AccountHeader, FollowAndFansOpenTheUsersConnections)
{
    storeUser();
    HomeController *home = openHome();
    ASSERT_TRUE(home);
    test::ScopedHomePage connections(QString::fromLatin1(homepage::UserConnectionsPage),
                                     QUrl(QStringLiteral("qrc:/Quorvi/Ui/start/StartPage.qml")));
    AccountHeaderModel header;
    AppNavigator *nav = AppNavigator::instance();
    header.openConnections(false);
    EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(homepage::UserConnectionsPage));
    // The id comes from the store; the flag tells the Fans list from the Follow list.
    EXPECT_EQ(nav->currentArguments(),
              (QVariantMap{{QStringLiteral("fans"), false}, {QStringLiteral("userId"), QStringLiteral("42")}}));
    header.openConnections(true);
    // The second call pushes another page on the same route instead of reusing the first: home
    // plus two makes 3.
    EXPECT_EQ(nav->depth(), 3);
    EXPECT_EQ(nav->currentArguments().value(QStringLiteral("fans")), true);
}

TEST_F(AccountHeader, VerificationMarkNeedsTheKycStepAndTheOpenedAccount)
{
    // Signing in comes first, because the status controller looked up next belongs to the session.
    signIn();
    auto *status = locator().find<UserStatusController>();
    ASSERT_TRUE(status);
    AccountHeaderModel header;
    QSignalSpy changed(&header, &AccountHeaderModel::verifiedChanged);

    // An empty optional leaves the whole stage record out, while 0 stores a record that is not
    // approved.
    auto apply = [&](std::optional<int> kycStage, std::optional<int> accountStage, int openStatus) {
        UserStatus record;
        if (kycStage)
            record.kyc = StageResult{kycStage, std::nullopt, std::nullopt, std::nullopt};
        if (accountStage)
            record.account = StageResult{accountStage, std::nullopt, std::nullopt, std::nullopt};
        record.openStatus = openStatus;
        EXPECT_TRUE(status->applyUserStatus(record));
    };
    EXPECT_FALSE(header.verified());
    // KYC approved, account neither opened nor approved: no mark.
    apply(1, 0, 0);
    EXPECT_FALSE(header.verified());
    // The account's stage approved.
    apply(1, 1, 0);
    EXPECT_TRUE(header.verified());
    // Opened.
    apply(1, std::nullopt, 1);
    // With no account record at all, the open status alone is enough beside the approved KYC step.
    EXPECT_TRUE(header.verified());
    EXPECT_GT(changed.count(), 0);
}

TEST_F(AccountHeader, CopyPutsTheInviteLinkOnTheClipboard)
{
    storeUser();
    // Known text goes in first, so a clipboard that already held the link cannot make the test
    // pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    AccountHeaderModel header;
    header.copyInviteLink();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "AB12");
}

#include "accountheader_test.moc"
