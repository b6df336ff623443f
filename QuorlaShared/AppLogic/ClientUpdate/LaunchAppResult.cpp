/*
 * Wraps values in the matching alternative, so callers need not name the variant; policy and
 * reason are moved in.
 */
#include "AppLogic/ClientUpdate/LaunchAppResult.h"

#include <utility>

namespace quorla::app_logic {

LaunchAppResult LaunchAppResult::updateRequired(ClientUpdatePolicy policy) {
    return {UpdateRequired{std::move(policy)}};
}

LaunchAppResult LaunchAppResult::failed(std::string reason) {
    return {Failed{std::move(reason)}};
}

LaunchAppResult LaunchAppResult::supported() {
    return {Supported{}};
}

}  // namespace quorla::app_logic
