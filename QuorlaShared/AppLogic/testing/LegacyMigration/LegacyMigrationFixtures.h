// Preview groups and members for legacy-migration tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"

namespace quorla::app_logic::testing {

// A member keyed `key`, named after it, who joined at second 1.
inline LegacyMigrationPreviewMember legacyMember(std::string key, bool isCurrentUser = false) {
    return {.legacyMemberKey = key,
            .name = "name " + key,
            .joinedAtUnixSeconds = 1,
            .isCurrentUser = isCurrentUser};
}

// A ready group to copy with the members "<id>1" to "<id><memberCount>"; the first is the
// signed-in user when `currentUserFirst`.
inline LegacyMigrationPreviewGroup copyGroup(const std::string& id, int memberCount,
                                             std::int64_t memberLimit = 30,
                                             bool currentUserFirst = false) {
    std::vector<LegacyMigrationPreviewMember> members;
    for (int i = 1; i <= memberCount; ++i) {
        members.push_back(legacyMember(id + std::to_string(i), currentUserFirst && i == 1));
    }
    return {.eligibility = LegacyMigrationEligibility::ready,
            .legacyGroupId = id,
            .memberCount = memberCount,
            .memberLimit = memberLimit,
            .members = std::move(members),
            .mode = LegacyMigrationMode::copy,
            .name = "group " + id};
}

// A ready group already moved, taken over without a member choice.
inline LegacyMigrationPreviewGroup claimGroup(const std::string& id) {
    return {.eligibility = LegacyMigrationEligibility::ready,
            .legacyGroupId = id,
            .memberCount = 4,
            .memberLimit = 30,
            .members = {},
            .mode = LegacyMigrationMode::claim,
            .name = std::nullopt};
}

inline LegacyMigrationPreviewGroup excluded(LegacyMigrationPreviewGroup group) {
    group.eligibility = LegacyMigrationEligibility::excluded;
    return group;
}

}  // namespace quorla::app_logic::testing
