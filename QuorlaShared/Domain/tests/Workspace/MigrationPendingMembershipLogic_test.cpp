/*
 * Checks seats that wait for a legacy user to migrate: how they are created, counted, compared and
 * coded as JSON. Creation validates the legacy id, while the coding tests build the structs
 * directly and so do not pass through that validation. The JSON form of a seat carries a constant
 * "kind" that is checked on reading, and SeatFields removes it so that the shared field helper
 * sees just the keys that belong to fields.
 */
#include "Domain/Workspace/MigrationPendingMembershipLogic.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"
#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;

// The length must be from 1 to 128 UTF-16 units. White space at either end makes the id invalid
// instead of being cut off, and inner space is allowed. The set of spaces agrees with ECMAScript
// trimming, where U+FEFF counts as white space and U+0085 does not.
TEST(MigrationPendingMembershipLogicTest, LegacyUserIdIsCountedInUtf16AndNeverTrimmed) {
    // Two UTF-16 units but four UTF-8 bytes: 126 letters plus this make 128 units and pass,
    // although they take 130 bytes.
    const std::string astral = "\U0001F436";
    struct Case {
        const char* name;
        std::string legacyUserId;
        bool valid;
    };
    const Case cases[] = {
        {"128 units", std::string(128, 'a'), true},
        {"129 units", std::string(129, 'a'), false},
        {"non-BMP counts two, 128", std::string(126, 'a') + astral, true},
        {"non-BMP counts two, 129", std::string(127, 'a') + astral, false},
        {"empty", "", false},
        {"leading space", " abc", false},
        {"trailing line feed", "abc\n", false},
        {"trailing no-break space", "abc\u00A0", false},
        {"trailing ideographic space", "abc\u3000", false},
        {"trailing BOM", "abc\uFEFF", false},
        {"trailing next line", "abc\u0085", true},
        {"inner space", "a b", true},
        {"spaces only", "   ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CreateMigrationPendingMembershipInput input{c.legacyUserId, MembershipRole::owner,
                                                          WorkspaceId{"w"}};
        const auto result =
            MigrationPendingMembershipLogic::createMigrationPendingMembership(input);
        if (c.valid) {
            // The id, role and workspace are carried over unchanged.
            EXPECT_EQ(result, (MigrationPendingMembership{c.legacyUserId, MembershipRole::owner,
                                                          WorkspaceId{"w"}}));
        } else {
            EXPECT_EQ(result, std::unexpected(DomainError{"INVALID_LEGACY_USER_ID"}));
        }
    }
}

// Seats are added up without removing duplicates: an owner, two members and the same pending seat
// listed twice give 3 + 2 = 5.
TEST(MigrationPendingMembershipLogicTest, CountsEverySeatAsListed) {
    const MigrationPendingMembership pending{"legacy", MembershipRole::member, WorkspaceId{"w"}};

    EXPECT_EQ(MigrationPendingMembershipLogic::countWorkspaceMembershipSeats(
                  WorkspaceMembershipSeats{testing::ownerAndMembers(2), {pending, pending}}),
              5);
    EXPECT_EQ(MigrationPendingMembershipLogic::countWorkspaceMembershipSeats({}), 0);
}

// The two ids look the same and are canonically equivalent in Unicode, but their code points
// differ, so they must not match.
TEST(MigrationPendingMembershipTest, ComparesIdentifiersExactly) {
    EXPECT_NE((MigrationPendingMembership{"\u00E9", MembershipRole::member, WorkspaceId{"w"}}),
              (MigrationPendingMembership{"e\u0301", MembershipRole::member, WorkspaceId{"w"}}));
}

