// Why an attachment file could not be handed to the desktop to be shown, thrown as a value by
// whoever presents it.
#pragma once

namespace quorla::files {

enum class AttachmentShareSheetError {
    // The file to show is no local file.
    invalidFileReference,
    // Nothing on this desktop can show files.
    unavailable,
    // The desktop was asked but did not show it.
    openFailed,
};

}  // namespace quorla::files
