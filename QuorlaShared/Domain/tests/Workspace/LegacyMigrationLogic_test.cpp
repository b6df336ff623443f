/*
 * Covers the move of legacy members who are still pending into real memberships: building a
 * checked state, migrating one entry by its key, and coding the states and inputs as JSON. Refused
 * input comes back as an error code in std::expected, while a broken profile or a state without
 * memberships throws LegacyMigrationInvariantError. States built by hand skip the creation checks,
 * which lets the migration tests start from ones that creation would refuse. CountingRandom
 * records the draws and so shows which checks run before the random source is used.
 */
#include "Domain/Workspace/LegacyMigrationLogic.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"
#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::domain {
namespace {

using testing::membershipOf;
using MigrationInvariantCase = LegacyMigrationInvariantError::Case;

// The join time is a fixed, unusual value so that the migration test can recognise it in the
// resulting membership. Passing {} or std::nullopt as the name gives an entry without one, which
// is different from the empty string.
LegacyPendingMembership pendingOf(std::string key, MembershipRole role = MembershipRole::member,
                                  std::optional<std::string> displayName = "Legacy name") {
    return LegacyPendingMembership{.displayName = std::move(displayName),
                                   .joinedAt = Instant{77, 3},
                                   .legacyMemberKey = std::move(key),
                                   .originalRole = role};
}

// Yields k0, k1 and so on, so the keys are distinct and cannot trip the duplicate check by
// accident.
std::vector<LegacyPendingMembership> pendingKeys(int count) {
    std::vector<LegacyPendingMembership> pending;
    for (int i = 0; i < count; ++i) {
        pending.push_back(pendingOf("k" + std::to_string(i)));
    }
    return pending;
}

// Maps success to an empty optional, so a table can list accepted and refused rows side by side
// and check both with one comparison.
std::optional<std::string> codeOf(
    const std::expected<LegacyMigrationMembershipState, DomainError>& result) {
    return result ? std::nullopt : std::optional(result.error().code);
}

// A draw that counts its calls.
struct CountingRandom {
    int calls = 0;
    double value = 0.5;