TEST(MigrationPendingMembershipTest, CodesItsKindAndRefusesAnyOther) {
    // The trailing space shows that coding leaves the id as it is.
    const MigrationPendingMembership pending{"legacy ", MembershipRole::owner, WorkspaceId{"w"}};

    const OrderedJson written = pending;

    // ordered_json compares members in sequence, so this fixes the order of the keys as well as
    // their values.
    EXPECT_EQ(written, OrderedJson::parse(R"({"kind":"MIGRATION_PENDING","legacyUserId":"legacy ",
        "role":"OWNER","workspaceId":"w"})"));
    EXPECT_EQ(written.get<MigrationPendingMembership>(), pending);
    OrderedJson member = written;
    member["kind"] = "MEMBER";
    // Written with try and catch because the message is checked too. The library puts its own
    // prefix before the text, so only the ending is compared.
    try {
        (void)member.get<MigrationPendingMembership>();
        FAIL() << "decoding should throw";
    } catch (const OrderedJson::other_error& error) {
        EXPECT_THAT(error.what(), ::testing::EndsWith("Expected MIGRATION_PENDING Membership"));
    }
    // A missing "kind" fails as a failed key lookup, a different exception type from the one for a
    // wrong value.
    OrderedJson noKind = written;
    noKind.erase("kind");
    EXPECT_THROW(noKind.get<MigrationPendingMembership>(), OrderedJson::out_of_range);
    const WorkspaceMembershipSeats seats{testing::ownerAndMembers(1), {pending}};
    EXPECT_EQ(OrderedJson(seats).get<WorkspaceMembershipSeats>(), seats);
    const CreateMigrationPendingMembershipInput input{"x", MembershipRole::member,
                                                      WorkspaceId{"w"}};
    // The creation input has no "kind", unlike the seat made from it.
    EXPECT_FALSE(OrderedJson(input).contains("kind"));
    EXPECT_EQ(OrderedJson(input).get<CreateMigrationPendingMembershipInput>(), input);
}

// The seat's form less its constant "kind", so that each key left has a field.
struct SeatFields {
    MigrationPendingMembership seat;

    // Compares the wrapped seat, so the result rests on the equality of MigrationPendingMembership
    // itself.
    bool operator==(const SeatFields&) const = default;
};

// Must stay in the same namespace as SeatFields, since the JSON library finds it by
// argument-dependent lookup.
void to_json(OrderedJson& coded, const SeatFields& fields) {
    coded = fields.seat;
    coded.erase("kind");
}

// Puts the constant back before decoding, because the seat refuses a form without it. Only "kind"
// is added, so a missing field is not hidden.
void from_json(const OrderedJson& coded, SeatFields& fields) {
    OrderedJson full = coded;
    full["kind"] = MigrationPendingMembership::kind();
    fields.seat = full.get<MigrationPendingMembership>();
}

TEST(MigrationPendingMembershipTest, EveryFieldCountsInEqualityAndCoding) {
    using Row = testing::FieldVariation<SeatFields>;

    // The fields lie one level down inside seat, so lambdas change them here instead of member
    // pointers.
    testing::expectEveryFieldCounts<OrderedJson>(
        SeatFields{MigrationPendingMembership{"legacy", MembershipRole::owner, WorkspaceId{"w"}}},
        {Row{"legacyUserId", [](auto& f) { f.seat.legacyUserId = "other"; }},
         Row{"role", [](auto& f) { f.seat.role = MembershipRole::member; }},
         Row{"workspaceId", [](auto& f) { f.seat.workspaceId = WorkspaceId{"x"}; }}});
}

TEST(CreateMigrationPendingMembershipInputTest, EveryFieldCountsInEqualityAndCoding) {
    using Input = CreateMigrationPendingMembershipInput;
    using testing::vary;

    testing::expectEveryFieldCounts<OrderedJson>(
        Input{"legacy", MembershipRole::owner, WorkspaceId{"w"}},
        {vary("legacyUserId", &Input::legacyUserId, "other"),
         vary("role", &Input::role, MembershipRole::member),
         vary("workspaceId", &Input::workspaceId, WorkspaceId{"x"})});
}

// The pending list is varied by repeating the same seat, so the two lists differ only in length.
TEST(WorkspaceMembershipSeatsTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    const MigrationPendingMembership seat{"legacy", MembershipRole::owner, WorkspaceId{"w"}};

    testing::expectEveryFieldCounts<OrderedJson>(
        WorkspaceMembershipSeats{testing::ownerAndMembers(1), {seat}},
        {vary("memberships", &WorkspaceMembershipSeats::memberships, testing::ownerAndMembers(2)),
         vary("pendingMemberships", &WorkspaceMembershipSeats::pendingMemberships, {seat, seat})});
}

}  // namespace
}  // namespace quorla::domain
