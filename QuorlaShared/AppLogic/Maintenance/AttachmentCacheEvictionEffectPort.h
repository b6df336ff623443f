// The attachment cache's effects that workspace maintenance asks for.
#pragma once

#include <expected>

#include <QCoro/QCoroTask>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/TaskAttachment.h"

namespace quorla::app_logic {

struct AttachmentCacheEvictionEffectError {
    enum class Reason { busy, pinTimeout, storageFailed };

    Reason reason = Reason::storageFailed;

    bool operator==(const AttachmentCacheEvictionEffectError&) const = default;
};

using AttachmentCacheEvictionEffectResult = std::expected<void, AttachmentCacheEvictionEffectError>;

// Implemented by the attachment cache. Neither requirement throws.
class AttachmentCacheEvictionEffectPort {
public:
    virtual ~AttachmentCacheEvictionEffectPort() = default;

    // Brings the workspace's local cache in line with its current attachments.
    virtual QCoro::Task<AttachmentCacheEvictionEffectResult> reconcileWorkspace(
        domain::UserId userId, domain::WorkspaceId workspaceId) = 0;

    // Drops one attachment from the user's local cache of the workspace.
    virtual QCoro::Task<AttachmentCacheEvictionEffectResult> invalidateAttachment(
        domain::UserId userId, domain::WorkspaceId workspaceId,
        domain::AttachmentId attachmentId) = 0;
};

}  // namespace quorla::app_logic
