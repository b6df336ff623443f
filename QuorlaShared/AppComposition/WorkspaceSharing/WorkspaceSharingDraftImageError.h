// The failure of uploading the avatar image the user picked; thrown by value.
#pragma once

namespace quorla::app_composition {

enum class WorkspaceSharingDraftImageError { uploadFailed };

}  // namespace quorla::app_composition
