#pragma once

#include "../routetesting.h"
#include "appnavigator.h"
#include "appstatecontroller.h"
#include "credentialstore.h"
#include "homecontroller.h"
#include "homepages.h"
#include "homesources.h"
#include "keyvaluestore.h"
#include "servicelocator.h"
#include "testutil.h"
#include "userstore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi::test {

// The orders workspace as far as the trade toolbar uses it.
class FakeOrdersWorkspace : public PositionsKindSelection {
    Q_OBJECT
public:
    explicit FakeOrdersWorkspace(int firstSelected = 0) : selected(firstSelected) {}
    QStringList kinds{QStringLiteral("Stock"), QStringLiteral("Forex"), QStringLiteral("Crypto")};
    int selected = 0;
    QList<int> switched;
    QList<QStringList> saved;

    QStringList enabledPositionsKinds() const override { return kinds; }
    int selectedPositionsKind() const override { return selected; }
    void switchPositionsKind(int index) override
    {
        switched << index;
        selected = index;
        Q_EMIT selectedPositionsKindChanged();
    }
    void saveTradeTabOrder(const QStringList &order) override
    {
        saved << order;
        kinds = order;
        Q_EMIT enabledPositionsKindsChanged();
    }
};

// Unread counters as the notice centre's service holds them.
class FakeUnreadCounts : public QObject {
    Q_OBJECT
    Q_PROPERTY(int subtotal MEMBER subtotal NOTIFY countsChanged)
    Q_PROPERTY(int systemNotices MEMBER systemNotices NOTIFY countsChanged)
public:
    int subtotal = 0;
    int systemNotices = 0;
    void set(int sub, int sys)
    {
        subtotal = sub;
        systemNotices = sys;
        Q_EMIT countsChanged();
    }
Q_SIGNALS:
    void countsChanged();
};

// Registers FakeUnreadCounts as the unread source of the home frame.
inline void plugUnreadCounts()
{
    homesources::setUnreadCounts(
        [] { return static_cast<QObject *>(locator().find<FakeUnreadCounts>()); },
        [](QObject *s) {
            auto *u = static_cast<FakeUnreadCounts *>(s);
            return u->subtotal + u->systemNotices;
        });
}

// The stores and the app state as start-up registers them, an empty page
// stack and no home sources.
class HomeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        reset();
        auto *store = new KeyValueStore(std::make_shared<MemoryCredentialStore>(),
                                        m_dir.filePath(QStringLiteral("settings.ini")));
        runTask(store->open());
        locator().put(store, Registration{{}, true, Scope::App});
        users = locator().put(new UserStore(store), Registration{{}, true, Scope::App});
        app = locator().put(new AppStateController(nullptr));
    }
    void TearDown() override { reset(); }

    static void reset()
    {
        AppNavigator::instance()->clear();
        locator().clearAll();
        homesources::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens "/home" as the start page or the sign-in does and answers its controller.
    HomeController *openHome()
    {
        EXPECT_TRUE(AppNavigator::instance()->replaceAll(QStringLiteral("/home")));
        return locator().find<HomeController>();
    }

    // A stored session of user 42, signed in (the per-user services start).
    void signIn()
    {
        users->writeUserValue(UserStoreKey::token, QStringLiteral("token-1"));
        users->writeUserValue(UserStoreKey::id, QStringLiteral("42"));
        app->setUserId(QStringLiteral("42"));
        app->setIsSignedIn(true);
    }

    // The orders workspace's own lookup: the registered one, else a new one
    // put with `firstSelected` as its selected kind.
    static void plugOrdersWorkspace(int firstSelected = 0)
    {
        homesources::setOrdersWorkspace([firstSelected] {
            if (!locator().isRegistered<FakeOrdersWorkspace>())
                locator().put(new FakeOrdersWorkspace(firstSelected), Registration{{}, false, Scope::Session});
            return locator().find<FakeOrdersWorkspace>();
        });
    }

    UserStore *users = nullptr;
    AppStateController *app = nullptr;

private:
    QTemporaryDir m_dir;
};

} // namespace quorvi::test
