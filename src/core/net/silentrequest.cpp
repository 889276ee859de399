/*
 * Counts open silent scopes in one shared depth, so nested scopes stay open until the outermost
 * one is destroyed.
 */
#include "silentrequest.h"

namespace quorvi {

namespace {
int g_depth = 0; // UI thread only
}

SilentScope::SilentScope()
{
    ++g_depth;
}

SilentScope::~SilentScope()
{
    if (g_depth > 0)
        --g_depth;
}

bool SilentScope::isOpen()
{
    return g_depth > 0;
}

int SilentScope::depth()
{
    return g_depth;
}

bool isSilentRequest(const QVariantMap &extra)
{
    return extra.value(QLatin1String(kSilentErrorExtra)).toBool();
}

} // namespace quorvi
