#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvi {

class LegacyApiProvider;

// What one pick and upload of a proof picture came to.
struct ProofUploadResult {
    std::optional<QString> file; // the prepared picture, once there was one
    std::optional<QString> url;  // the uploaded address; none when nothing went up
    bool failed = false;         // preparing or uploading failed (not: nothing picked, or no longer wanted)
};

// Picks one picture, prepares it for upload (compressed) and uploads it
// with the legacy upload of module "image". `wanted` is asked after each
// step; once it answers false nothing further is done or sent (the form it
// was for is gone or has started anew). `prepared` hears of the prepared
// file before it goes up (the preview). Never throws: a failure is logged
// and reported as `failed`.
QCoro::Task<ProofUploadResult> pickAndUploadProof(const LegacyApiProvider &api, std::function<bool()> wanted,
                                                  std::function<void(const QString &)> prepared = {});

} // namespace quorvi
