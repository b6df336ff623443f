/*
 * Turns the rejection codes into their text and back, and hooks that text into nlohmann's JSON
 * conversion.
 */
#include "Domain/Workspace/PersonalWorkspaceRejectionCode.h"

#include <nlohmann/json.hpp>

namespace quorla::domain {

// The enumerator's position is the index, so the table must stay in declaration order:
// userNotFound is 2 and picks the third entry, "USER_NOT_FOUND".
std::string_view toRawValue(PersonalWorkspaceRejectionCode code) {
    return PersonalWorkspaceContract::personalWorkspaceRejectionCodes[static_cast<std::size_t>(
        code)];
}

template <>
std::optional<PersonalWorkspaceRejectionCode> fromRawValue<PersonalWorkspaceRejectionCode>(
    std::string_view rawValue) {
    return findByRawValue<PersonalWorkspaceRejectionCode>(kAllPersonalWorkspaceRejectionCodes,
                                                          rawValue);
}

void to_json(nlohmann::json& json, PersonalWorkspaceRejectionCode code) {
    json = toRawValue(code);
}

void from_json(const nlohmann::json& json, PersonalWorkspaceRejectionCode& code) {
    code = rawValueFromJson<PersonalWorkspaceRejectionCode>(json);
}

}  // namespace quorla::domain
