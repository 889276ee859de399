#pragma once

// The answers a group's page must treat as not taken: a refusal (the
// server's message is shown), an HTTP error and a cut-off body (their own
// message is shown).

#include "chatdata.h"

namespace quorvi::test {

struct RefusalCase {
    sandbox::ChatFault fault;
    const char *toast; // the message shown; nullptr: the transport's own
};

inline const RefusalCase kRefusalCases[] = {
    {sandbox::ChatFault::refused, "The chat service is busy, try again later"},
    {sandbox::ChatFault::httpError, nullptr},
    {sandbox::ChatFault::malformedJson, nullptr},
};

} // namespace quorvi::test
