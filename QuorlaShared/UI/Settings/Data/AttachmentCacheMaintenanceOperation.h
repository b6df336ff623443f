// The two things the data settings screen does with the attachment cache.
#pragma once

namespace quorla::ui {

enum class AttachmentCacheMaintenanceOperation { load, clear };

}  // namespace quorla::ui
