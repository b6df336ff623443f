// The two federated sign-in providers an account can be linked to.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class FederatedAuthProvider { apple, google };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::FederatedAuthProvider> {
    using enum quorla::app_logic::FederatedAuthProvider;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::FederatedAuthProvider>>({
            {apple, "APPLE"},
            {google, "GOOGLE"},
        });
    static constexpr bool codedInJson = false;
};
