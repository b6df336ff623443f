/*
 * Passes the chooser's first answer on to the owner's callback.
 */
#include "Files/AttachmentSharePresentation.h"

#include <utility>

namespace quorla::files {

AttachmentSharePresentation::AttachmentSharePresentation(QUrl fileURL, QString fileName)
    : fileURL_(std::move(fileURL)), fileName_(std::move(fileName)) {}

void AttachmentSharePresentation::response(uint code, const QVariantMap& /*results*/) {
    // Marked before the callback runs, so a second answer arriving during it is dropped too.
    if (std::exchange(answered_, true)) {
        return;
    }
    if (onChoose) {
        onChoose(code);
    }
}

}  // namespace quorla::files
