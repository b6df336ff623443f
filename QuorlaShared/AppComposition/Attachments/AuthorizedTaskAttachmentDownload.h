// A download grant that passed every check, with the request that uses it.
#pragma once

#include "AppLogic/Attachments/AttachmentGrantLogic.h"
#include "Files/AttachmentHTTPExchange.h"

namespace quorla::app_composition {

// `request` is a GET of the grant's download URL as received, with a 60 s time-out and the
// headers "Authorization" ("Bearer " and the grant token) and "X-Task-App-Attachment-Resource"
// (the resource token), in that order.
struct AuthorizedTaskAttachmentDownload {
    app_logic::IssuedWorkspaceAttachmentGrant grant;
    files::AttachmentHTTPRequest request;

    bool operator==(const AuthorizedTaskAttachmentDownload&) const = default;
};

}  // namespace quorla::app_composition
