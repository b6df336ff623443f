// Thrown by the legacy migration when a joining entry cannot become a valid membership. Never
// turned into a DomainError.
#pragma once

#include <exception>
#include <functional>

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

template <>
struct std::hash<quorla::domain::LegacyMigrationInvariantError> {
    // By case, as equality is.
    std::size_t operator()(
        const quorla::domain::LegacyMigrationInvariantError& error) const noexcept {
        return std::hash<quorla::domain::LegacyMigrationInvariantError::Case>{}(error.errorCase());
    }
};
