/*
 * Gives the state's status text, which a completed state takes from the result it holds.
 */
#include "AppLogic/Bootstrap/BootstrapState.h"

namespace quorla::app_logic {

std::string_view BootstrapState::status() const {
    if (const auto* completed = std::get_if<Completed>(&value)) {
        return completed->result.status();
    }
    return "LOADING";
}

}  // namespace quorla::app_logic
