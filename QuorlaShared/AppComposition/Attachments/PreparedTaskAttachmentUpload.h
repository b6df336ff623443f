// The server's go-ahead for one attachment upload, as the upload service uses it.
#pragma once

#include <string>

#include "Domain/Task/TaskAttachment.h"
#include "Domain/Time/Instant.h"

namespace quorla::app_composition {

// Every field checked: the identifier has the attachment form and the object key is derived from
// it, the URL is https with a host (or http to this device) without user, password or fragment,
// and the If-None-Match value is "*". The expiry is as sent, never compared with the clock.
struct PreparedTaskAttachmentUpload {
    domain::AttachmentId attachmentId;
    domain::TaskAttachmentObjectKey objectKey;
    std::string uploadURL;
    domain::Instant expiresAt;
    std::string uploadIfNoneMatch;

    bool operator==(const PreparedTaskAttachmentUpload&) const = default;
};

}  // namespace quorla::app_composition