    // The lambda holds a pointer to this object, so copies of it still count here, and the object
    // must outlive them.
    RandomSource source() {
        return [this] {
            ++calls;
            return value;
        };
    }
};

// The checks run in a fixed order, and input with several faults reports the first: seat limit,
// then owner, then duplicate users, then duplicate keys. Rows with two or more faults pin that
// order.
TEST(LegacyMigrationLogicTest, StateCreationChecksLimitOwnerUsersThenKeys) {
    const auto member = membershipOf("a", MembershipRole::member);
    const auto owner = membershipOf("o", MembershipRole::owner);
    const auto duplicatedKeys = std::vector{pendingOf("k"), pendingOf("k")};
    struct Case {
        const char* name;
        CreateLegacyMigrationMembershipStateInput input;
        std::optional<std::string> code;
    };
    // Seats are memberships plus pending entries. ownerAndMembers(2) gives three memberships, and
    // with five pending entries that makes eight, which still fits; two plus seven makes nine and
    // is refused before the missing owner or the repeated keys are noticed. Keys are compared as
    // they stand: k and K differ, and so do the one-character and the combining spelling of the
    // same accented letter. More than one owner is allowed.
    const Case cases[] = {
        {"eight seats", {testing::ownerAndMembers(2), pendingKeys(5)}, std::nullopt},
        {"nine seats without owner and with duplicates",
         {{member, member},
          {pendingOf("k"), pendingOf("k"), pendingOf("k"), pendingOf("k"), pendingOf("k"),
           pendingOf("k"), pendingOf("k")}},
         "LEGACY_MIGRATION_MEMBERSHIP_LIMIT_EXCEEDED"},
        {"no memberships", {{}, pendingKeys(1)}, "LEGACY_MIGRATION_REQUIRES_OWNER"},
        {"owner last", {{member, owner}, {}}, std::nullopt},
        {"two owners", {{owner, membershipOf("o2", MembershipRole::owner)}, {}}, std::nullopt},
        {"user and key duplicated",
         {{owner, owner}, duplicatedKeys},
         "LEGACY_MIGRATION_USER_DUPLICATED"},
        {"key duplicated", {{owner}, duplicatedKeys}, "LEGACY_PENDING_MEMBER_KEY_DUPLICATED"},
        {"keys differing in case", {{owner}, {pendingOf("k"), pendingOf("K")}}, std::nullopt},
        {"keys differing in composition",
         {{owner}, {pendingOf("\u00E9"), pendingOf("e\u0301")}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = LegacyMigrationLogic::createLegacyMigrationMembershipState(c.input);
        EXPECT_EQ(codeOf(result), c.code);
        if (result) {
            // An accepted state keeps both lists in the order given and stores their summed size
            // as the count. The cast is needed because narrowing a size_t to a signed type inside
            // braces does not compile.
            EXPECT_EQ(*result, (LegacyMigrationMembershipState{
                                   c.input.memberships,
                                   static_cast<std::int64_t>(c.input.memberships.size() +
                                                             c.input.pendingMemberships.size()),
                                   c.input.pendingMemberships}));
        }
    }
}

TEST(LegacyMigrationLogicTest, MigrationMovesTheEntryToTheEndOfTheMemberships) {
    // Dereferenced without a check, so the input has to be valid: two memberships and two pending
    // entries, one of them an owner without a name.
    const auto start = *LegacyMigrationLogic::createLegacyMigrationMembershipState(
        {testing::ownerAndMembers(1), {pendingOf("a"), pendingOf("b", MembershipRole::owner, {})}});
    LegacyMigrationMembershipState wrongCount = start;
    // A deliberately wrong count shows that migration works the number out again instead of
    // adjusting the one it was handed.
    wrongCount.occupiedMemberCount = 99;
    CountingRandom random{0, 0.5};

    const auto next = LegacyMigrationLogic::migrateLegacyPendingMembership(
        wrongCount, {"b", UserId{"joiner"}}, random.source());

    ASSERT_TRUE(next);
    EXPECT_EQ(random.calls, 1);
    // A move leaves the total alone: 2 + 2 seats before, 3 + 1 after, so the count is 4 and the 99
    // has no effect.
    EXPECT_EQ(next->occupiedMemberCount, 4);
    EXPECT_EQ(next->pendingMemberships, std::vector{pendingOf("a")});
    // Stops the test here if the size is wrong, so back() is not read from an unexpected list.
    ASSERT_EQ(next->memberships.size(), 3u);
    // Join time, role and the missing name come from the pending entry, the user id from the
    // input, and the emoji from the draw of 0.5. A pending entry has no workspace field, so the
    // workspace is taken from the current memberships. Notification settings start at their
    // defaults.
    EXPECT_EQ(
        next->memberships.back(),
        (Membership{
            .joinedAt = Instant{77, 3},
            .notificationSettings = MembershipNotificationSettings{},
            .profile = MembershipProfile{MembershipAvatar{MembershipAvatar::Emoji{"\U0001F98A"}},
                                         std::nullopt},
            .role = MembershipRole::owner,
            .userId = UserId{"joiner"},
            .workspaceId = WorkspaceId{"w"}}));
}

// Refusals that depend on the input come before the random source is touched, so a refused call
// does not use up a draw.
TEST(LegacyMigrationLogicTest, MigrationRefusesBeforeDrawing) {
    const auto start = *LegacyMigrationLogic::createLegacyMigrationMembershipState(
        {testing::ownerAndMembers(1), pendingKeys(2)});
    struct Case {
        const char* name;
        MigrateLegacyPendingMembershipInput input;
        const char* code;
    };
    // The first row has two faults, an existing user and an unknown key, and the user check wins.
    // K0 does not match the entry k0, because the lookup respects case.
    const Case cases[] = {
        {"already a member, unknown key",
         {"missing", UserId{"m0"}},
         "LEGACY_MIGRATION_USER_DUPLICATED"},
        {"already a member", {"k0", UserId{"owner"}}, "LEGACY_MIGRATION_USER_DUPLICATED"},
        {"unknown key", {"K0", UserId{"new"}}, "LEGACY_PENDING_MEMBER_NOT_FOUND"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingRandom random;
        EXPECT_EQ(codeOf(LegacyMigrationLogic::migrateLegacyPendingMembership(start, c.input,
                                                                              random.source())),
                  c.code);
        EXPECT_EQ(random.calls, 0);
    }
}

// Migration runs the state rules on its result, not on the state it is given, so a faulty start
// can be accepted if the move repairs it.
TEST(LegacyMigrationLogicTest, MigrationRevalidatesTheNextState) {
    // An owner who is still pending does not satisfy the owner rule. Migrating m leaves no owner
    // among the memberships and is refused; migrating o brings one in and passes.
    const LegacyMigrationMembershipState ownerless{
        {membershipOf("a", MembershipRole::member)},
        2,
        {pendingOf("m"), pendingOf("o", MembershipRole::owner)}};
    // Two entries share the key k. The first one found supplies the name and the role, and both
    // are removed, so the result has no duplicate left to complain about.
    const LegacyMigrationMembershipState doubledKey{
        testing::ownerAndMembers(0),
        3,
        {pendingOf("k"), pendingOf("x"), pendingOf("k", MembershipRole::owner, "Second")}};

    EXPECT_EQ(codeOf(LegacyMigrationLogic::migrateLegacyPendingMembership(
                  ownerless, {"m", UserId{"u"}}, [] { return 0.0; })),
              "LEGACY_MIGRATION_REQUIRES_OWNER");
    EXPECT_TRUE(LegacyMigrationLogic::migrateLegacyPendingMembership(ownerless, {"o", UserId{"u"}},
                                                                     [] { return 0.0; }));
    const auto merged = LegacyMigrationLogic::migrateLegacyPendingMembership(
        doubledKey, {"k", UserId{"u"}}, [] { return 0.0; });
    ASSERT_TRUE(merged);
    // If just the first match were removed, the second k entry would still be listed here.
    EXPECT_EQ(merged->pendingMemberships, std::vector{pendingOf("x")});
    EXPECT_EQ(merged->memberships.back().role, MembershipRole::member);
    EXPECT_EQ(merged->memberships.back().profile.displayName, "Legacy name");
}

TEST(LegacyMigrationLogicTest, MigrationThrowsForABadProfileOrNoCurrentMembership) {
    // Turns the exception into a value for the table. When nothing is thrown the result is empty,
    // so a row fails its comparison instead of ending the test.
    const auto migrate = [](LegacyMigrationMembershipState state, CountingRandom& random) {
        try {
            (void)LegacyMigrationLogic::migrateLegacyPendingMembership(state, {"k", UserId{"u"}},
                                                                       random.source());
        } catch (const LegacyMigrationInvariantError& error) {
            return std::optional(error.errorCase());
        }
        // The type is spelled out because both return statements must deduce to the same optional.
        return std::optional<MigrationInvariantCase>();
    };
    struct Case {
        const char* name;
        LegacyMigrationMembershipState state;
        MigrationInvariantCase thrown;
    };
    // The name limit shows at 51 single-byte letters, and an empty name is refused as well. The
    // last two rows differ in the name alone and show that the profile is checked before the
    // lookup of a current membership.
    const Case cases[] = {
        {"empty name",
         {testing::ownerAndMembers(0), 2, {pendingOf("k", MembershipRole::member, "")}},
         MigrationInvariantCase::invalidPendingProfile},
        {"51 code points",
         {testing::ownerAndMembers(0),
          2,
          {pendingOf("k", MembershipRole::member, std::string(51, 'n'))}},
         MigrationInvariantCase::invalidPendingProfile},
        {"no memberships, valid profile",
         {{}, 1, {pendingOf("k")}},
         MigrationInvariantCase::missingCurrentMembership},
        {"no memberships, invalid profile",
         {{}, 1, {pendingOf("k", MembershipRole::member, "")}},
         MigrationInvariantCase::invalidPendingProfile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingRandom random;
        EXPECT_EQ(migrate(c.state, random), c.thrown);
        // Unlike the refusals by error code, these failures come after the draw, because the emoji
        // is part of the profile being built.
        EXPECT_EQ(random.calls, 1);
    }
}

TEST(LegacyMigrationMembershipTest, WritesDisplayNameNullAndReadsStatesUnchecked) {
    const LegacyPendingMembership unnamed = pendingOf("k", MembershipRole::owner, std::nullopt);
    const nlohmann::ordered_json written = unnamed;

    // The name is written as an explicit null, yet a missing key is read back as the same empty
    // value.
    EXPECT_TRUE(written.at("displayName").is_null());
    nlohmann::ordered_json missing = written;
    missing.erase("displayName");
    EXPECT_EQ(missing.get<LegacyPendingMembership>(), unnamed);
    // No memberships, a count of 42 and a repeated key would break the creation rules, but
    // decoding returns the state as written. Those rules apply in
    // createLegacyMigrationMembershipState, not in the JSON code.
    const LegacyMigrationMembershipState wrong{{}, 42, {unnamed, unnamed}};
    EXPECT_EQ(nlohmann::ordered_json(wrong).get<LegacyMigrationMembershipState>(), wrong);
    const MigrateLegacyPendingMembershipInput input{"k", UserId{"u"}};
    EXPECT_EQ(nlohmann::ordered_json(input).get<MigrateLegacyPendingMembershipInput>(), input);
    const CreateLegacyMigrationMembershipStateInput create{testing::ownerAndMembers(1), {unnamed}};
    EXPECT_EQ(nlohmann::ordered_json(create).get<CreateLegacyMigrationMembershipStateInput>(),
              create);
}

TEST(LegacyMigrationMembershipTest, EveryPendingFieldCountsInEqualityAndCoding) {
    using Pending = LegacyPendingMembership;
    using testing::vary;

    // The replacement key differs from the original in case alone, so equality that ignored case
    // would fail this row.
    testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        pendingOf("k"), {vary("displayName", &Pending::displayName, "Other name"),
                         vary("joinedAt", &Pending::joinedAt, Instant{78, 3}),
                         vary("legacyMemberKey", &Pending::legacyMemberKey, "K"),
                         vary("originalRole", &Pending::originalRole, MembershipRole::owner)});
}

TEST(LegacyMigrationMembershipTest, EveryStateFieldCountsInEqualityAndCoding) {
    using State = LegacyMigrationMembershipState;
    using testing::vary;

    // Two memberships and one pending entry match the count of 3. The rows change one part at a
    // time and so leave the count inconsistent, which is harmless because coding does not check
    // it.
    testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        State{testing::ownerAndMembers(1), 3, {pendingOf("k")}},
        {vary("memberships", &State::memberships, testing::ownerAndMembers(2)),
         vary("occupiedMemberCount", &State::occupiedMemberCount, std::int64_t{4}),
         vary("pendingMemberships", &State::pendingMemberships, {pendingOf("x")})});
}

TEST(LegacyMigrationMembershipTest, EveryCreationInputFieldCountsInEqualityAndCoding) {
    using Create = CreateLegacyMigrationMembershipStateInput;
    using testing::vary;

    // The creation input carries no count, as the count is derived from the two lists.
    testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        Create{testing::ownerAndMembers(1), {pendingOf("k")}},
        {vary("memberships", &Create::memberships, testing::ownerAndMembers(2)),
         vary("pendingMemberships", &Create::pendingMemberships, {pendingOf("x")})});
}

TEST(LegacyMigrationMembershipTest, EveryMigrationInputFieldCountsInEqualityAndCoding) {
    using Migrate = MigrateLegacyPendingMembershipInput;
    using testing::vary;

    // Both values are plain identifiers, so one changed letter is enough to tell the variants
    // apart.
    testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        Migrate{"k", UserId{"u"}}, {vary("legacyMemberKey", &Migrate::legacyMemberKey, "K"),
                                    vary("userId", &Migrate::userId, UserId{"v"})});
}

}  // namespace
}  // namespace quorla::domain
