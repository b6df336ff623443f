/*
 * Checks the wire format on its own, with no network, token or event loop. Request builders turn a
 * request into JSON text, or into no value if a field breaks a rule; decoders turn parsed JSON
 * into a response, again with no value for a body that breaks one. Error answers go through a
 * separate template that weighs the status together with the error code. Most tests are tables
 * that take a valid request or body and change one thing in it, so a failing row points at one
 * rule.
 */
#include "RPC/LegacyMigration/LegacyMigrationWireFormat.h"
#include "Domain/Core/Json.h"

#include <functional>

#include <gtest/gtest.h>

// A namespace of its own: the using-directives below must not reach other sources of a batch.
namespace quorla::rpc::legacy_migration_wire_test {

using namespace app_logic;
using json = nlohmann::json;

// The tables below change these groups by position. The first has no member list and the second
// has one, so the rows on member keys must address index 1: the first group has no list to clear.
LegacyMigrationExecuteRequest validExecuteRequest() {
    return {.grant = "grant_1",
            .requestId = "req-1",
            .selectedGroups = {{.legacyGroupId = "g1", .selectedLegacyMemberKeys = std::nullopt},
                               {.legacyGroupId = "g2",
                                .selectedLegacyMemberKeys = std::vector<std::string>{"m1", "m2"}}}};
}

// Ids run from "g0" upwards and are distinct, so a list from here can fail only by its length.
std::vector<LegacyMigrationSelectedGroup> groupsNamed(std::size_t count) {
    std::vector<LegacyMigrationSelectedGroup> groups;
    for (std::size_t i = 0; i < count; ++i) {
        // The empty braces leave the optional without a value. That is written as null and is
        // valid, unlike a list that is present but empty.
        groups.push_back(
            {.legacyGroupId = "g" + std::to_string(i), .selectedLegacyMemberKeys = {}});
    }
    return groups;
}

TEST(LegacyMigrationWireFormat, ChecksTheRequestBeforeWritingItsBody) {
    struct Case {
        std::string name;
        std::function<void(LegacyMigrationExecuteRequest&)> change;
        bool sent;
    };
    // The same visible word in two encodings: here the accented letter is one code point and the
    // string has 5 bytes; in the next line it is an "e" plus a combining accent, 6 bytes in all.
    const std::string nfc = "caf\xC3\xA9";
    const std::string nfd = "cafe\xCC\x81";
    // Limits come in pairs, the last accepted size and the first refused one: 256 and 257 for the
    // grant, 128 and 129 for the request id, 30 and 31 groups, 1500 and 1501 units for a group id.
    // The request id counts its first letter, so "a" plus 127 colons makes 128. The first row
    // changes nothing and proves that the starting request is valid.
    const std::vector<Case> cases = {
        {"as built", [](auto&) {}, true},
        {"grant of 256", [](auto& r) { r.grant = std::string(256, 'a'); }, true},
        {"grant of 257", [](auto& r) { r.grant = std::string(257, 'a'); }, false},
        {"grant with a dot", [](auto& r) { r.grant = "a.b"; }, false},
        {"grant with a final line break", [](auto& r) { r.grant = "ab\n"; }, false},
        {"request id of 128", [](auto& r) { r.requestId = "a" + std::string(127, ':'); }, true},
        {"request id of 129", [](auto& r) { r.requestId = "a" + std::string(128, '.'); }, false},
        {"request id starting with a dot", [](auto& r) { r.requestId = ".a"; }, false},
        {"no group", [](auto& r) { r.selectedGroups.clear(); }, false},
        {"30 groups", [](auto& r) { r.selectedGroups = groupsNamed(30); }, true},
        {"31 groups", [](auto& r) { r.selectedGroups = groupsNamed(31); }, false},
        {"group id of 1500 units",
         [](auto& r) { r.selectedGroups[0].legacyGroupId = std::string(1500, 'x'); }, true},
        {"group id of 1501 units",
         [](auto& r) { r.selectedGroups[0].legacyGroupId = std::string(1501, 'x'); }, false},
        {"group id with a slash", [](auto& r) { r.selectedGroups[0].legacyGroupId = "a/b"; },
         false},
        {"empty group id", [](auto& r) { r.selectedGroups[0].legacyGroupId = ""; }, false},
        {"group id twice", [](auto& r) { r.selectedGroups[1].legacyGroupId = "g1"; }, false},
        {"group ids in two normalisation forms",
         [&](auto& r) {
             // Ids are compared as they stand, without Unicode normalisation, so these two count
             // as different groups. Normalising before the duplicate check would merge them and
             // refuse the request.
             r.selectedGroups[0].legacyGroupId = nfc;
             r.selectedGroups[1].legacyGroupId = nfd;
         },
         true},
        {"group id that is not UTF-8", [](auto& r) { r.selectedGroups[0].legacyGroupId = "\xFF"; },
         false},
        {"no member key", [](auto& r) { r.selectedGroups[1].selectedLegacyMemberKeys->clear(); },
         false},
        {"member key twice",
         [](auto& r) {
             r.selectedGroups[1].selectedLegacyMemberKeys = {{"m1", "m1"}};
         },
         false},
        {"member key with a dot",
         [](auto& r) { r.selectedGroups[1].selectedLegacyMemberKeys = {{"m.1"}}; }, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, because the change is made in place and would otherwise carry
        // over to the next one.
        auto request = validExecuteRequest();
        row.change(request);

        EXPECT_EQ(LegacyMigrationWireFormat::executeRequestBody(request).has_value(), row.sent);
    }
}

TEST(LegacyMigrationWireFormat, WritesEachBodyWithItsKeys) {
    const auto execute = LegacyMigrationWireFormat::executeRequestBody(validExecuteRequest());
    ASSERT_TRUE(execute);
    // Compares parsed values, so the order of keys in the text is free. A missing member list has
    // to appear as an explicit null.
    EXPECT_EQ(json::parse(*execute), json::parse(R"({"grant":"grant_1","requestId":"req-1",
        "selectedGroups":[{"legacyGroupId":"g1","selectedLegacyMemberKeys":null},
                          {"legacyGroupId":"g2","selectedLegacyMemberKeys":["m1","m2"]}]})"));
    // No value in this request holds a space, so a space could only come from formatting: the body
    // must be written compactly.
    EXPECT_EQ(execute->find(' '), std::string::npos);

    EXPECT_EQ(LegacyMigrationWireFormat::previewRequestBody({.grant = "G-1"}),
              R"({"grant":"G-1"})");
    EXPECT_EQ(LegacyMigrationWireFormat::previewRequestBody({.grant = ""}), std::nullopt);
    // A migration id may begin with a dot, while a request id may not: ".a" is refused as a
    // request id in the table above.
    EXPECT_EQ(LegacyMigrationWireFormat::resumeRequestBody({.migrationId = ".m:1_-"}),
              R"({"migrationId":".m:1_-"})");
    EXPECT_EQ(LegacyMigrationWireFormat::resumeRequestBody({.migrationId = std::string(257, 'm')}),
              std::nullopt);
}

// Valid on purpose in ways that look odd: an unknown key is ignored, names may be null, a join
// time may be negative, and whole numbers may be written as 2.0 or 1.7e9. Counts are not checked
// against each other either: the first group states 3 members and lists 2, the second has 2
// members over a limit of 1 and lists none. Rows of the refusal test edit this body by position,
// so its order matters.
json validPreviewBody() {
    return json::parse(R"({"migrationId":"mig-1","unknown":true,"groups":[
        {"legacyGroupId":"g1","memberCount":3,"memberLimit":8,"mode":"COPY",
         "eligibility":"READY","name":"Family","members":[
            {"legacyMemberKey":"m1","name":null,"joinedAtUnixSeconds":-12,"isCurrentUser":true},
            {"legacyMemberKey":"m2","name":"Bo","joinedAtUnixSeconds":1.7e9,"isCurrentUser":false}]},
        {"legacyGroupId":"g2","memberCount":2.0,"memberLimit":1,"mode":"CLAIM",
         "eligibility":"EXCLUDED","name":null,"members":[]}]})");
}

