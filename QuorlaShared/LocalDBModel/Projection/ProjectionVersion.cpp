/*
 * Builds the shared conversion error with its fixed code, and turns a number into a version only
 * after a range check.
 */
#include "LocalDBModel/Projection/ProjectionVersion.h"

#include <utility>

#include "Domain/Core/NumberChecks.h"
#include "LocalDBModel/Projection/ProjectionErrorCodes.h"

namespace quorla::local_db {

LocalProjectionConversionError::LocalProjectionConversionError(ProjectionEntity entity,
                                                               std::string reason)
    : code(kInvalidLocalProjection), entity(entity), reason(std::move(reason)) {}

std::string conversionReason(const LocalProjectionConversionError& error) {
    return error.code + ": " + error.reason;
}

namespace ProjectionConverter {

std::expected<ProjectionVersion, InvalidProjectionVersionError> createProjectionVersion(
    double value) {
    // The check comes before the cast, so 1.5, 0 and NaN never reach it and the accepted numbers
    // convert exactly. The error keeps the number as given, 1.5 staying 1.5.
    if (!domain::isIntegralWithin(value, 1, domain::kMaximumSafeInteger)) {
        return std::unexpected(InvalidProjectionVersionError{kInvalidProjectionVersion, value});
    }
    return ProjectionVersion{static_cast<std::int64_t>(value)};
}

}  // namespace ProjectionConverter

}  // namespace quorla::local_db
