/*
 * Builds the request bodies for preview, execute and resume, and decodes the answers into
 * app_logic values. An encoder checks its whole request before it writes any JSON. A decoder reads
 * members through the small wire helpers, which give null or none for a missing or mistyped
 * member, and refuses the whole body at the first broken rule. Error bodies take another path:
 * errorCodeUnder accepts a code only under its own status, and failureForErrorCode names the
 * failure once no rejection matched. The functions share only constants, so they can be called in
 * any order.
 */
#include "RPC/LegacyMigration/LegacyMigrationWireFormat.h"

#include <cstdint>
#include <set>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Text/WholeMatchPattern.h"

namespace quorla::rpc::LegacyMigrationWireFormat {
namespace {

using json = nlohmann::json;
using namespace app_logic;

constexpr std::size_t kMaxSelectedGroups = 30;
// Counted in UTF-16 units, not bytes: a character outside the Basic Multilingual Plane counts as
// two, though it takes four bytes in UTF-8.
constexpr std::size_t kMaxGroupIdUtf16Units = 1500;
// Up to here a double holds each whole number exactly. wireWholeNumber accepts this value and
// refuses 9007199254740992.
constexpr std::int64_t kMaxWholeNumber = 9007199254740991;  // 2^53 - 1

// Member keys follow this pattern too, in requests and in answers, so a change made for grants
// changes what is accepted there. The local static is built on the first call, and the language
// makes that initialisation thread-safe.
const domain::WholeMatchPattern& grantPattern() {
    static const domain::WholeMatchPattern pattern("[A-Za-z0-9_-]{1,256}", "the grant pattern");
    return pattern;
}

// The first character must be a letter or digit, the other 127 may also be punctuation: "a-1"
// passes, "-a1" does not.
const domain::WholeMatchPattern& requestIdPattern() {
    static const domain::WholeMatchPattern pattern("[A-Za-z0-9][A-Za-z0-9._:-]{0,127}",
                                                   "the request id pattern");
    return pattern;
}

// Wider than the request id: punctuation may come first. Decoded answers and resume requests use
// the same pattern, so an id accepted from a preview can be sent back in a resume.
const domain::WholeMatchPattern& wireMigrationIdPattern() {
    static const domain::WholeMatchPattern pattern("[A-Za-z0-9._:-]{1,256}",
                                                   "the migration id pattern");
    return pattern;
}

bool isGroupId(std::string_view id) {
    const std::size_t length = domain::utf16Length(id);
    return length >= 1 && length <= kMaxGroupIdUtf16Units && id.find('/') == std::string_view::npos;
}

// Distinct keys are compared as bytes: two normalisation forms of one text are two keys.
bool isSelectionOfMembers(const std::vector<std::string>& keys) {
    // An empty list is not a way to say "no choice of members"; that is an absent list, which
    // executeRequestBody sends as null.
    if (keys.empty()) {
        return false;
    }
    // Holds views into `keys`, which outlives the set, so no key is copied.
    std::set<std::string_view> seen;
    for (const auto& key : keys) {
        if (!grantPattern().matchesWhole(key) || !seen.insert(key).second) {
            return false;
        }
    }
    return true;
}

bool isValidSelection(const std::vector<LegacyMigrationSelectedGroup>& groups) {
    if (groups.empty() || groups.size() > kMaxSelectedGroups) {
        return false;
    }
    for (const auto& group : groups) {
        // A group without a member list skips the member check and needs only a valid id.
        if (!isGroupId(group.legacyGroupId) ||
            (group.selectedLegacyMemberKeys &&
             !isSelectionOfMembers(*group.selectedLegacyMemberKeys))) {
            return false;
        }
    }
    // Two entries for one group are refused even when their member lists differ; the lists are not
    // merged.
    std::set<std::string_view> ids;
    for (const auto& group : groups) {
        if (!ids.insert(group.legacyGroupId).second) {
            return false;
        }
    }
    return true;
}

// Text that is not UTF-8 cannot be written as JSON; such a request is refused, never altered.
std::optional<std::string> compactBody(const json& body) {
    try {
        // Without arguments dump() writes no extra whitespace, and its default error handling
        // throws type_error on invalid UTF-8 instead of replacing the bytes.
        return body.dump();
    } catch (const json::type_error&) {
        return std::nullopt;
    }
}

// The pointer leads into `object` and is good only while that lives unchanged. Null means the key
// is missing; a key that holds JSON null gives a real pointer.
const json* wireMember(const json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const std::string* wireString(const json& object, std::string_view key) {
    const json* member = wireMember(object, key);
    return member && member->is_string() ? member->get_ptr<const std::string*>() : nullptr;
}

// Outer none: the key is missing or holds neither text nor null.
std::optional<std::optional<std::string>> wireNullableString(const json& object,
                                                             std::string_view key) {
    const json* member = wireMember(object, key);
    if (!member || !(member->is_null() || member->is_string())) {
        return std::nullopt;
    }
    // Both branches have the inner optional's type, so JSON null returns an outer value that holds
    // an empty inner one. Returning std::nullopt here would make a null name look like a missing
    // key and fail the decoding.
    return member->is_null() ? std::optional<std::string>() : member->get<std::string>();
}

// Both ends of the range are included: with a minimum of 1, the number 0 gives none and 1 is
// returned.
std::optional<std::int64_t> wireWholeNumber(const json& object, std::string_view key,
                                            std::int64_t minimum) {
    const json* member = wireMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    const auto number = domain::wholeInt64(*member);
    if (!number || *number < minimum || *number > kMaxWholeNumber) {
        return std::nullopt;
    }
    return number;
}

// Missing key, non-text value and text without a matching case all end as none, on which the
// decoders refuse the body.
template <class Enum>
std::optional<Enum> wireCase(const json& object, std::string_view key) {
    const std::string* text = wireString(object, key);
    return text ? domain::fromRawValue<Enum>(*text) : std::nullopt;
}

const json* wireArray(const json& object, std::string_view key) {
    const json* member = wireMember(object, key);
    return member && member->is_array() ? member : nullptr;
}

std::optional<LegacyMigrationPreviewMember> decodeMember(const json& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const std::string* key = wireString(object, "legacyMemberKey");
    const auto name = wireNullableString(object, "name");
    // The negative minimum lets in times before 1970.
    const auto joinedAt = wireWholeNumber(object, "joinedAtUnixSeconds", -kMaxWholeNumber);
    const json* isCurrentUser = wireMember(object, "isCurrentUser");
    // The null tests stand before the uses they guard. `!name` looks at the outer optional only,
    // so a null name passes while a missing one does not. The flag must be a JSON boolean; 1 or
    // "true" is refused.
    if (!key || !grantPattern().matchesWhole(*key) || !name || !joinedAt || !isCurrentUser ||
        !isCurrentUser->is_boolean()) {
        return std::nullopt;
    }
    return LegacyMigrationPreviewMember{.legacyMemberKey = *key,
                                        .name = *name,
                                        .joinedAtUnixSeconds = *joinedAt,
                                        .isCurrentUser = isCurrentUser->get<bool>()};
}

std::optional<LegacyMigrationPreviewGroup> decodeGroup(const json& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const std::string* id = wireString(object, "legacyGroupId");
    const auto memberCount = wireWholeNumber(object, "memberCount", 1);
    const auto memberLimit = wireWholeNumber(object, "memberLimit", 1);
    const json* memberArray = wireArray(object, "members");
    const auto mode = wireCase<LegacyMigrationMode>(object, "mode");
    const auto eligibility = wireCase<LegacyMigrationEligibility>(object, "eligibility");
    const auto name = wireNullableString(object, "name");
    if (!id || !isGroupId(*id) || !memberCount || !memberLimit || !memberArray || !mode ||
        !eligibility || !name) {
        return std::nullopt;
    }
    std::vector<LegacyMigrationPreviewMember> members;
    // Owns copies of the keys, because each member is moved into `members` after its key is
    // recorded and views could be left dangling.
    std::set<std::string> keys;
    for (const auto& element : *memberArray) {
        auto member = decodeMember(element);
        // One bad member or repeated key refuses the group, and with it the whole preview. An
        // empty array is accepted.
        if (!member || !keys.insert(member->legacyMemberKey).second) {
            return std::nullopt;
        }
        members.push_back(std::move(*member));
    }
    return LegacyMigrationPreviewGroup{.eligibility = *eligibility,
                                       .legacyGroupId = *id,
                                       .memberCount = *memberCount,
                                       .memberLimit = *memberLimit,
                                       .members = std::move(members),
                                       .mode = *mode,
                                       .name = *name};
}

struct ErrorCodeStatus {
    std::string_view code;
    int status;
};

// Each code has one status, but a status can serve several codes: 409 covers four. A new code
// needs its row here, or errorCodeUnder treats it as unexpected.
constexpr std::array<ErrorCodeStatus, 14> kErrorCodeStatuses{{
    {kInvalidRequest, 400},
    {kSelectionInvalid, 400},
    {kGrantInvalid, 401},
    {kUnauthenticated, 401},
    {kMethodNotAllowed, 405},
    {kGrantReplayed, 409},
    {kGrantAlreadyIssued, 409},
    {kGroupBusy, 409},
    {kNoEligibleLegacyGroup, 409},
    {kGrantExpired, 410},
    {kLegacyMigrationEnded, 410},
    {kPayloadTooLarge, 413},
    {kUnsupportedMediaType, 415},
    {kTemporarilyUnavailable, 503},
}};

}  // namespace

std::optional<std::string> previewRequestBody(const LegacyMigrationPreviewRequest& request) {
    if (!grantPattern().matchesWhole(request.grant)) {
        return std::nullopt;
    }
    // nlohmann reads a list of pairs that start with strings as an object, so this becomes
    // {"grant":"..."}.
    return compactBody({{"grant", request.grant}});
}

std::optional<std::string> executeRequestBody(const LegacyMigrationExecuteRequest& request) {
    if (!grantPattern().matchesWhole(request.grant) ||
        !requestIdPattern().matchesWhole(request.requestId) ||
        !isValidSelection(request.selectedGroups)) {
        return std::nullopt;
    }
    json groups = json::array();
    for (const auto& group : request.selectedGroups) {
        // The member key list is written even when absent: a group "g1" without one becomes
        // {"legacyGroupId":"g1","selectedLegacyMemberKeys":null}.
        groups.push_back({{"legacyGroupId", group.legacyGroupId},
                          {"selectedLegacyMemberKeys", group.selectedLegacyMemberKeys
                                                           ? json(*group.selectedLegacyMemberKeys)
                                                           : json(nullptr)}});
    }
    return compactBody({{"grant", request.grant},
                        {"requestId", request.requestId},
                        {"selectedGroups", std::move(groups)}});
}

std::optional<std::string> resumeRequestBody(const LegacyMigrationResumeRequest& request) {
    if (!wireMigrationIdPattern().matchesWhole(request.migrationId)) {
        return std::nullopt;
    }
    return compactBody({{"migrationId", request.migrationId}});
}

std::optional<LegacyMigrationPreviewResponse> decodePreviewResponse(const json& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const std::string* migrationId = wireString(object, "migrationId");
    const json* groupArray = wireArray(object, "groups");
    if (!migrationId || !wireMigrationIdPattern().matchesWhole(*migrationId) || !groupArray) {
        return std::nullopt;
    }
    std::vector<LegacyMigrationPreviewGroup> groups;
    std::set<std::string> ids;
    for (const auto& element : *groupArray) {
        auto group = decodeGroup(element);
        // Group ids must be unique across the answer, as in a selection. No groups at all is a
        // valid preview.
        if (!group || !ids.insert(group->legacyGroupId).second) {
            return std::nullopt;
        }
        groups.push_back(std::move(*group));
    }
    return LegacyMigrationPreviewResponse{.groups = std::move(groups), .migrationId = *migrationId};
}

std::optional<LegacyMigrationExecutionResponse> decodeExecutionResponse(const json& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto completed = wireWholeNumber(object, "completedGroupCount", 0);
    const auto total = wireWholeNumber(object, "totalGroupCount", 1);
    const std::string* migrationId = wireString(object, "migrationId");
    const auto phase = wireCase<LegacyMigrationPhase>(object, "phase");
    const auto status = wireCase<LegacyMigrationExecutionStatus>(object, "status");
    // Both counts are known to be present before they are compared. Zero completed groups is fine,
    // a total of zero is not, and 4 of 3 is refused.
    if (!completed || !total || *total < *completed || !migrationId ||
        !wireMigrationIdPattern().matchesWhole(*migrationId) || !phase || !status) {
        return std::nullopt;
    }
    // Status, phase and counts must tell one story. Status complete needs phase complete and equal
    // counts, so 3 of 3 passes and 2 of 3 fails. Another status needs a phase other than complete
    // but leaves the counts free, so 3 of 3 is accepted there.
    const bool agrees = *status == LegacyMigrationExecutionStatus::complete
                            ? *phase == LegacyMigrationPhase::complete && *completed == *total
                            : *phase != LegacyMigrationPhase::complete;
    if (!agrees) {
        return std::nullopt;
    }
    return LegacyMigrationExecutionResponse{.completedGroupCount = *completed,
                                            .migrationId = *migrationId,
                                            .phase = *phase,
                                            .status = *status,
                                            .totalGroupCount = *total};
}

std::optional<int> expectedHTTPStatus(std::string_view errorCode) {
    for (const auto& entry : kErrorCodeStatuses) {
        if (entry.code == errorCode) {
            return entry.status;
        }
    }
    return std::nullopt;
}

std::expected<std::string, LegacyMigrationClientError> errorCodeUnder(int status,
                                                                      const json& body) {
    const std::string* code =
        body.is_object() && !body.empty() ? wireString(body, "error") : nullptr;
    // An empty optional never equals an int, so this one comparison refuses unknown codes as well
    // as known ones under the wrong status: kGrantExpired counts under 410 but not under 409.
    if (!code || expectedHTTPStatus(*code) != status) {
        return std::unexpected(LegacyMigrationClientError::unexpected);
    }
    return *code;
}

// decodeErrorBody asks here only after its rejections had no match. kGroupBusy, for example, is a
// rejection for execute but absent from the preview list, so in a preview it ends as unexpected.
LegacyMigrationClientError failureForErrorCode(std::string_view errorCode) {
    if (errorCode == kUnauthenticated) {
        return LegacyMigrationClientError::authentication;
    }
    if (errorCode == kTemporarilyUnavailable) {
        return LegacyMigrationClientError::unavailable;
    }
    return LegacyMigrationClientError::unexpected;
}

}  // namespace quorla::rpc::LegacyMigrationWireFormat
