// The signed-in user's account state: user status, spot wallet and the
// pilot application status.
#include "accountdata.h"
#include "sandbox.h"
#include "tradingdata.h"

#include <QJsonObject>

namespace quorvi::sandbox {

namespace {

// Runs fn for the request's user, or answers that the session expired.
template <typename F>
Handler forUser(F fn)
{
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? fn(*user) : sessionExpired();
    };
}

} // namespace

QUORVI_SANDBOX_ROUTES(accountRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/public/get-user-status")),
                forUser([](const DemoUser &u) { return Reply::ok(u.userStatusJson()); }));
    // A floating profit the wallet does not state itself is the one of the
    // user's open positions now, as the live pushes value them; the margin,
    // frozen and available funds are the book's (see tradingdata.h).
    routes.post(appPath(QStringLiteral("/app-api/v1/fund/get-spot-wallet")), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        const DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        if (user->spotWallet.isEmpty())
            return Reply::ok();
        // The book first: seeding it sets the wallet's margin and available funds.
        const std::optional<BookFloatProfit> floating = bookFloatProfit(sb, *user);
        QJsonObject wallet = user->spotWallet;
        if (floating) {
            if (!wallet.contains(QStringLiteral("floatingPnl")))
                wallet.insert(QStringLiteral("floatingPnl"), floating->usdt);
            if (!wallet.contains(QStringLiteral("usdFloatingPnl")))
                wallet.insert(QStringLiteral("usdFloatingPnl"), floating->usd);
        }
        return Reply::ok(wallet);
    });
    // The platform spells this path so.
    routes.post(appPath(QStringLiteral("/app-api/v1/pilot/get-applye-status")), forUser([](const DemoUser &u) {
                    QJsonObject o{{QStringLiteral("openPilotStatus"), u.openPilotStatus},
                                  {QStringLiteral("applicationStatus"), u.pilotStage.isEmpty() ? 0 : 2}};
                    if (!u.pilotStage.isEmpty())
                        o.insert(QStringLiteral("pilot"), u.pilotStage);
                    return Reply::ok(o);
                }));
}

} // namespace quorvi::sandbox
