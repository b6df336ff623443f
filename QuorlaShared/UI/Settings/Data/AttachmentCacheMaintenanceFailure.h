// Why a load or a clear of the workspace's attachment cache failed.
#pragma once

namespace quorla::ui {

enum class AttachmentCacheMaintenanceFailure { busy, indexInvalid, storageFailed };

}  // namespace quorla::ui
