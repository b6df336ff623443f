// Which of the two ways out of an account an exit is.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::app_composition {

// A sign-out resets onboarding afterwards; an account deletion follows the server's deletion.
enum class AccountExitKind { signOut, accountDeletion };

}  // namespace quorla::app_composition

template <>
struct quorla::domain::RawValues<quorla::app_composition::AccountExitKind> {
    using enum quorla::app_composition::AccountExitKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_composition::AccountExitKind>>({
            {signOut, "signOut"},
            {accountDeletion, "accountDeletion"},
        });
    static constexpr bool codedInJson = true;
};
