#pragma once

#include <exception>

namespace quorvi {

class ApiError;
class AwaitedFailure;

// What became of a request that moves money or binds the user (a transfer,
// an order, a cancel) as far as the client can tell.
enum class RequestOutcome {
    accepted, // the server answered and took it
    refused,  // the server answered no, or the request cannot have reached it
    unknown,  // it may have been carried out: the answer never came or could not be read
};

// A failed call whose request the server may still have carried out:
// - a transport failure after the request may have left (the answer timed
//   out, the connection was lost or cancelled after the send);
// - a 2xx answer that could not be read (ApiError -2 without a bad status);
// - HTTP 504, a gateway that gave up waiting for the server.
// A request that never reached the server (no connection, a refused
// connection, a failed lookup or handshake), a business refusal and any
// other status are known outcomes: nothing was done.
bool isOutcomeUnknown(const ApiError &error);
// The same for any failure: false for anything that is not an ApiError.
bool isOutcomeUnknown(const std::exception &error);
bool isOutcomeUnknown(const AwaitedFailure &failure);

// The outcome of a failed call: unknown or refused by the rules above.
RequestOutcome outcomeOfFailure(const AwaitedFailure &failure);

} // namespace quorvi
