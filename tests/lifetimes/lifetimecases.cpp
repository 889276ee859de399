#include "lifetimecases.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quorvi::test {

namespace {

std::vector<std::pair<const char *, LifetimeTable>> &tables()
{
    static std::vector<std::pair<const char *, LifetimeTable>> all;
    return all;
}

} // namespace

bool addLifetimeTable(const char *module, LifetimeTable table)
{
    tables().emplace_back(module, table);
    return true;
}

std::vector<ModuleCase> lifetimeCases()
{
    auto sorted = tables();
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return std::strcmp(a.first, b.first) < 0; });
    std::vector<ModuleCase> out;
    for (const auto &[module, table] : sorted)
        for (LifetimeCase &c : table())
            out.push_back({module, std::move(c)});
    return out;
}

} // namespace quorvi::test
