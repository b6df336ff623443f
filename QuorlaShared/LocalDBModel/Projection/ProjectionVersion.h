// The version stamp of every projection row, the entity a conversion is about, and the failures
// that conversions share.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string>

#include "Domain/Core/RawValue.h"

namespace quorla::local_db {

// Built from an integer without checks; createProjectionVersion checks a number.
struct ProjectionVersion {
    std::int64_t rawValue = 0;
    bool operator==(const ProjectionVersion&) const = default;
};

// The version every row is written with.
inline constexpr ProjectionVersion kCurrentProjectionVersion{1};

// 2^53 - 1, the largest version a row may carry.
inline constexpr std::int64_t kMaximumProjectionVersion = 9007199254740991;

// True for 1...2^53-1.
constexpr bool isValidProjectionVersion(std::int64_t version) {
    return version >= 1 && version <= kMaximumProjectionVersion;
}

// A number refused as a version; `value` is the number (equality compares it as a double).
struct InvalidProjectionVersionError {
    std::string code;
    double value = 0;
    bool operator==(const InvalidProjectionVersionError&) const = default;
};

enum class ProjectionEntity { user, workspace, list, task, subtask, comment };

}  // namespace quorla::local_db

template <>
struct quorla::domain::RawValues<quorla::local_db::ProjectionEntity> {
    using enum quorla::local_db::ProjectionEntity;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::local_db::ProjectionEntity>>({
        {user, "USER"},
        {workspace, "WORKSPACE"},
        {list, "LIST"},
        {task, "TASK"},
        {subtask, "SUBTASK"},
        {comment, "COMMENT"},
    });
    static constexpr bool codedInJson = true;
};

namespace quorla::local_db {

// A stored row that does not convert: `code` is always "INVALID_LOCAL_PROJECTION", `reason` one of
// the converter's reasons or the code of the domain validator that refused a stored value.
struct LocalProjectionConversionError {
    LocalProjectionConversionError(ProjectionEntity entity, std::string reason);

    std::string code;
    ProjectionEntity entity;
    std::string reason;
    bool operator==(const LocalProjectionConversionError&) const = default;
};

// "code: reason", as an unreadable row's report gives it.
[[nodiscard]] std::string conversionReason(const LocalProjectionConversionError& error);

namespace ProjectionConverter {

// A whole number 1...2^53-1, else "INVALID_PROJECTION_VERSION" carrying the number.
[[nodiscard]] std::expected<ProjectionVersion, InvalidProjectionVersionError>
createProjectionVersion(double value);

}  // namespace ProjectionConverter

}  // namespace quorla::local_db
