// The names of the legacy-migration controller's server calls and of what its actions did.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// The server call an outcome belongs to.
enum class LegacyMigrationOperation { preview, execute, resume };

// `started` when an action changed something or ran a step, `ignored` when it did nothing.
enum class LegacyMigrationControllerActionResult { ignored, started };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::LegacyMigrationOperation> {
    using enum quorla::app_logic::LegacyMigrationOperation;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LegacyMigrationOperation>>({
            {preview, "PREVIEW"},
            {execute, "EXECUTE"},
            {resume, "RESUME"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::LegacyMigrationControllerActionResult> {
    using enum quorla::app_logic::LegacyMigrationControllerActionResult;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LegacyMigrationControllerActionResult>>({
            {ignored, "IGNORED"},
            {started, "STARTED"},
        });
    static constexpr bool codedInJson = true;
};
