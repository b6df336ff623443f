// PrepareAttachmentUpload, CompleteAttachmentUpload and IssueWorkspaceAttachmentGrant: a file
// reaches a task in three steps (prepare, one PUT of the bytes, complete) and leaves it by a
// signed, expiring grant. Each is decided by Domain's attachment rules on the stored task.
#pragma once

#include "LocalServer/Rules/RuleCall.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// For a member of the workspace and a live task: the upload rules on the task's attachments and
// the workspace's completed bytes, under a policy of 20 MiB per file and the settings' storage;
// refusals carry the reason named like the domain's code (limit figures with the two limit
// reasons). A new random id, the key "task-attachments/<id>", an upload URL on the server's own
// origin valid 15 minutes, If-None-Match "*". A lower-case UUID operation id is required; a resend
// under it gets the kept answer.
[[nodiscard]] taskapp::v1::PrepareAttachmentUploadResponse prepareAttachmentUploadCall(
    const RuleCall& call, const taskapp::v1::PrepareAttachmentUploadRequest& request);

// Records the stored object on the task once the request names the caller's own prepared upload
// exactly (OBJECT_IDENTITY_INVALID; OBJECT_METADATA_MISMATCH for another name, type or size), the
// PUT stored it (OBJECT_NOT_FOUND) and its bytes have the declared size (OBJECT_SIZE_MISMATCH),
// begin as the type requires (OBJECT_MIME_INVALID) and still hash to what the PUT stored
// (OBJECT_CONTENT_HASH_INVALID); the upload rules are applied again. The task document is
// published with the attachment; a resend of a completed upload is completed again.
[[nodiscard]] taskapp::v1::CompleteAttachmentUploadResponse completeAttachmentUploadCall(
    const RuleCall& call, const taskapp::v1::CompleteAttachmentUploadRequest& request);

// A grant of 5 minutes for a member to download an attachment its live task holds: the record's
// size, hash and type, the URL "<origin>/workspaces/<w>/attachments/<a>" and the grant and
// resource tokens the GET must carry.
[[nodiscard]] taskapp::v1::IssueWorkspaceAttachmentGrantResponse issueWorkspaceAttachmentGrantCall(
    const RuleCall& call, const taskapp::v1::IssueWorkspaceAttachmentGrantRequest& request);

}  // namespace quorla::local_server
