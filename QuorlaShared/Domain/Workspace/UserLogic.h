// Validation of users, for new data and for data read back from storage.
#pragma once

#include <cstddef>
#include <expected>

#include "Domain/Core/DomainError.h"
#include "Domain/Workspace/User.h"

namespace quorla::domain::UserLogic {

inline constexpr std::size_t USER_WORKSPACE_LIMIT = 100;

// Refuses, in this order: a repeated workspace id ("DUPLICATE_USER_WORKSPACE"), more than 100
// ids ("USER_WORKSPACE_LIMIT_EXCEEDED") and a personal workspace missing from the list
// ("PERSONAL_WORKSPACE_NOT_JOINED"). Returns the user unchanged.
[[nodiscard]] std::expected<User, DomainError> createUser(const User& user);

// As createUser without the limit, which binds only new data.
[[nodiscard]] std::expected<User, DomainError> createUserFromStored(const User& user);

}  // namespace quorla::domain::UserLogic
