// Thrown by the legacy migration when a joining entry cannot become a valid membership.
#pragma once

#include <functional>

#include "Domain/Core/InvariantError.h"

namespace quorla::domain {

// `what()` is the case's name, e.g. "invalidPendingProfile".
class LegacyMigrationInvariantError : public InvariantError {
public:
    enum class Case {
        invalidPendingProfile,
        missingCurrentMembership,
    };

    explicit LegacyMigrationInvariantError(Case errorCase);

    [[nodiscard]] Case errorCase() const { return errorCase_; }

    bool operator==(const LegacyMigrationInvariantError& other) const {
        return errorCase_ == other.errorCase_;
    }

private:
    Case errorCase_;
};

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::LegacyMigrationInvariantError> {
    // By case, as equality is.
    std::size_t operator()(
        const quorla::domain::LegacyMigrationInvariantError& error) const noexcept {
        return std::hash<quorla::domain::LegacyMigrationInvariantError::Case>{}(error.errorCase());
    }
};
