// What the legacy-data migration sends to the server and gets back: requests, responses,
// rejections and the kinds of failure. Plain values; the wire checks them.
//
// Each value also has a keyed form (ordered JSON, keys in field order, enums as their raw texts),
// which is not the wire: an absent `name` is left out, absent member keys are written null and
// read back absent from null or a missing key, every other key is required, and an unknown raw
// text makes the whole document unreadable (the JSON library's error).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// Defines the values that pass between the migration controller and its client, together with the
// raw text of each enum case. The enums come first, then their RawValues specializations, then the
// structs that use them, since a specialization has to be declared before anything makes the
// compiler instantiate it. A call takes one of the request structs and answers a variant holding a
// response, a rejection or a client error; execute and resume share one variant type. The keyed
// conversions are declared at the end.
enum class LegacyMigrationEligibility { ready, excluded };
enum class LegacyMigrationMode { claim, copy };
// The controller's resume loop ends on the status, not on this phase: an answer with phase
// complete and status inProgress is followed by another request.
enum class LegacyMigrationPhase { copying, migrated, pending, targetComplete, complete };
// inProgress makes the controller send another resume at once; complete ends the migration and has
// the stored identifier cleared.
enum class LegacyMigrationExecutionStatus { complete, inProgress };
// These three cases also exist in LegacyMigrationExecuteRejection, into which the controller
// converts them so that its state holds one rejection type.
enum class LegacyMigrationPreviewRejection { grantExpired, grantInvalid, grantReplayed };
// Answers both execute and resume. On resume selectionInvalid is final, and grantExpired is also
// made by the controller itself when the link's expiry time has passed before the preview.
enum class LegacyMigrationExecuteRejection {
    grantExpired,
    grantInvalid,
    grantReplayed,
    groupBusy,
    selectionInvalid
};
// Why an operation got no answer it could use.
enum class LegacyMigrationClientError {
    // When a call returns one of these, only configuration rules out a retry. The controller also
    // publishes unexpected for its own failures, and then decides case by case.
    authentication,
    configuration,
    network,
    unavailable,
    unexpected
};

}  // namespace quorla::app_logic

