// The failure of a local action: a rule's refusal, a failed read or a failed optimistic write.
#pragma once

#include <expected>
#include <string_view>
#include <utility>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"

namespace quorla::app_logic {

// One of three cases in this order: `domain`, `read`, `write`. Equal when the case and the payload
// are equal, so a read and a write failure with the same code differ.
struct AccountActionError {
    std::variant<domain::DomainError, local_db::LocalRepositoryReadError,
                 local_db::LocalRepositoryWriteError>
        value;

    [[nodiscard]] static AccountActionError domain(domain::DomainError error) {
        return {std::move(error)};
    }
    [[nodiscard]] static AccountActionError read(local_db::LocalRepositoryReadError error) {
        return {error};
    }
    [[nodiscard]] static AccountActionError write(local_db::LocalRepositoryWriteError error) {
        return {std::move(error)};
    }

    // The domain error's code unchanged, else the read or write error's code (which depends on
    // its case alone).
    [[nodiscard]] std::string_view code() const;

    bool operator==(const AccountActionError&) const = default;
};

// What every action answers.
template <class T>
using AccountActionResult = std::expected<T, AccountActionError>;

// The `domain` failure of an action.
[[nodiscard]] inline std::unexpected<AccountActionError> domainFailure(domain::DomainError error) {
    return std::unexpected(AccountActionError::domain(std::move(error)));
}

}  // namespace quorla::app_logic
