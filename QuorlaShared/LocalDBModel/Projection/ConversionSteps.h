// Pieces shared by the reading and writing conversions of the projection converter.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>

#include "Domain/Core/DomainError.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/Projection/ProjectionVersion.h"

namespace quorla::local_db::conversion_steps {

// A step's failure: the reason a conversion error will carry (a converter reason or a domain code).
template <class T>
using StepResult = std::expected<T, std::string>;

// A domain validator's result as a step result whose reason is the domain code.
template <class T>
StepResult<T> withDomainReason(std::expected<T, domain::DomainError> result) {
    if (!result) {
        return std::unexpected(std::move(result.error().code));
    }
    return std::move(*result);
}

inline std::unexpected<LocalProjectionConversionError> conversionFailure(ProjectionEntity entity,
                                                                         std::string reason) {
    return std::unexpected(LocalProjectionConversionError(entity, std::move(reason)));
}

// A stored instant pair: the validated instant.
inline StepResult<domain::Instant> readInstant(std::int64_t seconds, std::int64_t nanoseconds) {
    return withDomainReason(domain::InstantLogic::createInstant(static_cast<double>(seconds),
                                                                static_cast<double>(nanoseconds)));
}

// A nullable stored pair: none when both are absent, `incompleteReason` when one is.
inline StepResult<std::optional<domain::Instant>> readOptionalInstant(
    const std::optional<std::int64_t>& seconds, const std::optional<std::int64_t>& nanoseconds,
    const char* incompleteReason) {
    if (!seconds && !nanoseconds) {
        return std::optional<domain::Instant>{};
    }
    if (!seconds || !nanoseconds) {
        return std::unexpected(std::string(incompleteReason));
    }
    return readInstant(*seconds, *nanoseconds);
}

}  // namespace quorla::local_db::conversion_steps
