// The accessibility identifier of the view each root screen shows, which the automation report's
// state line names while the application runs.
#pragma once

#include <string_view>

#include "Quorla/RootView/RootScreenChoice.h"

namespace quorla::app {

[[nodiscard]] std::string_view rootScreenIdentifier(const RootScreen& screen);

}  // namespace quorla::app
