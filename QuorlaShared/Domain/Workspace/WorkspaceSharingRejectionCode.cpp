/*
 * Converts sharing refusal codes to and from their raw text, and through that text to and from
 * JSON.
 */
#include "Domain/Workspace/WorkspaceSharingRejectionCode.h"

#include <nlohmann/json.hpp>

namespace quorla::domain {

// The enum value is the array index, so invitationExpired, value 8, reads entry 8. Enumerators
// must stay contiguous from zero.
std::string_view toRawValue(WorkspaceSharingRejectionCode code) {
    return WorkspaceSharingLogic::workspaceSharingRejectionCodes[static_cast<std::size_t>(code)];
}

template <>
std::optional<WorkspaceSharingRejectionCode> fromRawValue<WorkspaceSharingRejectionCode>(
    std::string_view rawValue) {
    return findByRawValue<WorkspaceSharingRejectionCode>(kAllWorkspaceSharingRejectionCodes,
                                                         rawValue);
}

void to_json(nlohmann::json& json, WorkspaceSharingRejectionCode code) {
    json = toRawValue(code);
}

void from_json(const nlohmann::json& json, WorkspaceSharingRejectionCode& code) {
    code = rawValueFromJson<WorkspaceSharingRejectionCode>(json);
}

}  // namespace quorla::domain
