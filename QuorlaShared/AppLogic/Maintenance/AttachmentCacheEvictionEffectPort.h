// The attachment cache's effects that workspace maintenance asks for.
#pragma once

#include <array>
#include <expected>

#include <QCoro/QCoroTask>

#include "AppLogic/Attachments/AttachmentCacheFailure.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/TaskAttachment.h"

namespace quorla::app_logic {

struct AttachmentCacheEvictionEffectError {
    // `busy`: a download runs in the scope or a pin was taken again, worth trying later;
    // `pinTimeout`: a viewer kept its pin past the cache's wait; `storageFailed`: anything else.
    enum class Reason { busy, pinTimeout, storageFailed };

    Reason reason = Reason::storageFailed;

    bool operator==(const AttachmentCacheEvictionEffectError&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::AttachmentCacheEvictionEffectError::Reason> {
    using enum quorla::app_logic::AttachmentCacheEvictionEffectError::Reason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AttachmentCacheEvictionEffectError::Reason>>({
            {busy, "BUSY"},
            {pinTimeout, "PIN_TIMEOUT"},
            {storageFailed, "STORAGE_FAILED"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

using AttachmentCacheEvictionEffectResult = std::expected<void, AttachmentCacheEvictionEffectError>;

// The reason an effect over the cache store reports for the store's failure: `busy` and
// `pinTimeout` as they are, every other failure `storageFailed`.
[[nodiscard]] constexpr AttachmentCacheEvictionEffectError::Reason evictionEffectReason(
    AttachmentCacheFailure failure) {
    using Reason = AttachmentCacheEvictionEffectError::Reason;
    switch (failure) {
        case AttachmentCacheFailure::busy:
            return Reason::busy;
        case AttachmentCacheFailure::pinTimeout:
            return Reason::pinTimeout;
        default:
            return Reason::storageFailed;
    }
}

// Implemented by the attachment cache. A requirement that throws counts as a failed effect.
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