TEST(LegacyMigrationWireFormat, DecodesAValidPreview) {
    // The floating-point forms arrive as integers here: 1.7e9 as 1700000000 and 2.0 as 2.
    const LegacyMigrationPreviewResponse expected{
        .groups = {{.eligibility = LegacyMigrationEligibility::ready,
                    .legacyGroupId = "g1",
                    .memberCount = 3,
                    .memberLimit = 8,
                    .members = {{.legacyMemberKey = "m1",
                                 .name = std::nullopt,
                                 .joinedAtUnixSeconds = -12,
                                 .isCurrentUser = true},
                                {.legacyMemberKey = "m2",
                                 .name = "Bo",
                                 .joinedAtUnixSeconds = 1700000000,
                                 .isCurrentUser = false}},
                    .mode = LegacyMigrationMode::copy,
                    .name = "Family"},
                   {.eligibility = LegacyMigrationEligibility::excluded,
                    .legacyGroupId = "g2",
                    .memberCount = 2,
                    .memberLimit = 1,
                    .members = {},
                    .mode = LegacyMigrationMode::claim,
                    .name = std::nullopt}},
        .migrationId = "mig-1"};

    EXPECT_EQ(LegacyMigrationWireFormat::decodePreviewResponse(validPreviewBody()), expected);
    // A preview without groups is a valid answer and not a broken one.
    EXPECT_EQ(LegacyMigrationWireFormat::decodePreviewResponse(
                  json::parse(R"({"migrationId":"m","groups":[]})")),
              (LegacyMigrationPreviewResponse{.groups = {}, .migrationId = "m"}));
}

