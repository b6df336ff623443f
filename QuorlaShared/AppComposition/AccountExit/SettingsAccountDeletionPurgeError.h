// Why the settings' local purge could not start: it does not know the user's workspaces.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>

namespace quorla::app_composition {

// The account data is not ready for the user, or the workspaces have not been resolved when
// they are needed.
class SettingsAccountDeletionPurgeError final : public std::exception {
public:
    enum class Case { accountDataUnavailable };

    explicit SettingsAccountDeletionPurgeError(Case value) : value(value) {}

    [[nodiscard]] static SettingsAccountDeletionPurgeError accountDataUnavailable() {
        return SettingsAccountDeletionPurgeError(Case::accountDataUnavailable);
    }

    [[nodiscard]] const char* what() const noexcept override { return "accountDataUnavailable"; }

    Case value;

    bool operator==(const SettingsAccountDeletionPurgeError& other) const {
        return value == other.value;
    }
};

}  // namespace quorla::app_composition

template <>
struct std::hash<quorla::app_composition::SettingsAccountDeletionPurgeError> {
    std::size_t operator()(
        const quorla::app_composition::SettingsAccountDeletionPurgeError& error) const {
        return std::hash<quorla::app_composition::SettingsAccountDeletionPurgeError::Case>{}(
            error.value);
    }
};
