// The check and preparation of the files shared into one task, all of it before any server call:
// their count, each file's type, name and size (re-encoded images as they will be sent) and the
// workspace's storage.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "AppComposition/Share/ShareTaskWriteFailure.h"
#include "AppLogic/ShareExtraction/ShareTaskFile.h"
#include "AppLogic/ShareExtraction/WorkspaceEntitlementSnapshot.h"
#include "Domain/Task/AttachmentMimeType.h"

namespace quorla::app_composition {

// One shared file as it is uploaded.
struct PreparedShareTaskFile {
    std::string bytes;
    std::string fileName;
    domain::AttachmentMimeType mimeType = domain::AttachmentMimeType::jpeg;

    bool operator==(const PreparedShareTaskFile&) const = default;
};

// The prepared files in order, or the first failure. None for no files, no limit read. More than
// 10 files fail with the count limit 10; otherwise the workspace's count limit applies (10 when
// unlimited, absent or above 10, 0 when negative). Each file in turn goes through
// AttachmentImageCompressor::prepare with the workspace's compression switch (its
// unsupportedMime is unsupportedFile, any other error invalidFile), must have one of the seven
// MIME texts and pass the selection rule with the reference "memory" (else invalidFile), and
// must fit its type's per-file limit (TaskAttachmentFileSizeLogic over the limits; none finite
// means the largest file the system handles). Last the storage: the limit less the prepared
// bytes must not fall below the bytes already used; no finite storage limit skips the check.
// Synchronous and CPU-heavy when images are re-encoded.
[[nodiscard]] std::expected<std::vector<PreparedShareTaskFile>, ShareTaskWriteFailure>
prepareShareTaskFiles(const std::vector<app_logic::ShareTaskFile>& files,
                      const app_logic::WorkspaceEntitlementSnapshot& workspace);

}  // namespace quorla::app_composition