TEST(LegacyMigrationWireFormat, RefusesAPreviewWithAnyBrokenRule) {
    // Types are strict: 1 is no boolean, true and "3" are no counts, and 1.5 is refused where 2.0
    // passes. A name must be present even if it is null, so erasing it fails. Enum texts are
    // case-sensitive, so "copy" is unknown while "COPY" is known. The join time 9007199254740992
    // is 2^53, one above the largest accepted value.
    const std::vector<std::pair<std::string, std::function<void(json&)>>> cases = {
        {"member is current user as 1",
         [](json& b) { b["groups"][0]["members"][0]["isCurrentUser"] = 1; }},
        {"member without name", [](json& b) { b["groups"][0]["members"][1].erase("name"); }},
        {"group without name", [](json& b) { b["groups"][1].erase("name"); }},
        {"member key twice",
         [](json& b) { b["groups"][0]["members"][1]["legacyMemberKey"] = "m1"; }},
        {"member key with a dot",
         [](json& b) { b["groups"][0]["members"][1]["legacyMemberKey"] = "m.2"; }},
        {"joined beyond 2^53 - 1",
         [](json& b) { b["groups"][0]["members"][0]["joinedAtUnixSeconds"] = 9007199254740992; }},
        {"member count true", [](json& b) { b["groups"][0]["memberCount"] = true; }},
        {"member count 0", [](json& b) { b["groups"][0]["memberCount"] = 0; }},
        {"member count 1.5", [](json& b) { b["groups"][0]["memberCount"] = 1.5; }},
        {"member count as text", [](json& b) { b["groups"][0]["memberCount"] = "3"; }},
        {"member limit 0", [](json& b) { b["groups"][0]["memberLimit"] = 0; }},
        {"group id with a slash", [](json& b) { b["groups"][0]["legacyGroupId"] = "a/b"; }},
        {"group id twice", [](json& b) { b["groups"][1]["legacyGroupId"] = "g1"; }},
        {"unknown mode", [](json& b) { b["groups"][0]["mode"] = "copy"; }},
        {"unknown eligibility", [](json& b) { b["groups"][0]["eligibility"] = "MAYBE"; }},
        {"group not an object", [](json& b) { b["groups"][1] = "g2"; }},
        {"groups missing", [](json& b) { b.erase("groups"); }},
        {"migration id with a slash", [](json& b) { b["migrationId"] = "a/b"; }},
        {"migration id null", [](json& b) { b["migrationId"] = nullptr; }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // A fresh copy for each row, so that one broken rule is not hidden behind another left
        // over from an earlier row.
        json body = validPreviewBody();
        change(body);

        // One bad member or group makes the whole preview fail; the decoder does not drop the bad
        // entry and return the rest.
        EXPECT_EQ(LegacyMigrationWireFormat::decodePreviewResponse(body), std::nullopt);
    }
}

TEST(LegacyMigrationWireFormat, AcceptsOnlyExecutionsWhoseStatusAgreesWithPhaseAndCounts) {
    struct Case {
        std::string body;
        bool accepted;
    };
    // COMPLETE needs the phase COMPLETE and equal counts, so 2 of 3 is refused. IN_PROGRESS must
    // not have the phase COMPLETE, but its counts may already be equal: 3 of 3 in TARGET_COMPLETE
    // is accepted. In either case the total is at least 1 and the completed count lies between 0
    // and the total, which rules out 4 of 3, 0 of 0 and -1 of 3.
    const std::vector<Case> cases = {
        {R"("status":"COMPLETE","phase":"COMPLETE","completedGroupCount":3,"totalGroupCount":3)",
         true},
        {R"("status":"COMPLETE","phase":"TARGET_COMPLETE","completedGroupCount":3,"totalGroupCount":3)",
         false},
        {R"("status":"COMPLETE","phase":"COMPLETE","completedGroupCount":2,"totalGroupCount":3)",
         false},
        {R"("status":"IN_PROGRESS","phase":"TARGET_COMPLETE","completedGroupCount":3,"totalGroupCount":3)",
         true},
        {R"("status":"IN_PROGRESS","phase":"COMPLETE","completedGroupCount":1,"totalGroupCount":3)",
         false},
        {R"("status":"IN_PROGRESS","phase":"COPYING","completedGroupCount":4,"totalGroupCount":3)",
         false},
        {R"("status":"IN_PROGRESS","phase":"COPYING","completedGroupCount":0,"totalGroupCount":0)",
         false},
        {R"("status":"IN_PROGRESS","phase":"PENDING","completedGroupCount":-1,"totalGroupCount":3)",
         false},
        {R"("status":"in_progress","phase":"PENDING","completedGroupCount":0,"totalGroupCount":3)",
         false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.body);
        // Rows hold only the fields that vary; the id and the braces are added here to make a full
        // object.
        const json body = json::parse(R"({"migrationId":"m-1",)" + row.body + "}");

        EXPECT_EQ(LegacyMigrationWireFormat::decodeExecutionResponse(body).has_value(),
                  row.accepted);
    }
    // Checks the decoded fields as well, which the table does not, and shows that a count written
    // as 1.0 is read as 1.
    EXPECT_EQ(
        LegacyMigrationWireFormat::decodeExecutionResponse(json::parse(
            R"({"migrationId":"m-1","status":"IN_PROGRESS","phase":"MIGRATED",
                      "completedGroupCount":1.0,"totalGroupCount":2})")),
        (LegacyMigrationExecutionResponse{.completedGroupCount = 1,
                                          .migrationId = "m-1",
                                          .phase = LegacyMigrationPhase::migrated,
                                          .status = LegacyMigrationExecutionStatus::inProgress,
                                          .totalGroupCount = 2}));
}

TEST(LegacyMigrationWireFormat, MapsAnErrorCodeOnlyUnderItsOwnStatus) {
    // One answer is decoded twice, once as a preview and once as an execution, because each side
    // accepts its own set of rejections.
    struct Case {
        int status;
        std::string body;
        LegacyMigrationPreviewResult preview;
        LegacyMigrationExecutionResult execute;
    };
    using enum LegacyMigrationClientError;
    // A code counts only together with its status: "grant_expired" is a rejection under 410 but
    // `unexpected` under 400 or 200, and "grant_replayed" needs 409. One status can carry codes of
    // different kinds: under 401, "grant_invalid" is a rejection and "unauthenticated" a client
    // error. Codes are case-sensitive, and a code that is missing or no string gives `unexpected`.
    const std::vector<Case> cases = {
        {.status = 409,
         .body = R"({"error":"group_busy"})",
         .preview = unexpected,
         .execute = LegacyMigrationExecuteRejection::groupBusy},
        {.status = 400,
         .body = R"({"error":"selection_invalid"})",
         .preview = unexpected,
         .execute = LegacyMigrationExecuteRejection::selectionInvalid},
        {.status = 410,
         .body = R"({"error":"grant_expired"})",
         .preview = LegacyMigrationPreviewRejection::grantExpired,
         .execute = LegacyMigrationExecuteRejection::grantExpired},
        {.status = 400,
         .body = R"({"error":"grant_expired"})",
         .preview = unexpected,
         .execute = unexpected},
        {.status = 410,
         .body = R"({"error":"GRANT_EXPIRED"})",
         .preview = unexpected,
         .execute = unexpected},
        {.status = 410,
         .body = R"({"error":"grant_replayed"})",
         .preview = unexpected,
         .execute = unexpected},
        {.status = 409,
         .body = R"({"error":"grant_replayed"})",
         .preview = LegacyMigrationPreviewRejection::grantReplayed,
         .execute = LegacyMigrationExecuteRejection::grantReplayed},
        {.status = 401,
         .body = R"({"error":"grant_invalid"})",
         .preview = LegacyMigrationPreviewRejection::grantInvalid,
         .execute = LegacyMigrationExecuteRejection::grantInvalid},
        {.status = 401,
         .body = R"({"error":"unauthenticated"})",
         .preview = authentication,
         .execute = authentication},
        {.status = 503,
         .body = R"({"error":"temporarily_unavailable"})",
         .preview = unavailable,
         .execute = unavailable},
        {.status = 500,
         .body = R"({"error":"temporarily_unavailable"})",
         .preview = unexpected,
         .execute = unexpected},
        {.status = 410,
         .body = R"({"error":"legacy_migration_ended"})",
         .preview = unexpected,
         .execute = unexpected},
        {.status = 200,
         .body = R"({"error":"grant_expired"})",
         .preview = unexpected,
         .execute = unexpected},
        {.status = 400, .body = R"({"error":400})", .preview = unexpected, .execute = unexpected},
        {.status = 400, .body = R"({})", .preview = unexpected, .execute = unexpected},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.status) + " " + row.body);
        const json body = json::parse(row.body);

        // The template arguments fix the result variant, and the span lists the rejections allowed
        // for this call. "group_busy" under 409 therefore gives `unexpected` here and a rejection
        // in the execution check below.
        EXPECT_EQ((LegacyMigrationWireFormat::decodeErrorBody<LegacyMigrationPreviewResponse,
                                                              LegacyMigrationPreviewRejection>(
                      row.status, body, std::span(LegacyMigrationWireFormat::kPreviewRejections))),
                  row.preview);
        EXPECT_EQ((LegacyMigrationWireFormat::decodeErrorBody<LegacyMigrationExecutionResponse,
                                                              LegacyMigrationExecuteRejection>(
                      row.status, body, std::span(LegacyMigrationWireFormat::kExecuteRejections))),
                  row.execute);
    }
    // The lookup also knows codes that the table above does not use, and it gives no value for an
    // unknown one, so such a code cannot match a status by chance.
    EXPECT_EQ(LegacyMigrationWireFormat::expectedHTTPStatus("unsupported_media_type"), 415);
    EXPECT_EQ(LegacyMigrationWireFormat::expectedHTTPStatus("teapot"), std::nullopt);
}

}  // namespace quorla::rpc::legacy_migration_wire_test
