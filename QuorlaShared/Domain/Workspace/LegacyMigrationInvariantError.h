// Thrown by the legacy migration when a joining entry cannot become a valid membership. Never
// turned into a DomainError.
#pragma once

#include <exception>

namespace quorla::domain {

class LegacyMigrationInvariantError : public std::exception {
public:
    enum class Case {
        invalidPendingProfile,
        missingCurrentMembership,
    };

    explicit LegacyMigrationInvariantError(Case errorCase) : errorCase_(errorCase) {}

    [[nodiscard]] Case errorCase() const { return errorCase_; }
    // The case's name, e.g. "invalidPendingProfile".
    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const LegacyMigrationInvariantError& other) const {
        return errorCase_ == other.errorCase_;
    }

private:
    Case errorCase_;
};

}  // namespace quorla::domain
