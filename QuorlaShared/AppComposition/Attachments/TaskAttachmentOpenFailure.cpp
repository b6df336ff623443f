/*
 * Maps an open failure to the fixed key of its notice; the views refer to string literals, so they
 * stay valid for the whole program.
 */
#include "AppComposition/Attachments/TaskAttachmentOpenFailure.h"

namespace quorla::app_composition {

std::string_view noticeKey(TaskAttachmentOpenFailure failure) {
    switch (failure) {
        case TaskAttachmentOpenFailure::corrupt:
            return "attachmentCorruptMessage";
        case TaskAttachmentOpenFailure::offline:
            return "attachmentOfflineMissMessage";
        case TaskAttachmentOpenFailure::storageFull:
            return "attachmentStorageFullMessage";
        case TaskAttachmentOpenFailure::temporary:
            return "attachmentTemporaryFailureMessage";
        case TaskAttachmentOpenFailure::openFailed:
            return "attachmentOpenFailedMessage";
        case TaskAttachmentOpenFailure::viewerUnavailable:
            return "attachmentViewerUnavailableMessage";
    }
    // Reached only by a value outside the enumerators, which a cast can produce. The switch has no
    // default so that compilers can warn about a case without a key.
    return "attachmentOpenFailedMessage";
}

}  // namespace quorla::app_composition
