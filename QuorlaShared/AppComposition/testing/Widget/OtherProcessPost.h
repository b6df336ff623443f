// Posts a notification over the session bus as another process of the application would: from a
// connection of its own, so that receivers of other processes only hear it too.
#pragma once

#include <string>

namespace quorla::app_composition::testing {

// Returns whether the bus took the signal.
bool postFromAnotherProcess(const std::string& name);

}  // namespace quorla::app_composition::testing
