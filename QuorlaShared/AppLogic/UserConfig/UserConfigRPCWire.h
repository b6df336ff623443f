// The user configuration in the messages of the server's update call: the request built from a
// configuration and its field paths, and the answer read back into an update result.
#pragma once

#include <string>
#include <vector>

#include "AppLogic/UserConfig/UserConfigUpdateResult.h"
#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/UserConfig/UserConfig.h"

namespace taskapp::v1 {
class UpdateUserConfigRequest;
class UpdateUserConfigResponse;
}  // namespace taskapp::v1

namespace quorla::app_logic::UserConfigRPCWire {

// The request: visibility and task-row items by name, the global accent always present, one entry
// per workspace override in ascending identifier order by code point (UTF-8 byte order) with only
// the members the override has, the confirmation instant when present and the paths unchanged.
// The user identifier and the version are not sent.
[[nodiscard]] taskapp::v1::UpdateUserConfigRequest request(
    const firestore::UserConfig& config, const std::vector<std::string>& updatedFields);

// `updated` with the configuration of `userId` that the answer holds, or `failed` (never
// `failedWithNotice`, never a throw) for a rejection, no result, a state that
// rpc_contract::isUsableUserConfigState refuses, an update time that InstantLogic refuses or a
// configuration that UserConfigLogic::isValid refuses. Repairs what it can: an unlisted global
// palette reads "neutral", an unlisted or empty global accent the preset "orange", and an
// override loses an unlisted palette, an unlisted preset or an empty accent.
[[nodiscard]] UserConfigUpdateResult result(const taskapp::v1::UpdateUserConfigResponse& response,
                                            const domain::UserId& userId);

}  // namespace quorla::app_logic::UserConfigRPCWire
