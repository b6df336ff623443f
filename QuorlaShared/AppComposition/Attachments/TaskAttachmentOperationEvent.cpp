/*
 * Turns an attachment's MIME text into a kind, and the kind with an action and a result into the
 * product event to report.
 */
#include "AppComposition/Attachments/TaskAttachmentOperationEvent.h"

#include "Domain/Core/RawValue.h"

namespace quorla::app_composition {

app_logic::ProductAttachmentMediaType attachmentMediaType(
    std::optional<domain::AttachmentMimeType> kind) {
    if (!kind) {
        return app_logic::ProductAttachmentMediaType::other;
    }
    // Everything that is not the PDF kind counts as an image, so a new kind of another sort needs
    // a branch here.
    return *kind == domain::AttachmentMimeType::pdf ? app_logic::ProductAttachmentMediaType::pdf
                                                    : app_logic::ProductAttachmentMediaType::image;
}

std::optional<domain::AttachmentMimeType> attachmentKind(std::string_view mimeType) {
    return domain::fromRawValue<domain::AttachmentMimeType>(mimeType);
}

// The kind is reduced to its media type: PNG and JPEG kinds, for example, would both be reported
// as `image`.
app_logic::ProductEvent attachmentOperationEvent(app_logic::ProductAttachmentAction action,
                                                 std::optional<domain::AttachmentMimeType> kind,
                                                 app_logic::ProductFlowResult result) {
    return {app_logic::ProductEvent::AttachmentOperationCompleted{
        .action = action, .mediaType = attachmentMediaType(kind), .result = result}};
}

}  // namespace quorla::app_composition
