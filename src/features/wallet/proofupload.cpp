/*
 * Takes one picture through picking, compressing and uploading, and gathers the outcome in a
 * single result. Cancelling or no longer being wanted returns early with failed unset, while a
 * failed step sets it. The file is recorded before the upload, so a caller can tell a picture that
 * was shown and then not uploaded from one that never got that far.
 */
#include "proofupload.h"

#include "applogger.h"
#include "apiresponse.h"
#include "mediaassetpicker.h"
#include "mediafiles.h"
#include "uploadapi.h"

#include <QFileInfo>

namespace quorvi {

QCoro::Task<ProofUploadResult> pickAndUploadProof(const LegacyApiProvider &api, std::function<bool()> wanted,
                                                  std::function<void(const QString &)> prepared)
{
    ProofUploadResult out;
    try {
        MediaPickOptions options;
        options.maxAssets = 1;
        options.kinds = MediaPickOptions::Kinds::images;
        auto picking = mediaAssetPicker().pick(options);
        const auto picked = co_await std::move(picking);
        if (!wanted() || !picked || picked->isEmpty())
            co_return out;
        auto preparing = compressImageForUpload(picked->first().path);
        const std::optional<QString> file = co_await std::move(preparing);
        if (!file) {
            out.failed = true;
            co_return out;
        }
        if (!wanted())
            co_return out;
        out.file = *file;
        // No wait lies between the wanted() check and this call, so the form is still the one that
        // asked.
        if (prepared)
            prepared(*file);
        const QString fileName = QFileInfo(*file).fileName();
        auto sending = uploadFileLegacy(api, fileName, QStringLiteral("image"), *file);
        const LegacyApiResponse<QString> reply = co_await std::move(sending);
        // A success reply with a blank address counts as a failure, so url is never set to an
        // empty text.
        if (isLegacySuccess(reply) && reply.data && !reply.data->trimmed().isEmpty())
            out.url = reply.data->trimmed();
        else
            out.failed = true;
    } catch (const std::exception &e) {
        qCWarning(lcUi) << "proof upload failed:" << e.what();
        out.failed = true;
    }
    co_return out;
}

} // namespace quorvi
