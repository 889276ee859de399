#pragma once

// The lifetime test (lifetime_test.cpp) opens every page the modules
// register: every route and every page of the home frame's table. A page
// needs no case to be opened; its module's table, a file of its own under
// cases/ (which the build picks up), gives a page what it needs beyond its
// registration:
//
//   // cases/market.cpp
//   #include "lifetimecases.h"
//   QUORVI_LIFETIME_CASES(market)
//   {
//       return {
//           {"/market/sector", {{"industryId", "101"}, {"industryName", "Tech"}}},
//       };
//   }
//
// A page without a case is opened without arguments. A page may have
// several cases, each an opening of its own (with and without an argument,
// say); a case naming nothing registered, or two cases of one page with the
// same arguments, fail the test.

#include <QVariantMap>

#include <vector>

namespace quorvi::test {

struct LifetimeCase {
    // A route ("/kyc") or the name of a home frame page ("WatchlistPage").
    const char *page;
    // The route's arguments, or the page's properties.
    QVariantMap arguments = {};
    // Type names of controllers (a part of the name is enough) the page
    // registers by design for longer than itself: the session-scoped
    // controllers of the home frame's own pages. Say why beside it.
    std::vector<const char *> keeps = {};
    // Not opened here: why, and where it is tested instead.
    const char *notOpened = nullptr;
};

using LifetimeTable = std::vector<LifetimeCase> (*)();

// Adds a module's table (the macro below does it); answers true.
bool addLifetimeTable(const char *module, LifetimeTable table);

struct ModuleCase {
    const char *module;
    LifetimeCase c;
};
// Every module's cases, by module name, each table in its own order.
std::vector<ModuleCase> lifetimeCases();

} // namespace quorvi::test

#define QUORVI_LIFETIME_CASES(module)                                                                             \
    static std::vector<::quorvi::test::LifetimeCase> quorviLifetimeCases_##module();                            \
    [[maybe_unused]] static const bool quorviLifetimeAdded_##module =                                           \
        ::quorvi::test::addLifetimeTable(#module, &quorviLifetimeCases_##module);                              \
    static std::vector<::quorvi::test::LifetimeCase> quorviLifetimeCases_##module()
