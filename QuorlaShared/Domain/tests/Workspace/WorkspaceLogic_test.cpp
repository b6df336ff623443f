/*
 * Covers the rules for workspace names and memberships, and how a workspace is built, encoded and
 * decoded. The same workspace often goes through two entries: createWorkspace applies the full
 * rules for new data, while createWorkspaceFromStored accepts some values that new data may not
 * have. Table rows with two violations fix which rule is reported first. The last tests turn to
 * the value itself: when its raw kind is kept, and that each field takes part in equality and in
 * JSON.
 */
#include "Domain/Workspace/WorkspaceLogic.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/DomainTestSupport.h"
#include "Domain/testing/FieldVariations.h"
#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::domain {
namespace {

using testing::codeOf;
using testing::membershipOf;
using testing::ownerAndMembers;
using testing::workspaceOf;

TEST(WorkspaceLogicTest, NameIsOneLineCountedInScalarsUntrimmed) {
    // One visible flag made of two scalars (eight bytes in UTF-8), so it tells counting scalars
    // apart from counting bytes or visible characters.
    const std::string flag = "\U0001F1EF\U0001F1F5";
    struct Case {
        const char* name;
        std::string input;
        // Holds either the accepted, possibly normalised name or the refusal.
        std::expected<std::string, DomainError> expected;
    };
    const DomainError required{"WORKSPACE_NAME_REQUIRED"};
    const DomainError tooLong{"WORKSPACE_NAME_TOO_LONG"};
    // The limit is 50 scalars, counted with surrounding spaces: 48 letters plus the flag make 50
    // and pass, 49 plus the flag make 51 and fail, and a space, 49 letters and a space also make
    // 51. A run of line breaks becomes one space, so "Team\r\n\nA" turns into "Team A". A name
    // with nothing but white space is refused as required, yet spaces around a real name are kept.
    const Case cases[] = {
        {"line breaks collapse", "Team\r\n\nA", "Team A"},
        {"surrounding spaces kept", " Team ", " Team "},
        {"empty", "", std::unexpected(required)},
        {"spaces only", "   ", std::unexpected(required)},
        {"line breaks only", "\n\r\n", std::unexpected(required)},
        {"ideographic space only", "\u3000", std::unexpected(required)},
        {"NEL becomes a space", "\u0085", std::unexpected(required)},
        {"50 scalars", std::string(50, 'a'), std::string(50, 'a')},
        {"51 scalars", std::string(51, 'a'), std::unexpected(tooLong)},
        {"flag counts two", std::string(48, 'a') + flag, std::string(48, 'a') + flag},
        {"flag pushes past 50", std::string(49, 'a') + flag, std::unexpected(tooLong)},
        {"combining mark counts two", std::string(49, 'a') + "e\u0301", std::unexpected(tooLong)},
        {"spaces count", " " + std::string(49, 'a') + " ", std::unexpected(tooLong)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorkspaceLogic::createWorkspaceName(c.input), c.expected);
    }
    // Normalising alone refuses nothing: a lone line break becomes a space, and the check in
    // createWorkspaceName then turns such a name down.
    EXPECT_EQ(WorkspaceLogic::normalizeWorkspaceName("\n"), " ");
}

TEST(WorkspaceLogicTest, AppliesRulesInOrderForNewAndStoredData) {
    // One owner plus m0 to m7, one more than the eight memberships allowed for new data.
    auto nine = ownerAndMembers(8);
    auto nineWithDuplicate = ownerAndMembers(8);
    // The last of the nine repeats the user at index 1. Both the duplicate and the limit rule are
    // broken, and the duplicate is the one expected.
    nineWithDuplicate[8].userId = UserId{"m0"};
    auto foreign = ownerAndMembers(1);
    foreign[1].workspaceId = WorkspaceId{"other"};
    // Puts the duplicate at index 1 and the foreign workspace id at index 2, so the row shows the
    // earlier entry deciding the code.
    auto duplicateThenForeign = ownerAndMembers(2);
    duplicateThenForeign[1].userId = UserId{"owner"};
    duplicateThenForeign[2].workspaceId = WorkspaceId{"other"};
    const auto member = membershipOf("a", MembershipRole::member);
    const auto owner = membershipOf("a", MembershipRole::owner);
    struct Case {
        const char* name;
        Workspace workspace;
        // No value means the workspace is accepted; the same holds for storedCode.
        std::optional<std::string> newCode;
        std::optional<std::string> storedCode;
    };
    // The two codes differ where stored data gets leeway: more than eight memberships, an unknown
    // kind and a name outside the rules. Duplicates, foreign memberships and the owner rules hold
    // for both. An unknown kind without an owner therefore fails on its kind as new data but on
    // its owner as stored data, and a 51-character name hides the absent owner only for new data.
    const Case cases[] = {
        {"shared with owner", workspaceOf(WorkspaceKind::shared, ownerAndMembers(7)), std::nullopt,
         std::nullopt},
        {"nine memberships", workspaceOf(WorkspaceKind::shared, nine),
         "WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED", std::nullopt},
        {"duplicate among nine", workspaceOf(WorkspaceKind::shared, nineWithDuplicate),
         "DUPLICATE_WORKSPACE_MEMBERSHIP", "DUPLICATE_WORKSPACE_MEMBERSHIP"},
        {"foreign membership", workspaceOf(WorkspaceKind::shared, foreign),
         "MEMBERSHIP_WORKSPACE_MISMATCH", "MEMBERSHIP_WORKSPACE_MISMATCH"},
        {"duplicate found before later mismatch",
         workspaceOf(WorkspaceKind::shared, duplicateThenForeign), "DUPLICATE_WORKSPACE_MEMBERSHIP",
         "DUPLICATE_WORKSPACE_MEMBERSHIP"},
        {"personal single owner", workspaceOf(WorkspaceKind::personal, {owner}), std::nullopt,
         std::nullopt},
        {"personal empty", workspaceOf(WorkspaceKind::personal, {}),
         "PERSONAL_WORKSPACE_REQUIRES_SINGLE_OWNER", "PERSONAL_WORKSPACE_REQUIRES_SINGLE_OWNER"},
        {"personal two", workspaceOf(WorkspaceKind::personal, ownerAndMembers(1)),
         "PERSONAL_WORKSPACE_REQUIRES_SINGLE_OWNER", "PERSONAL_WORKSPACE_REQUIRES_SINGLE_OWNER"},
        {"personal member", workspaceOf(WorkspaceKind::personal, {member}),
         "PERSONAL_WORKSPACE_REQUIRES_SINGLE_OWNER", "PERSONAL_WORKSPACE_REQUIRES_SINGLE_OWNER"},
        {"shared without owner", workspaceOf(WorkspaceKind::shared, {member}),
         "WORKSPACE_REQUIRES_OWNER", "WORKSPACE_REQUIRES_OWNER"},
        {"shared empty", workspaceOf(WorkspaceKind::shared, {}), "WORKSPACE_REQUIRES_OWNER",
         "WORKSPACE_REQUIRES_OWNER"},
        {"unknown kind", workspaceOf(WorkspaceKind::unknown, {owner}), "UNKNOWN_WORKSPACE_KIND",
         std::nullopt},
        {"unknown without owner", workspaceOf(WorkspaceKind::unknown, {member}),
         "UNKNOWN_WORKSPACE_KIND", "WORKSPACE_REQUIRES_OWNER"},
        {"empty name", workspaceOf(WorkspaceKind::shared, {owner}, ""), "WORKSPACE_NAME_REQUIRED",
         std::nullopt},
        {"name before members", workspaceOf(WorkspaceKind::shared, {member}, std::string(51, 'x')),
         "WORKSPACE_NAME_TOO_LONG", "WORKSPACE_REQUIRES_OWNER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf(WorkspaceLogic::createWorkspace(c.workspace)), c.newCode);
        EXPECT_EQ(codeOf(WorkspaceLogic::createWorkspaceFromStored(c.workspace)), c.storedCode);
    }
}

TEST(WorkspaceLogicTest, NormalisesNameOnlyForNewData) {
    const Workspace workspace =
        workspaceOf(WorkspaceKind::shared, ownerAndMembers(1), "Team\r\n\nA");

    EXPECT_EQ(WorkspaceLogic::createWorkspace(workspace)->name, "Team A");
    // Compares the whole workspace, so the line breaks in the stored name must survive untouched.
    EXPECT_EQ(WorkspaceLogic::createWorkspaceFromStored(workspace), workspace);
}

TEST(WorkspaceLogicTest, StoredUnknownKindKeepsItsRawKind) {
    Workspace stored = workspaceOf(WorkspaceKind::unknown, ownerAndMembers(0));
    stored.rawKind = "TEAM";
    Workspace withoutRawKind = stored;
    // An unknown kind without a raw kind is filled in as "UNKNOWN" instead of being refused.
    withoutRawKind.rawKind.reset();
    Workspace sharedWithRawKind = workspaceOf(WorkspaceKind::shared, ownerAndMembers(0));
    // Set directly on the member, bypassing makeWorkspace; createWorkspace must then drop it
    // because the kind is known.
    sharedWithRawKind.rawKind = "TEAM";

    EXPECT_EQ(WorkspaceLogic::createWorkspaceFromStored(stored)->rawKind, "TEAM");
    EXPECT_EQ(WorkspaceLogic::createWorkspaceFromStored(withoutRawKind)->rawKind, "UNKNOWN");
    EXPECT_EQ(WorkspaceLogic::createWorkspace(sharedWithRawKind)->rawKind, std::nullopt);
}

TEST(WorkspaceTest, MakeWorkspaceKeepsRawKindOnlyForUnknown) {
    const auto shared =
        makeWorkspace(WorkspaceId{"w"}, WorkspaceKind::shared, {}, "n", false, "TEAM");
    // Leaves the raw kind argument out, which for an unknown kind yields the text "UNKNOWN".
    const auto unknown = makeWorkspace(WorkspaceId{"w"}, WorkspaceKind::unknown, {}, "n", false);
    const auto team =
        makeWorkspace(WorkspaceId{"w"}, WorkspaceKind::unknown, {}, "n", false, "TEAM");

    EXPECT_EQ(shared.rawKind, std::nullopt);
    EXPECT_EQ(unknown.rawKind, "UNKNOWN");
    EXPECT_EQ(team.rawKind, "TEAM");
}

TEST(WorkspaceTest, CodesRawKindOnlyWhenPresentAndRefusesUnknownKindStrings) {
    const Workspace shared = workspaceOf(WorkspaceKind::shared, ownerAndMembers(1));
    Workspace team = workspaceOf(WorkspaceKind::unknown, ownerAndMembers(0));
    team.rawKind = "TEAM";

    const nlohmann::ordered_json written = shared;

    // An absent raw kind is left out rather than written as null.
    EXPECT_FALSE(written.contains("rawKind"));
    EXPECT_EQ(written["kind"], "SHARED");
    EXPECT_EQ(written["compressAttachmentImages"], true);
    EXPECT_EQ(written.get<Workspace>(), shared);
    EXPECT_EQ(nlohmann::ordered_json(team)["rawKind"], "TEAM");
    EXPECT_EQ(nlohmann::ordered_json(team).get<Workspace>(), team);
    // Decoding takes fields as stored: a raw kind beside a known kind survives.
    nlohmann::ordered_json odd = written;
    // Contrast with makeWorkspace, which would drop this value for a shared kind.
    odd["rawKind"] = "X";
    EXPECT_EQ(odd.get<Workspace>().rawKind, "X");
    // "TEAM" is no known kind and "shared" differs from "SHARED" only in case. Decoding matches
    // kind exactly and throws instead of falling back to the unknown kind.
    for (const char* kind : {"TEAM", "shared"}) {
        SCOPED_TRACE(kind);
        nlohmann::ordered_json changed = written;
        changed["kind"] = kind;
        EXPECT_THROW(changed.get<Workspace>(), nlohmann::ordered_json::exception);
    }
    // The name is mandatory when decoding, even though stored workspaces may have an empty one.
    nlohmann::ordered_json missingName = written;
    missingName.erase("name");
    EXPECT_THROW(missingName.get<Workspace>(), nlohmann::ordered_json::exception);
}

TEST(WorkspaceTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    // Two memberships allow a variation that only reverses their order, and the raw kind is set so
    // that replacing it with "CLUB" changes a value already there.
    const Workspace team = makeWorkspace(WorkspaceId{"w"}, WorkspaceKind::unknown,
                                         ownerAndMembers(1), "Team", true, "TEAM");

    testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        team,
        {vary("id", &Workspace::id, WorkspaceId{"x"}),
         vary("kind", &Workspace::kind, WorkspaceKind::shared),
         vary("rawKind", &Workspace::rawKind, "CLUB"),
         vary("memberships", &Workspace::memberships, {team.memberships[1], team.memberships[0]}),
         vary("name", &Workspace::name, "Other"),
         vary("compressAttachmentImages", &Workspace::compressAttachmentImages, false)});
}

}  // namespace
}  // namespace quorla::domain
