#pragma once

#include <QVariantMap>

#include <type_traits>
#include <utility>

namespace quorvi {

// Silence is a property of each request, captured when it is built: a
// request built while a silent scope is open carries the extra value
// "silentError" = true, and its failure shows no toast. Other requests
// running at the same time keep their toasts.
//
// runSilently(call) opens the scope for the synchronous start of call(),
// which is where an endpoint operation builds and sends its request, and
// closes it again (also when call() throws); it answers call()'s task, which
// runs on and delivers the result or rethrows the failure as usual.
//
//   co_await runSilently([&] { return api->fetchWebConfig(); });
//
// A call that builds a further request only after an await of its own
// passes RequestOptions{.silent = true} for it.
class SilentScope {
public:
    SilentScope();
    ~SilentScope();
    SilentScope(const SilentScope &) = delete;
    SilentScope &operator=(const SilentScope &) = delete;
    static bool isOpen();
    static int depth();
};

template <typename F>
auto runSilently(F &&call) -> std::invoke_result_t<F &>
{
    SilentScope scope;
    return call();
}

inline constexpr char kSilentErrorExtra[] = "silentError";
inline constexpr char kRetryCountExtra[] = "retryCount";

// True when the request's extra values mark it silent.
bool isSilentRequest(const QVariantMap &extra);

} // namespace quorvi
