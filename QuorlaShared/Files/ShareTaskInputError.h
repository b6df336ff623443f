// Why what was shared into the share tool could not become a share task input, thrown as a value.
#pragma once

namespace quorla::files {

enum class ShareTaskInputError {
    // Nothing usable: no attachment and no text, an attachment of a kind the loader does not
    // take, or a shared file that is neither an image nor a PDF.
    unsupported,
    // A shared thing of a supported kind could not be obtained, decoded or typed.
    unreadable,
};

}  // namespace quorla::files
