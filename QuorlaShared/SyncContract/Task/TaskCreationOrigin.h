// How a task came to be created, as a creation command tells the server.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::sync {

// Manual entry, an AI extraction, the share extension, or an AI extraction started from it.
enum class TaskCreationOrigin { manual, ai, share, shareAI };

}  // namespace quorla::sync

template <>
struct quorla::domain::RawValues<quorla::sync::TaskCreationOrigin> {
    using enum quorla::sync::TaskCreationOrigin;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::sync::TaskCreationOrigin>>({
        {manual, "MANUAL"},
        {ai, "AI"},
        {share, "SHARE"},
        {shareAI, "SHARE_AI"},
    });
    static constexpr bool codedInJson = true;
};

namespace quorla::sync {

inline constexpr auto kAllTaskCreationOrigins = domain::allCases<TaskCreationOrigin>();

}  // namespace quorla::sync
