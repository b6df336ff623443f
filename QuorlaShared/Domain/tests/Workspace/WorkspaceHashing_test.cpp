/*
 * Checks that std::hash agrees with operator== across the workspace value types: equal values must
 * hash alike, and a chosen sample of differing values must compare unequal and hash apart. The
 * alike and different helpers pass two values of one type to pair, which compares them at once and
 * keeps only booleans, so rows about unrelated types fit into one array. Sample values are built
 * first, the array derives its variants from copies of them, and a final loop checks the recorded
 * results. Nothing is shared between rows except those constant samples.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Workspace/LegacyMigrationInvariantError.h"
#include "Domain/Workspace/LegacyMigrationMembership.h"
#include "Domain/Workspace/MembershipLogic.h"
#include "Domain/Workspace/MigrationPendingMembership.h"
#include "Domain/Workspace/WorkspaceSharingInvariantError.h"
#include "Domain/Workspace/WorkspaceSharingValues.h"
#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::domain {
namespace {

using testing::membershipOf;
using testing::ownerAndMembers;
using Overrides = MembershipNotificationOverrides;
using Value = StoredDisplayValue;

// Two values of one type: whether they compare equal and whether they hash alike.
struct Pair {
    // Shown as the trace of a failing row; the compared values are gone by then, so this text has
    // to say what differed.
    std::string name;
    // Outcome of operator== on the two values.
    bool equal;
    // Outcome of comparing the two std::hash results.
    bool sameHash;
    // Serves as the expectation for both outcomes above: true asks for equal values and equal
    // hashes, false for unequal values and unequal hashes.
    bool expectEqual;
};

// Both arguments deduce the same T, so a row cannot mix two types by accident. T needs operator==
// and a std::hash specialisation, otherwise the row does not compile. The parameter a is only read
// through references, so temporaries built in the row are fine: they live until the call has
// returned.
template <class T>
Pair pair(std::string name, const T& a, const T& b, bool expectEqual) {
    // Evaluates both comparisons here, while the values still exist, and hands back plain
    // booleans.
    return {std::move(name), a == b, std::hash<T>{}(a) == std::hash<T>{}(b), expectEqual};
}

// For values written or built differently that must still count as one. Equal values with
// different hashes would break lookups in std::unordered_map and std::unordered_set.
template <class T>
Pair alike(std::string name, const T& a, const T& b) {
    return pair(std::move(name), a, b, true);
}

// Stricter than the standard demands, since unequal values may legally share a hash. A row here
// shows that the differing part reaches the hash; after a change to a hash function, a chance
// collision could fail a row although equality still works.
template <class T>
Pair different(std::string name, const T& a, const T& b) {
    return pair(std::move(name), a, b, false);
}

// `value` with `change` applied.
template <class T, class Change>
T with(T value, Change change) {
    // Works on the by-value parameter, so the sample passed in stays unchanged for later rows.
    change(value);
    return value;
}

// Builds the samples, then the rows, then checks them. A sample needs enough content for its
// variants to differ: a swap needs two unlike elements, and a reset needs an optional that holds
// something.
TEST(WorkspaceHashingTest, EqualValuesHashAlikeAndASampleOfDifferencesDoNot) {
    // Holds a personal workspace, so clearing it is a real change, and two different ids, so
    // swapping them changes the order but not the content.
    const User user{UserId{"u"}, WorkspaceId{"w"}, {WorkspaceId{"w"}, WorkspaceId{"x"}}};
    // One owner plus one plain member gives two unlike memberships, the minimum for the swap row.
    // The same value also serves as the workspace in the acceptance, removal and profile update
    // rows.
    const Workspace shared = testing::workspaceOf(WorkspaceKind::shared, ownerAndMembers(1));
    const Membership member = membershipOf("m", MembershipRole::member);
    // Two map entries of different value types let a row list them in reverse order, b before a,
    // and expect the same value and hash.
    const MembershipProfile unknownAvatar{
        MembershipAvatar{MembershipAvatar::Unknown{
            "GRADIENT", StoredDisplayMap{{"a", Value{std::int64_t{1}}}, {"b", Value{true}}}}},
        "Ann"};
    // Zero is chosen because 0.0 == -0.0 holds for floating point although the sign bit differs. A
    // hash taken over the raw bytes would separate the two and fail the row with size -0.
    const ImageAvatarInput image{.byteSize = 0.0,
                                 .height = 2,
                                 .mimeType = "image/png",
                                 .objectKey = "k",
                                 .version = 1,
                                 .width = 2};
    const PendingInvitation pending{.createdAt = Instant{1, 0},
                                    .expiresAt = Instant{2, 0},
                                    .issuerUserId = UserId{"owner"},
                                    .tokenDigest = InvitationTokenDigest{"d"},
                                    .workspaceId = WorkspaceId{"w"}};
    // Built from pending, so the Invitation row that sets the two side by side compares the
    // pending and accepted forms of the same invitation.
    const AcceptedInvitation accepted = makeAcceptedInvitation(Instant{1, 5}, UserId{"m"}, pending);
    // The identifier is the single scalar U+00E9, bytes C3 A9. Its variant spells the letter as e
    // plus U+0301, bytes 65 CC 81. The two look alike on screen but must stay different, so
    // neither equality nor hashing may normalise text.
    const MigrationPendingMembership seat{"\u00E9", MembershipRole::member, WorkspaceId{"w"}};
    // Carries a display name so that a row can remove it and compare a present name with an absent
    // one.
    const LegacyPendingMembership legacy{.displayName = "Ann",
                                         .joinedAt = Instant{1, 0},
                                         .legacyMemberKey = "k",
                                         .originalRole = MembershipRole::member};
    // One membership and one pending entry go with a count of 2. The variant raises only the count
    // to 3, so the lists cannot account for the difference.
    const LegacyMigrationMembershipState state{ownerAndMembers(0), 2, {legacy}};
    using SharingCase = WorkspaceSharingInvariantError::Case;
    using MigrationCase = LegacyMigrationInvariantError::Case;

    // The helpers run while this array is being initialised, so an exception from a JSON
    // conversion ends the test before any row is reported. Several rows guard against hashes that
    // mix too little: an absent name against an empty one, an emoji against an unknown avatar with
    // the same text, and one pending seat against the same seat twice. Others guard against mixing
    // too much: insertion order of overrides or avatar content must not show, nor a raw kind given
    // for a shared workspace, since makeWorkspace drops it.
    const Pair pairs[] = {
        alike("user read back without its null key", User{UserId{"u"}, std::nullopt, {}},
              nlohmann::json::parse(R"({"id":"u","workspaceIds":[]})").get<User>()),
        different("user without personal workspace", user,
                  with(user, [](User& u) { u.personalWorkspaceId.reset(); })),
        different("user with workspaces swapped", user,
                  with(user, [](User& u) { std::swap(u.workspaceIds[0], u.workspaceIds[1]); })),
        alike("workspace whose dropped raw kind was given",
              makeWorkspace(shared.id, WorkspaceKind::shared, shared.memberships, shared.name, true,
                            "IGNORED"),
              shared),
        different(
            "workspace with members swapped", shared,
            with(shared, [](Workspace& w) { std::swap(w.memberships[0], w.memberships[1]); })),
        different("workspace without compression", shared,
                  with(shared, [](Workspace& w) { w.compressAttachmentImages = false; })),
        alike("overrides added in another order",
              Overrides::fromEntries({{"TASK_CREATED", true}, {"ASSIGNEE_ADDED", false}}),
              Overrides::fromEntries({{"ASSIGNEE_ADDED", false}, {"TASK_CREATED", true}})),
        different("overrides with another switch", Overrides::fromEntries({{"A", true}}),
                  Overrides::fromEntries({{"A", false}})),
        different("overrides with a key composed otherwise",
                  Overrides::fromEntries({{"\u00E9", true}}),
                  Overrides::fromEntries({{"e\u0301", true}})),
        different("muted settings", MembershipNotificationSettings{},
                  MembershipNotificationSettings{.muted = true, .overrides = {}}),
        alike("membership completed from an input", member,
              MembershipLogic::createMembership(
                  CreateMembershipInput{.joinedAt = member.joinedAt,
                                        .notificationSettings = std::nullopt,
                                        .profile = member.profile,
                                        .role = member.role,
                                        .userId = member.userId,
                                        .workspaceId = member.workspaceId})),
        different("membership as owner", member,
                  with(member, [](Membership& m) { m.role = MembershipRole::owner; })),
        different("membership joined a nanosecond later", member,
                  with(member, [](Membership& m) { m.joinedAt.nanoseconds += 1; })),
        different("input without profile",
                  CreateMembershipInput{.joinedAt = member.joinedAt,
                                        .notificationSettings = std::nullopt,
                                        .profile = member.profile,
                                        .role = member.role,
                                        .userId = member.userId,
                                        .workspaceId = member.workspaceId},
                  CreateMembershipInput{.joinedAt = member.joinedAt,
                                        .notificationSettings = std::nullopt,
                                        .profile = std::nullopt,
                                        .role = member.role,
                                        .userId = member.userId,
                                        .workspaceId = member.workspaceId}),
        alike("unknown avatar content added in another order", unknownAvatar,
              MembershipProfile{MembershipAvatar{MembershipAvatar::Unknown{
                                    "GRADIENT", StoredDisplayMap{{"b", Value{true}},
                                                                 {"a", Value{std::int64_t{1}}}}}},
                                "Ann"}),
        different("profile with an empty name instead of none",
                  with(member.profile, [](MembershipProfile& p) { p.displayName.reset(); }),
                  with(member.profile, [](MembershipProfile& p) { p.displayName = ""; })),
        different("emoji and unknown avatar of that text",
                  MembershipAvatar{MembershipAvatar::Emoji{"GRADIENT"}},
                  MembershipAvatar{MembershipAvatar::Unknown{"GRADIENT", std::nullopt}}),
        different("image of another version",
                  ImageAvatar{.byteSize = 1,
                              .height = 2,
                              .mimeType = ImageAvatarMimeType::png,
                              .objectKey = "k",
                              .version = 1,
                              .width = 2},
                  ImageAvatar{.byteSize = 1,
                              .height = 2,
                              .mimeType = ImageAvatarMimeType::png,
                              .objectKey = "k",
                              .version = 2,
                              .width = 2}),
        alike("image input of size -0", image,
              with(image, [](ImageAvatarInput& i) { i.byteSize = -0.0; })),
        different("avatar inputs of two emoji",
                  MembershipAvatarInput{MembershipAvatarInput::Emoji{"a"}},
                  MembershipAvatarInput{MembershipAvatarInput::Emoji{"b"}}),
        different(
            "profile inputs of two names",
            MembershipProfileInput{MembershipAvatarInput{MembershipAvatarInput::Emoji{"a"}}, "Ann"},
            MembershipProfileInput{MembershipAvatarInput{MembershipAvatarInput::Emoji{"a"}},
                                   "Bob"}),
        different("pending invitation of another digest", pending,
                  with(pending, [](PendingInvitation& p) { p.tokenDigest.value = "e"; })),
        different("accepted invitation by another user", accepted,
                  with(accepted, [](AcceptedInvitation& a) { a.acceptedByUserId.value = "n"; })),
        alike("invitation read back", Invitation{accepted},
              nlohmann::ordered_json(Invitation{accepted}).get<Invitation>()),
        different("pending and accepted invitation", Invitation{pending}, Invitation{accepted}),
        different("creation input without owner profile",
                  CreateSharedWorkspaceInput{.createdAt = Instant{1, 0},
                                             .name = "Team",
                                             .ownerProfile = member.profile,
                                             .user = user,
                                             .workspaceId = WorkspaceId{"n"}},
                  CreateSharedWorkspaceInput{.createdAt = Instant{1, 0},
                                             .name = "Team",
                                             .ownerProfile = std::nullopt,
                                             .user = user,
                                             .workspaceId = WorkspaceId{"n"}}),
        different("acceptance of another workspace state",
                  AcceptedWorkspaceInvitation{accepted, user, shared},
                  AcceptedWorkspaceInvitation{accepted, user,
                                              with(shared, [](Workspace& w) { w.name = "B"; })}),
        different("removal with actor and member swapped",
                  RemoveWorkspaceMemberInput{UserId{"owner"}, UserId{"m0"}, shared},
                  RemoveWorkspaceMemberInput{UserId{"m0"}, UserId{"owner"}, shared}),
        different("profile update of another member",
                  UpdateWorkspaceMembershipProfileInput{member.profile, UserId{"owner"}, shared},
                  UpdateWorkspaceMembershipProfileInput{member.profile, UserId{"m0"}, shared}),
        different("seat whose identifier is composed otherwise", seat,
                  with(seat, [](MigrationPendingMembership& s) { s.legacyUserId = "e\u0301"; })),
        different(
            "seat for an owner", seat,
            with(seat, [](MigrationPendingMembership& s) { s.role = MembershipRole::owner; })),
        different(
            "seat input for another workspace",
            CreateMigrationPendingMembershipInput{"a", MembershipRole::member, WorkspaceId{"w"}},
            CreateMigrationPendingMembershipInput{"a", MembershipRole::member, WorkspaceId{"x"}}),
        different("seats with one more pending",
                  WorkspaceMembershipSeats{ownerAndMembers(0), {seat}},
                  WorkspaceMembershipSeats{ownerAndMembers(0), {seat, seat}}),
        different("legacy entry without name", legacy,
                  with(legacy, [](LegacyPendingMembership& l) { l.displayName.reset(); })),
        different(
            "state with another count", state,
            with(state, [](LegacyMigrationMembershipState& s) { s.occupiedMemberCount = 3; })),
        different("state input without pending entries",
                  CreateLegacyMigrationMembershipStateInput{ownerAndMembers(0), {legacy}},
                  CreateLegacyMigrationMembershipStateInput{ownerAndMembers(0), {}}),
        different("migration input of a key in capitals",
                  MigrateLegacyPendingMembershipInput{"k", UserId{"u"}},
                  MigrateLegacyPendingMembershipInput{"K", UserId{"u"}}),
        different("sharing invariant errors of two cases",
                  WorkspaceSharingInvariantError(SharingCase::invalidProfileUpdate),
                  WorkspaceSharingInvariantError(SharingCase::invalidMemberRemoval)),
        different("migration invariant errors of two cases",
                  LegacyMigrationInvariantError(MigrationCase::invalidPendingProfile),
                  LegacyMigrationInvariantError(MigrationCase::missingCurrentMembership)),
    };
    for (const Pair& p : pairs) {
        // Names the row in failure output, as the assertions below see only booleans.
        SCOPED_TRACE(p.name);
        // Checked apart from the hash, so a failure tells whether equality or hashing is off.
        EXPECT_EQ(p.equal, p.expectEqual);
        // Compares with the expectation rather than with p.equal; otherwise a row whose equality
        // and hash were wrong together would pass here.
        EXPECT_EQ(p.sameHash, p.expectEqual);
    }
}

}  // namespace
}  // namespace quorla::domain
