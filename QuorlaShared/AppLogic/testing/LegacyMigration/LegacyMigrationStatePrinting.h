// How test failures show the legacy-migration controller's states and loaded choices.
#pragma once

#include <ostream>

#include "AppLogic/LegacyMigration/LegacyMigrationControllerState.h"

namespace quorla::app_logic {

// The keyed form on one line.
void PrintTo(const LegacyMigrationLoadedState& loaded, std::ostream* out);

// The case, then its payload in order, as in "failed(NETWORK, none, EXECUTE, true)".
void PrintTo(const LegacyMigrationControllerState& state, std::ostream* out);

}  // namespace quorla::app_logic
