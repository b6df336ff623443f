/*
 * Builds a checked membership state from two lists, and moves one pending person into the
 * memberships. The move assembles new lists and hands them to the same check that guards creation,
 * so both paths enforce the same rules. Broken input rules come back as error codes, while a state
 * that cannot yield a valid membership throws. The state passed in is never changed.
 */
#include "Domain/Workspace/LegacyMigrationLogic.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "Domain/Core/DomainIdentifier.h"
#include "Domain/Workspace/MembershipLogic.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"

namespace quorla::domain::LegacyMigrationLogic {
namespace {

// Pending keys compare exactly, like identifiers.
using PendingMemberKey = DomainIdentifier<struct PendingMemberKeyTag>;
using InvariantCase = LegacyMigrationInvariantError::Case;

// The unexpected value converts to any std::expected whose error is a DomainError, so both
// functions can return it directly.
std::unexpected<DomainError> refuse(const char* code) {
    return std::unexpected(DomainError{code});
}

}  // namespace

std::expected<LegacyMigrationMembershipState, DomainError> createLegacyMigrationMembershipState(
    const CreateLegacyMigrationMembershipStateInput& input) {
    const auto total =
        static_cast<std::int64_t>(input.memberships.size() + input.pendingMemberships.size());
    // The limit is inclusive: 5 memberships and 3 pending entries fill the 8 seats and pass, 5 and
    // 4 are refused.
    if (total > LEGACY_MIGRATION_MEMBERSHIP_LIMIT) {
        return refuse(kLegacyMigrationMembershipLimitExceeded);
    }
    // An empty list has no owner either, so a returned state has at least one membership.
    if (std::ranges::none_of(input.memberships,
                             [](const Membership& m) { return m.role == MembershipRole::owner; })) {
        return refuse(kLegacyMigrationRequiresOwner);
    }
    std::unordered_set<UserId> users;
    for (const Membership& membership : input.memberships) {
        // insert() reports false in `second` when the id is already in the set, which finds a
        // repeat in one pass.
        if (!users.insert(membership.userId).second) {
            return refuse(kLegacyMigrationUserDuplicated);
        }
    }
    std::unordered_set<PendingMemberKey> keys;
    for (const LegacyPendingMembership& pending : input.pendingMemberships) {
        if (!keys.insert(PendingMemberKey{pending.legacyMemberKey}).second) {
            return refuse(kLegacyPendingMemberKeyDuplicated);
        }
    }
    return LegacyMigrationMembershipState{input.memberships, total, input.pendingMemberships};
}

std::expected<LegacyMigrationMembershipState, DomainError> migrateLegacyPendingMembership(
    const LegacyMigrationMembershipState& state, const MigrateLegacyPendingMembershipInput& input,
    const RandomSource& random) {
    if (std::ranges::find(state.memberships, input.userId, &Membership::userId) !=
        state.memberships.end()) {
        return refuse(kLegacyMigrationUserDuplicated);
    }
    // The iterator points into the caller's state, which is const here, so it stays valid while
    // the new lists are built.
    const auto entry = std::ranges::find(state.pendingMemberships, input.legacyMemberKey,
                                         &LegacyPendingMembership::legacyMemberKey);
    if (entry == state.pendingMemberships.end()) {
        return refuse(kLegacyPendingMemberNotFound);
    }
    const std::string emoji = MembershipProfileLogic::randomEmoji(random);
    auto profile = MembershipProfileLogic::createMembershipProfile(MembershipProfileInput{
        MembershipAvatarInput{MembershipAvatarInput::Emoji{emoji}}, entry->displayName});
    if (!profile) {
        throw LegacyMigrationInvariantError(InvariantCase::invalidPendingProfile);
    }
    // Must come before front() is called below, which is undefined on an empty vector.
    if (state.memberships.empty()) {
        throw LegacyMigrationInvariantError(InvariantCase::missingCurrentMembership);
    }
    CreateLegacyMigrationMembershipStateInput next{state.memberships, {}};
    next.memberships.push_back(MembershipLogic::createMembership(
        CreateMembershipInput{.joinedAt = entry->joinedAt,
                              .notificationSettings = std::nullopt,
                              .profile = std::move(*profile),
                              .role = entry->originalRole,
                              .userId = input.userId,
                              .workspaceId = state.memberships.front().workspaceId},
        random));
    // Keys are unique in a checked state, so this drops just the entry that moved and keeps the
    // order of the rest. The seat total then stays the same: 3 memberships and 2 pending become 4
    // and 1, still 5.
    std::ranges::copy_if(state.pendingMemberships, std::back_inserter(next.pendingMemberships),
                         [&](const LegacyPendingMembership& pending) {
                             return pending.legacyMemberKey != input.legacyMemberKey;
                         });
    // The owner check now covers the new member as well, whose role came from the pending entry.
    return createLegacyMigrationMembershipState(next);
}

}  // namespace quorla::domain::LegacyMigrationLogic
