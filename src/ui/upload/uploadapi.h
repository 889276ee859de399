#pragma once

#include "apiprovider.h"
#include "uploadmodels.h"

#include <QCoroTask>

namespace quorvi {

// The upload endpoints of the current and the legacy API.
//
// Multipart POSTs with "Content-Type" "multipart/form-data" (and its
// boundary); onSendProgress gets (bytes sent, total bytes of the body). A
// part whose file cannot be read fails with ApiError -1 before sending.
QCoro::Task<ApiResponse<UploadedFile>> uploadImageFile(const ApiProvider &api, UploadPart part,
                                                       SendProgress onSendProgress = {});
QCoro::Task<ApiResponse<UploadedFile>> uploadVideoFile(const ApiProvider &api, UploadPart part, SendProgress onSendProgress);
QCoro::Task<ApiResponse<UploadedFile>> uploadAudioFile(const ApiProvider &api, UploadPart part, SendProgress onSendProgress);
QCoro::Task<ApiResponse<QList<UploadedFile>>> uploadFilesBatch(const ApiProvider &api, QList<UploadPart> parts,
                                                               SendProgress onSendProgress, UploadBatchQuery query);

// The object-storage upload: multipart {"module", "file"}; data is the
// stored file's address. No header of its own.
QCoro::Task<LegacyApiResponse<QString>> uploadFileLegacy(const LegacyApiProvider &api, QString fileName, QString module,
                                                         QString filePath);
QCoro::Task<LegacyApiResponse<QString>> uploadPartLegacy(const LegacyApiProvider &api, QString module, UploadPart part);

} // namespace quorvi
