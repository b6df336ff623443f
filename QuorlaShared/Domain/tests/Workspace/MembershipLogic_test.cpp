/*
 * Checks how a membership is built from its input and how both are coded as JSON. Creation keeps
 * settings and a profile that are given and fills in defaults where they are absent, using the
 * random source just for the default emoji. The tests pass a source with a fixed result, counting
 * its calls where that matters, so the outcome is predictable. The field tests at the end share
 * constants in which settings and profile are present.
 */
#include "Domain/Workspace/MembershipLogic.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Both optional parts are left empty, so creation has to supply them. Tests that need them present
// fill them in on a copy.
CreateMembershipInput bareInput() {
    return CreateMembershipInput{.joinedAt = Instant{100, 5},
                                 .notificationSettings = std::nullopt,
                                 .profile = std::nullopt,
                                 .role = MembershipRole::owner,
                                 .userId = UserId{"u1"},
                                 .workspaceId = WorkspaceId{"w1"}};
}

// With a profile given, the random source must stay untouched, even though one is passed in.
TEST(MembershipLogicTest, KeepsGivenSettingsAndProfileWithoutDrawing) {
    CreateMembershipInput input = bareInput();
    // Muted and with one override, so the settings differ from the defaults in both fields and a
    // silent replacement would show.
    input.notificationSettings = MembershipNotificationSettings{
        true, MembershipNotificationOverrides::fromEntries({{"A", true}})};
    input.profile = MembershipProfile{MembershipAvatar{MembershipAvatar::Emoji{"x"}}, "Ann"};
    int draws = 0;

    const Membership membership = MembershipLogic::createMembership(input, [&] {
        ++draws;
        return 0.0;
    });

    // The expected value is built from the input itself, so a part that was altered or mixed up on
    // the way would show.
    EXPECT_EQ(membership, (Membership{.joinedAt = input.joinedAt,
                                      .notificationSettings = *input.notificationSettings,
                                      .profile = *input.profile,
                                      .role = input.role,
                                      .userId = input.userId,
                                      .workspaceId = input.workspaceId}));
    EXPECT_EQ(draws, 0);
}

TEST(MembershipLogicTest, FillsDefaultsWithOneDrawForTheEmoji) {
    int draws = 0;

    // The draw decides the emoji: 0.999 gives U+1F43C here, while 0.0 gives U+1F436 in the coding
    // test below.
    const Membership membership = MembershipLogic::createMembership(bareInput(), [&] {
        ++draws;
        return 0.999;
    });

    EXPECT_EQ(draws, 1);
    // Default settings need no randomness, which is why a single draw covers both absent parts.
    EXPECT_EQ(membership.notificationSettings, MembershipNotificationSettings{});
    EXPECT_EQ(
        membership.profile,
        (MembershipProfile{MembershipAvatar{MembershipAvatar::Emoji{"\U0001F43C"}}, std::nullopt}));
    // Empty overrides are written as an empty object, not as null or an array.
    EXPECT_EQ(OrderedJson(membership)["notificationSettings"],
              OrderedJson::parse(R"({"muted":false,"overrides":{}})"));
}

TEST(MembershipTest, CodesAllSixKeysAndRefusesUnknownRoles) {
    const Membership membership =
        MembershipLogic::createMembership(bareInput(), [] { return 0.0; });
    const OrderedJson written = membership;

    EXPECT_EQ(nlohmann::json(written),
              nlohmann::json::parse(R"({"joinedAt":{"seconds":100,"nanoseconds":5},
        "notificationSettings":{"muted":false,"overrides":{}},
        "profile":{"avatar":{"kind":"EMOJI","emoji":"\ud83d\udc36"},"displayName":null},
        "role":"OWNER","userId":"u1","workspaceId":"w1"})"));
    EXPECT_EQ(written.get<Membership>(), membership);
    // Roles are matched exactly in upper case: owner and Member fail on case, ADMIN because there
    // is no such role.
    for (const char* role : {"owner", "Member", "ADMIN"}) {
        SCOPED_TRACE(role);
        OrderedJson changed = written;
        changed["role"] = role;
        EXPECT_THROW(changed.get<Membership>(), OrderedJson::exception);
    }
    // A finished membership must have a profile; its absence is tolerated in the creation input
    // but not here.
    OrderedJson missingProfile = written;
    missingProfile.erase("profile");
    EXPECT_THROW(missingProfile.get<Membership>(), OrderedJson::exception);
}