// Specialized outside app_logic, since a specialization of RawValues has to stand in a namespace
// that encloses the template. using enum lets the rows name the cases unqualified.
template <>
struct quorla::domain::RawValues<quorla::app_logic::LegacyMigrationEligibility> {
    using enum quorla::app_logic::LegacyMigrationEligibility;
    // Pairs each case with its text. to_array takes the length from the rows, so a new case needs
    // a row of its own to get a text.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LegacyMigrationEligibility>>({
            {ready, "READY"},
            {excluded, "EXCLUDED"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::LegacyMigrationMode> {
    using enum quorla::app_logic::LegacyMigrationMode;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LegacyMigrationMode>>({
            {claim, "CLAIM"},
            {copy, "COPY"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::LegacyMigrationPhase> {
    using enum quorla::app_logic::LegacyMigrationPhase;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LegacyMigrationPhase>>({
            {copying, "COPYING"},
            {migrated, "MIGRATED"},
            {pending, "PENDING"},
            {targetComplete, "TARGET_COMPLETE"},
            {complete, "COMPLETE"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::LegacyMigrationExecutionStatus> {
    using enum quorla::app_logic::LegacyMigrationExecutionStatus;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LegacyMigrationExecutionStatus>>({
            {complete, "COMPLETE"},
            {inProgress, "IN_PROGRESS"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::LegacyMigrationPreviewRejection> {
    using enum quorla::app_logic::LegacyMigrationPreviewRejection;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LegacyMigrationPreviewRejection>>({
            {grantExpired, "GRANT_EXPIRED"},
            {grantInvalid, "GRANT_INVALID"},
            {grantReplayed, "GRANT_REPLAYED"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::LegacyMigrationExecuteRejection> {
    using enum quorla::app_logic::LegacyMigrationExecuteRejection;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LegacyMigrationExecuteRejection>>({
            {grantExpired, "GRANT_EXPIRED"},
            {grantInvalid, "GRANT_INVALID"},
            {grantReplayed, "GRANT_REPLAYED"},
            {groupBusy, "GROUP_BUSY"},
            {selectionInvalid, "SELECTION_INVALID"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::LegacyMigrationClientError> {
    using enum quorla::app_logic::LegacyMigrationClientError;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LegacyMigrationClientError>>({
            {authentication, "AUTHENTICATION"},
            {configuration, "CONFIGURATION"},
            {network, "NETWORK"},
            {unavailable, "UNAVAILABLE"},
            {unexpected, "UNEXPECTED"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

struct LegacyMigrationPreviewRequest {
    // The one-time grant of the migration link.
    std::string grant;

    bool operator==(const LegacyMigrationPreviewRequest&) const = default;
};

struct LegacyMigrationSelectedGroup {
    std::string legacyGroupId;
    // Absent moves the whole group (a claimed group); present names the members to copy.
    std::optional<std::vector<std::string>> selectedLegacyMemberKeys;

    // An absent key list differs from an empty one here, and the order of the keys counts: {a, b}
    // is not equal to {b, a}.
    bool operator==(const LegacyMigrationSelectedGroup&) const = default;
};

// A retried execution is sent with the same requestId and selection, while one that failed at
// saving the resume identifier starts again with a new id.
struct LegacyMigrationExecuteRequest {
    std::string grant;
    // The caller's identifier of this execution attempt.
    std::string requestId;
    std::vector<LegacyMigrationSelectedGroup> selectedGroups;

    bool operator==(const LegacyMigrationExecuteRequest&) const = default;
};

// Carries no grant: the migration id alone continues an execution, also when a stored id is all
// the controller has.
struct LegacyMigrationResumeRequest {
    std::string migrationId;

    bool operator==(const LegacyMigrationResumeRequest&) const = default;
};

struct LegacyMigrationPreviewMember {
    std::string legacyMemberKey;
    std::optional<std::string> name;
    // Seconds since 1970-01-01 UTC.
    std::int64_t joinedAtUnixSeconds = 0;
    bool isCurrentUser = false;

    bool operator==(const LegacyMigrationPreviewMember&) const = default;
};

// The field order is also the key order, and the designated initializers in from_json depend on
// it: moving a field means moving it there too.
struct LegacyMigrationPreviewGroup {
    LegacyMigrationEligibility eligibility = LegacyMigrationEligibility::ready;
    std::string legacyGroupId;
    std::int64_t memberCount = 0;
    std::int64_t memberLimit = 0;
    std::vector<LegacyMigrationPreviewMember> members;
    LegacyMigrationMode mode = LegacyMigrationMode::claim;
    std::optional<std::string> name;

    bool operator==(const LegacyMigrationPreviewGroup&) const = default;
};

struct LegacyMigrationPreviewResponse {
    std::vector<LegacyMigrationPreviewGroup> groups;
    // Has to equal the migration id that came with the link; otherwise the controller drops the
    // grant and fails.
    std::string migrationId;

    bool operator==(const LegacyMigrationPreviewResponse&) const = default;
};

struct LegacyMigrationExecutionResponse {
    std::int64_t completedGroupCount = 0;
    // Compared with the migration being run on every answer; a different id ends the run as
    // unexpected and cannot be retried.
    std::string migrationId;
    LegacyMigrationPhase phase = LegacyMigrationPhase::copying;
    LegacyMigrationExecutionStatus status = LegacyMigrationExecutionStatus::inProgress;
    std::int64_t totalGroupCount = 0;

    bool operator==(const LegacyMigrationExecutionResponse&) const = default;
};

// The outcome of one call, in case order: the decoded answer, a rejection the server named, or a
// failure.
template <class Success, class Rejection>
using LegacyMigrationClientResult = std::variant<Success, Rejection, LegacyMigrationClientError>;

using LegacyMigrationPreviewResult =
    LegacyMigrationClientResult<LegacyMigrationPreviewResponse, LegacyMigrationPreviewRejection>;
using LegacyMigrationExecutionResult =
    LegacyMigrationClientResult<LegacyMigrationExecutionResponse, LegacyMigrationExecuteRejection>;

// These stand in the namespace of their types so that the JSON library finds them by
// argument-dependent lookup. The forward header is enough for the declarations; a file that calls
// them needs the full library.
void to_json(nlohmann::ordered_json& json, const LegacyMigrationPreviewRequest& request);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationPreviewRequest& request);
void to_json(nlohmann::ordered_json& json, const LegacyMigrationSelectedGroup& group);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationSelectedGroup& group);
void to_json(nlohmann::ordered_json& json, const LegacyMigrationExecuteRequest& request);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationExecuteRequest& request);
void to_json(nlohmann::ordered_json& json, const LegacyMigrationResumeRequest& request);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationResumeRequest& request);
void to_json(nlohmann::ordered_json& json, const LegacyMigrationPreviewMember& member);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationPreviewMember& member);
void to_json(nlohmann::ordered_json& json, const LegacyMigrationPreviewGroup& group);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationPreviewGroup& group);
void to_json(nlohmann::ordered_json& json, const LegacyMigrationPreviewResponse& response);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationPreviewResponse& response);
void to_json(nlohmann::ordered_json& json, const LegacyMigrationExecutionResponse& response);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationExecutionResponse& response);

}  // namespace quorla::app_logic
