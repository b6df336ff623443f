// The product event of a finished attachment upload, view or removal.
#pragma once

#include <optional>
#include <string_view>

#include "AppLogic/Analytics/ProductEvent.h"
#include "Domain/Task/AttachmentMimeType.h"

namespace quorla::app_composition {

// `pdf` for the PDF kind, `image` for the six image kinds, `other` without a kind.
[[nodiscard]] app_logic::ProductAttachmentMediaType attachmentMediaType(
    std::optional<domain::AttachmentMimeType> kind);

// The kind whose MIME text `mimeType` is exactly; none for any other text.
[[nodiscard]] std::optional<domain::AttachmentMimeType> attachmentKind(std::string_view mimeType);

// attachmentOperationCompleted with the action, the media type of `kind` and the result.
[[nodiscard]] app_logic::ProductEvent attachmentOperationEvent(
    app_logic::ProductAttachmentAction action, std::optional<domain::AttachmentMimeType> kind,
    app_logic::ProductFlowResult result);

}  // namespace quorla::app_composition
