// What a workspace artifact cleanup reports: the artifacts it failed to remove.
#pragma once

#include <array>
#include <vector>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// An artifact a cleanup can fail on. `backgroundImage` comes only from cleanups that also remove
// the workspace's background image.
enum class WorkspaceArtifactCleanupOperation { cache, grant, backgroundImage };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::WorkspaceArtifactCleanupOperation> {
    using enum quorla::app_logic::WorkspaceArtifactCleanupOperation;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::WorkspaceArtifactCleanupOperation>>({
            {cache, "CACHE"},
            {grant, "GRANT"},
            {backgroundImage, "BACKGROUND_IMAGE"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// The failed operations in the order they were reported; empty is a success.
struct WorkspaceArtifactCleanupResult {
    std::vector<WorkspaceArtifactCleanupOperation> failedOperations;

    [[nodiscard]] bool isSuccess() const { return failedOperations.empty(); }

    bool operator==(const WorkspaceArtifactCleanupResult&) const = default;
};

}  // namespace quorla::app_logic
