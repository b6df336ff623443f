/*
 * Pins the JSON form and the equality of the values exchanged during a legacy migration. The
 * samples kMember, namedGroup and kExecution are valid documents from which the tests derive
 * theirs by dropping, replacing or varying one part. Exact texts fix key order and the treatment
 * of absent optionals, a table of damaged documents fixes what the readers refuse, and the last
 * two tests cover field equality and the texts of the enums. Json is the ordered variant of the
 * library type, since the plain one sorts its keys and would hide the order in which fields are
 * written.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace legacy_migration_client_values_test {

using Json = nlohmann::ordered_json;
using domain::testing::expectEveryFieldCounts;
using domain::testing::vary;

// Every field is set, the optional name included, so that a test can take a part away and see the
// difference.
const LegacyMigrationPreviewMember kMember{.legacyMemberKey = "k1",
                                           .name = "Ann",
                                           .joinedAtUnixSeconds = 1700000000,
                                           .isCurrentUser = true};

// Returned by value, so the tests that reset names work on their own copy. The memberCount of 3
// beside a single listed member is accepted by the reader, as the round trip further down shows.
LegacyMigrationPreviewGroup namedGroup() {
    return {.eligibility = LegacyMigrationEligibility::ready,
            .legacyGroupId = "g1",
            .memberCount = 3,
            .memberLimit = 5,
            .members = {kMember},
            .mode = LegacyMigrationMode::copy,
            .name = "Team"};
}

// A migration halfway through: 1 of 2 groups done, with a phase and a status whose texts contain
// an underscore.
const LegacyMigrationExecutionResponse kExecution{
    .completedGroupCount = 1,
    .migrationId = "m-1",
    .phase = LegacyMigrationPhase::targetComplete,
    .status = LegacyMigrationExecutionStatus::inProgress,
    .totalGroupCount = 2};

TEST(LegacyMigrationClientValuesTest, WritesKeysInFieldOrderWithNullForAbsentMemberKeys) {
    const LegacyMigrationExecuteRequest request{
        .grant = "g",
        .requestId = "r",
        .selectedGroups = {{.legacyGroupId = "a", .selectedLegacyMemberKeys = std::nullopt},
                           {.legacyGroupId = "b", .selectedLegacyMemberKeys = {{"k"}}}}};

    const std::string text = Json(request).dump();

    // A null is written for group "a" instead of leaving the key out. The names in the next test
    // are treated the other way, so the two kinds of optional must not be given one common rule.
    EXPECT_EQ(text, R"({"grant":"g","requestId":"r","selectedGroups":[)"
                    R"({"legacyGroupId":"a","selectedLegacyMemberKeys":null},)"
                    R"({"legacyGroupId":"b","selectedLegacyMemberKeys":["k"]}]})");
    // Reading the text back has to restore the absent keys as an empty optional, not as an empty
    // list.
    EXPECT_EQ(Json::parse(text).get<LegacyMigrationExecuteRequest>(), request);
}

TEST(LegacyMigrationClientValuesTest, LeavesOutAbsentNames) {
    auto group = namedGroup();
    // Both optional names go, the one of the group and the one of its member, because each type
    // has its own writer.
    group.name.reset();
    group.members.front().name.reset();

    EXPECT_EQ(Json(group).dump(),
              R"({"eligibility":"READY","legacyGroupId":"g1","memberCount":3,"memberLimit":5,)"
              R"("members":[{"legacyMemberKey":"k1","joinedAtUnixSeconds":1700000000,)"
              R"("isCurrentUser":true}],"mode":"COPY"})");
    // The reader must accept what the writer leaves out: a group without "name" comes back equal
    // to the one with the reset optional.
    EXPECT_EQ(Json(group).get<LegacyMigrationPreviewGroup>(), group);
    EXPECT_EQ(Json(kExecution).dump(),
              R"({"completedGroupCount":1,"migrationId":"m-1","phase":"TARGET_COMPLETE",)"
              R"("status":"IN_PROGRESS","totalGroupCount":2})");
}

TEST(LegacyMigrationClientValuesTest, ReadsOptionalValuesAbsentFromNullOrAMissingKey) {
    const LegacyMigrationSelectedGroup claimed{.legacyGroupId = "a",
                                               .selectedLegacyMemberKeys = std::nullopt};

    // A missing key and an explicit null both read as an absent value, although the writer
    // produces just the null form for member keys.
    EXPECT_EQ(Json::parse(R"({"legacyGroupId":"a"})").get<LegacyMigrationSelectedGroup>(), claimed);
    EXPECT_EQ(Json::parse(R"({"legacyGroupId":"a","selectedLegacyMemberKeys":null})")
                  .get<LegacyMigrationSelectedGroup>(),
              claimed);
    // The name is normally left out when absent, so a null has to be put in by hand to show that
    // the reader takes that form as well.
    Json member = kMember;
    member["name"] = nullptr;
    EXPECT_EQ(member.get<LegacyMigrationPreviewMember>().name, std::nullopt);
}

TEST(LegacyMigrationClientValuesTest, AnUnknownRawTextOrAMissingKeyMakesTheDocumentUnreadable) {
    // The reading step is stored as a function so that nothing throws while the table is built,
    // but only inside EXPECT_THROW.
    struct Case {
        std::string name;
        std::function<void()> read;
    };
    // Builds a new valid document per call. Each case then damages one place in it, so the
    // exception can come from that place alone.
    const auto response = [] {
        return Json(LegacyMigrationPreviewResponse{.groups = {namedGroup()}, .migrationId = "m"});
    };
    const std::vector<Case> cases = {
        {"a group to MOVE",
         [&] {
             auto json = response();
             json["groups"][0]["mode"] = "MOVE";
             json.get<LegacyMigrationPreviewResponse>();
         }},
        {"eligibility in lower case",
         [&] {
             // The enum constant is called ready, but its wire text is READY, and the comparison
             // respects case.
             auto json = response();
             json["groups"][0]["eligibility"] = "ready";
             json.get<LegacyMigrationPreviewResponse>();
         }},
        {"a member without isCurrentUser",
         [&] {
             auto json = response();
             json["groups"][0]["members"][0].erase("isCurrentUser");
             json.get<LegacyMigrationPreviewResponse>();
         }},
        {"a group without members",
         [&] {
             // An absent list is not read as an empty one: "members" is required, unlike the
             // optional name.
             auto json = response();
             json["groups"][0].erase("members");
             json.get<LegacyMigrationPreviewResponse>();
         }},
        {"an unknown phase",
         [] {
             Json json = kExecution;
             json["phase"] = "DONE";
             json.get<LegacyMigrationExecutionResponse>();
         }},
        {"a status as a number",
         [] {
             Json json = kExecution;
             json["status"] = 1;
             json.get<LegacyMigrationExecutionResponse>();
         }},
        {"a count with a fraction",
         [] {
             // The library's own conversion to an integer would cut 2.5 down to 2 without an
             // exception, so the type's reader has to refuse fractions itself.
             Json json = kExecution;
             json["totalGroupCount"] = 2.5;
             json.get<LegacyMigrationExecutionResponse>();
         }},
        {"member keys as a string",
         [] {
             // A single key has to arrive as a list of one, ["k"]. The bare string is not wrapped
             // for the sender.
             Json::parse(R"({"legacyGroupId":"a","selectedLegacyMemberKeys":"k"})")
                 .get<LegacyMigrationSelectedGroup>();
         }},
        {"no request id",
         [] {
             Json::parse(R"({"grant":"g","selectedGroups":[]})")
                 .get<LegacyMigrationExecuteRequest>();
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        // Json::exception is the common base of the library's errors, so a case may fail by a
        // missing key or by a wrong type alike.
        EXPECT_THROW(each.read(), Json::exception);
    }
}

// Each vary call names a JSON key, the member it belongs to and a replacement value. The
// replacement has to differ from the sample's value, otherwise the variation changes nothing and
// proves nothing. A field added to one of these types needs its own entry here.
TEST(LegacyMigrationClientValuesTest, EveryFieldTakesPartInEqualityAndTheKeyedForm) {
    using Group = LegacyMigrationPreviewGroup;
    using Member = LegacyMigrationPreviewMember;
    using Selected = LegacyMigrationSelectedGroup;
    using Execution = LegacyMigrationExecutionResponse;
    using Request = LegacyMigrationExecuteRequest;
    // The member keys are present here, so that replacing them by an empty optional below is a
    // real change.
    const Selected selected{.legacyGroupId = "b", .selectedLegacyMemberKeys = {{"k"}}};

    expectEveryFieldCounts<Json>(LegacyMigrationPreviewRequest{.grant = "g"},
                                 {vary("grant", &LegacyMigrationPreviewRequest::grant, "h")});
    expectEveryFieldCounts<Json>(
        LegacyMigrationResumeRequest{.migrationId = "m"},
        {vary("migrationId", &LegacyMigrationResumeRequest::migrationId, "n")});
    expectEveryFieldCounts<Json>(
        selected, {vary("legacyGroupId", &Selected::legacyGroupId, "c"),
                   vary("selectedLegacyMemberKeys", &Selected::selectedLegacyMemberKeys,
                        std::optional<std::vector<std::string>>{})});
    expectEveryFieldCounts<Json>(
        Request{.grant = "g", .requestId = "r", .selectedGroups = {selected}},
        {vary("grant", &Request::grant, "h"), vary("requestId", &Request::requestId, "s"),
         vary("selectedGroups", &Request::selectedGroups, {})});
    // The replacement of -1 for the joining time also shows that a moment before 1970 survives as
    // a signed number.
    expectEveryFieldCounts<Json>(
        kMember, {vary("legacyMemberKey", &Member::legacyMemberKey, "k2"),
                  vary("name", &Member::name, std::optional<std::string>{}),
                  vary("joinedAtUnixSeconds", &Member::joinedAtUnixSeconds, std::int64_t{-1}),
                  vary("isCurrentUser", &Member::isCurrentUser, false)});
    expectEveryFieldCounts<Json>(
        namedGroup(),
        {vary("eligibility", &Group::eligibility, LegacyMigrationEligibility::excluded),
         vary("legacyGroupId", &Group::legacyGroupId, "g2"),
         vary("memberCount", &Group::memberCount, std::int64_t{4}),
         vary("memberLimit", &Group::memberLimit, std::int64_t{6}),
         vary("members", &Group::members, {}),
         vary("mode", &Group::mode, LegacyMigrationMode::claim),
         vary("name", &Group::name, std::optional<std::string>{})});
    expectEveryFieldCounts<Json>(
        LegacyMigrationPreviewResponse{.groups = {namedGroup()}, .migrationId = "m"},
        {vary("groups", &LegacyMigrationPreviewResponse::groups, {}),
         vary("migrationId", &LegacyMigrationPreviewResponse::migrationId, "n")});
    expectEveryFieldCounts<Json>(
        kExecution, {vary("completedGroupCount", &Execution::completedGroupCount, std::int64_t{2}),
                     vary("migrationId", &Execution::migrationId, "m-2"),
                     vary("phase", &Execution::phase, LegacyMigrationPhase::complete),
                     vary("status", &Execution::status, LegacyMigrationExecutionStatus::complete),
                     vary("totalGroupCount", &Execution::totalGroupCount, std::int64_t{3})});
}

TEST(LegacyMigrationClientValuesTest, EnumsAreTheirRawTexts) {
    EXPECT_EQ(Json(LegacyMigrationPreviewRejection::grantReplayed), "GRANT_REPLAYED");
    EXPECT_EQ(Json(LegacyMigrationExecuteRejection::selectionInvalid), "SELECTION_INVALID");
    EXPECT_EQ(Json(LegacyMigrationClientError::unavailable), "UNAVAILABLE");
    EXPECT_EQ(Json("GROUP_BUSY").get<LegacyMigrationExecuteRejection>(),
              LegacyMigrationExecuteRejection::groupBusy);
    // The same text is read by the execute rejection just above. For a preview it is unknown and
    // must throw, so the two enums keep separate lists.
    EXPECT_THROW(Json("GROUP_BUSY").get<LegacyMigrationPreviewRejection>(), Json::exception);
}

}  // namespace legacy_migration_client_values_test
}  // namespace quorla::app_logic
