/*
 * Picks an error's name by the index of its variant alternative, so the names must stay in the
 * order in which Reason lists them.
 */
#include "AppLogic/Account/Authentication/AuthAdapterError.h"

#include <array>

namespace quorla::app_logic {

const char* AuthAdapterError::what() const noexcept {
    static constexpr std::array<const char*, std::variant_size_v<Reason>> kNames{
        "credentialAlreadyInUse", "unavailable",         "offline",
        "configuration",          "requiresRecentLogin", "cancelled"};
    return kNames[reason_.index()];
}

}  // namespace quorla::app_logic
