/*
 * Defines the app's logging categories and sends the plain log functions through the core one,
 * each at its own severity. The release filter is one rule on the name prefix the categories
 * share, so a category named outside that prefix would go on printing in a release build.
 */
#include "applogger.h"

Q_LOGGING_CATEGORY(lcCore, "quorvi.core")
Q_LOGGING_CATEGORY(lcNet, "quorvi.net")
Q_LOGGING_CATEGORY(lcSocket, "quorvi.socket")
Q_LOGGING_CATEGORY(lcUi, "quorvi.ui")
Q_LOGGING_CATEGORY(lcAuth, "quorvi.auth")
Q_LOGGING_CATEGORY(lcMarket, "quorvi.market")
Q_LOGGING_CATEGORY(lcInstrument, "quorvi.instrument")
Q_LOGGING_CATEGORY(lcChart, "quorvi.chart")
Q_LOGGING_CATEGORY(lcTrading, "quorvi.trading")
Q_LOGGING_CATEGORY(lcPilot, "quorvi.pilot")
Q_LOGGING_CATEGORY(lcWallet, "quorvi.wallet")
Q_LOGGING_CATEGORY(lcChatStore, "quorvi.chatstore")
Q_LOGGING_CATEGORY(lcChat, "quorvi.chat")
Q_LOGGING_CATEGORY(lcCommunity, "quorvi.community")
Q_LOGGING_CATEGORY(lcNotices, "quorvi.notices")
Q_LOGGING_CATEGORY(lcAccount, "quorvi.account")
Q_LOGGING_CATEGORY(lcPlatform, "quorvi.platform")

namespace quorvi {

void installAppLogFilter()
{
    if constexpr (!isDevelopmentBuild())
        QLoggingCategory::setFilterRules(QStringLiteral("quorvi.*=false"));
}

void logDebug(const QString &message)
{
    // noquote keeps the text as written, without the quotes and escapes QDebug puts around a
    // QString.
    qCDebug(lcCore).noquote() << message;
}

void logInfo(const QString &message)
{
    qCInfo(lcCore).noquote() << message;
}

void logWarning(const QString &message)
{
    qCWarning(lcCore).noquote() << message;
}

void logError(const QString &message)
{
    qCCritical(lcCore).noquote() << message;
}

} // namespace quorvi
