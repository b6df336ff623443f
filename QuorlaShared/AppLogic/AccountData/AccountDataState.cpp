/*
 * Turns the alternative held by a screen state or a list read error into its text code; the status
 * table is indexed by alternative, so it has to change together with the variant.
 */
#include "AppLogic/AccountData/AccountDataState.h"

namespace quorla::app_logic {

std::string_view AccountDataScreenState::status() const {
    // In the order of the variant's alternatives.
    static constexpr std::array<std::string_view, 5> kStatuses = {"ERROR", "NO_ACCOUNT", "LOADING",
                                                                  "NO_WORKSPACES", "READY"};
    return kStatuses[value.index()];
}

std::string_view AccountListTasksReadError::code() const {
    if (const auto* repository = std::get_if<Repository>(&value)) {
        return local_db::code(repository->error);
    }
    return kAccountListNotAvailable;
}

}  // namespace quorla::app_logic
