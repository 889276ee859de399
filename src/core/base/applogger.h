#pragma once

#include <QLoggingCategory>
#include <QString>

// The app logger: Qt logging categories, one per subsystem. Lines print only
// in development builds (installAppLogFilter turns every category off in a
// release build). Tokens, passwords and codes are never logged.

Q_DECLARE_LOGGING_CATEGORY(lcCore)
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcSocket)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
Q_DECLARE_LOGGING_CATEGORY(lcMarket)
Q_DECLARE_LOGGING_CATEGORY(lcInstrument)
Q_DECLARE_LOGGING_CATEGORY(lcChart)
Q_DECLARE_LOGGING_CATEGORY(lcTrading)
Q_DECLARE_LOGGING_CATEGORY(lcPilot)
Q_DECLARE_LOGGING_CATEGORY(lcWallet)
Q_DECLARE_LOGGING_CATEGORY(lcChatStore)
Q_DECLARE_LOGGING_CATEGORY(lcChat)
Q_DECLARE_LOGGING_CATEGORY(lcCommunity)
Q_DECLARE_LOGGING_CATEGORY(lcNotices)
Q_DECLARE_LOGGING_CATEGORY(lcAccount)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace quorvi {

// True in a development build, where the logger prints.
constexpr bool isDevelopmentBuild()
{
#ifdef QUORVI_DEV_BUILD
    return true;
#else
    return false;
#endif
}

// Installs the filter: everything of ours off in a release build.
void installAppLogFilter();

void logDebug(const QString &message);
void logInfo(const QString &message);
void logWarning(const QString &message);
void logError(const QString &message);

} // namespace quorvi
