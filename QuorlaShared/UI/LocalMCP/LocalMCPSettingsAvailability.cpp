/*
 * One comparison decides the result, so a phase added to the enum later reads as listening without
 * an edit here.
 */
#include "UI/LocalMCP/LocalMCPSettingsAvailability.h"

namespace quorla::ui {

LocalMCPSettingsAvailability localMCPSettingsAvailability(app_composition::LocalMCPPhase phase) {
    return phase == app_composition::LocalMCPPhase::portConflict
               ? LocalMCPSettingsAvailability::portConflict
               : LocalMCPSettingsAvailability::listening;
}

}  // namespace quorla::ui