// Absent parts are left out of the JSON, unlike the profile's displayName, which is written as
// null. Reading treats a missing key and a null alike.
TEST(CreateMembershipInputTest, LeavesOutAbsentPartsAndReadsThemMissingOrNull) {
    const OrderedJson written = bareInput();

    EXPECT_FALSE(written.contains("profile"));
    EXPECT_FALSE(written.contains("notificationSettings"));
    EXPECT_EQ(written.get<CreateMembershipInput>(), bareInput());
    OrderedJson withNulls = written;
    withNulls["profile"] = nullptr;
    withNulls["notificationSettings"] = nullptr;
    EXPECT_EQ(withNulls.get<CreateMembershipInput>(), bareInput());
}

// Differs from the default settings in both fields, so swapping in the defaults below counts as a
// real change.
const MembershipNotificationSettings kMutedSettings{
    true, MembershipNotificationOverrides::fromEntries({{"A", true}})};
const MembershipProfile kAnnsProfile{MembershipAvatar{MembershipAvatar::Emoji{"x"}}, "Ann"};
// Shares its avatar with the profile above and differs in the name alone, so a change deep inside
// the profile has to reach the equality and the JSON of the object around it.
const MembershipProfile kBobsProfile{MembershipAvatar{MembershipAvatar::Emoji{"x"}}, "Bob"};

TEST(MembershipNotificationSettingsTest, EveryFieldCountsInEqualityAndCoding) {
    using Settings = MembershipNotificationSettings;
    using testing::vary;

    // The second row keeps the key A and flips its value, so comparing the override keys alone
    // would not be enough.
    testing::expectEveryFieldCounts<OrderedJson>(
        kMutedSettings, {vary("muted", &Settings::muted, false),
                         vary("overrides", &Settings::overrides,
                              MembershipNotificationOverrides::fromEntries({{"A", false}}))});
}

TEST(MembershipTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    const Membership membership{.joinedAt = Instant{100, 5},
                                .notificationSettings = kMutedSettings,
                                .profile = kAnnsProfile,
                                .role = MembershipRole::owner,
                                .userId = UserId{"u1"},
                                .workspaceId = WorkspaceId{"w1"}};

    // The join time moves by a single nanosecond, which would be lost if coding or equality
    // stopped at whole seconds.
    testing::expectEveryFieldCounts<OrderedJson>(
        membership, {vary("joinedAt", &Membership::joinedAt, Instant{100, 6}),
                     vary("notificationSettings", &Membership::notificationSettings,
                          MembershipNotificationSettings{}),
                     vary("profile", &Membership::profile, kBobsProfile),
                     vary("role", &Membership::role, MembershipRole::member),
                     vary("userId", &Membership::userId, UserId{"u2"}),
                     vary("workspaceId", &Membership::workspaceId, WorkspaceId{"w2"})});
}

TEST(CreateMembershipInputTest, EveryFieldCountsInEqualityAndCoding) {
    using Input = CreateMembershipInput;
    using testing::vary;
    // Both optional parts are filled in first, because absent ones are left out of the JSON and
    // their keys would then be missing from the starting value.
    Input input = bareInput();
    input.notificationSettings = kMutedSettings;
    input.profile = kAnnsProfile;

    testing::expectEveryFieldCounts<OrderedJson>(
        input, {vary("joinedAt", &Input::joinedAt, Instant{100, 6}),
                vary("notificationSettings", &Input::notificationSettings,
                     MembershipNotificationSettings{}),
                vary("profile", &Input::profile, kBobsProfile),
                vary("role", &Input::role, MembershipRole::member),
                vary("userId", &Input::userId, UserId{"u2"}),
                vary("workspaceId", &Input::workspaceId, WorkspaceId{"w2"})});
}

}  // namespace
}  // namespace quorla::domain
