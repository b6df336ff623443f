/*
 * Builds and edits the user's choice of groups and members as values: each function reads a loaded
 * state or a preview and returns a new state, leaving its input alone. Member choices come first,
 * because whether a copied group counts as large depends on how many of its members are chosen,
 * and the group selection in turn depends on that. Both toggles return no value when the request
 * does not apply, and both rebuild the selected identifiers in group order, whatever order the
 * user clicked in.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationSelectionLogic.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorla::app_logic::LegacyMigrationSelectionLogic {

namespace {

using Group = LegacyMigrationPreviewGroup;

bool isReady(const Group& group) {
    return group.eligibility == LegacyMigrationEligibility::ready;
}

bool isCopy(const Group& group) {
    return group.mode == LegacyMigrationMode::copy;
}

// Returns a pointer into `loaded.groups`, valid only while that state lives unchanged, or null for
// an unknown identifier.
const Group* findGroup(const LegacyMigrationLoadedState& loaded, std::string_view legacyGroupId) {
    const auto found = std::ranges::find(loaded.groups, legacyGroupId, &Group::legacyGroupId);
    return found == loaded.groups.end() ? nullptr : &*found;
}

// Counts the chosen members, not all members: a copied group of five with two chosen is small, and
// choosing a third makes it large. A claimed group is never large.
bool isLargeCopy(const LegacyMigrationLoadedState& loaded, const Group& group) {
    return isCopy(group) && loaded.selectedMemberKeys(group).size() >= kLargeGroupMemberCount;
}

// The identifiers of the groups in `selected`, in group order.
std::vector<std::string> inGroupOrder(const std::vector<Group>& groups,
                                      const std::set<std::string>& selected) {
    std::vector<std::string> ordered;
    for (const auto& group : groups) {
        if (selected.contains(group.legacyGroupId)) {
            ordered.push_back(group.legacyGroupId);
        }
    }
    return ordered;
}

// The group's members kept from an earlier choice: the signed-in user's always, the others all
// when the group had no chosen keys, else those among them.
LegacyMigrationSelectedGroup memberSelection(
    const Group& group, const std::optional<LegacyMigrationLoadedState>& previous) {
    // Stays null when there is no earlier state, no entry for this group, or an entry without
    // keys, such as one made while the group was not copied; null then means that all members are
    // chosen.
    const std::vector<std::string>* previousKeys = nullptr;
    if (previous) {
        const auto entry = std::ranges::find(previous->memberSelections, group.legacyGroupId,
                                             &LegacyMigrationSelectedGroup::legacyGroupId);
        if (entry != previous->memberSelections.end() && entry->selectedLegacyMemberKeys) {
            previousKeys = &*entry->selectedLegacyMemberKeys;
        }
    }
    if (!isCopy(group)) {
        return {.legacyGroupId = group.legacyGroupId, .selectedLegacyMemberKeys = std::nullopt};
    }
    // Walking the new preview's members keeps their order and drops keys that have left the group.
    // With earlier keys a and c, and members me (signed in), b and c now, the result is me and c;
    // b is new and stays unchosen.
    std::vector<std::string> keys;
    for (const auto& member : group.members) {
        if (member.isCurrentUser || previousKeys == nullptr ||
            std::ranges::find(*previousKeys, member.legacyMemberKey) != previousKeys->end()) {
            keys.push_back(member.legacyMemberKey);
        }
    }
    return {.legacyGroupId = group.legacyGroupId, .selectedLegacyMemberKeys = std::move(keys)};
}

// The default choice: every ready claimed or small copied group, then the first ready large one.
std::vector<std::string> defaultSelectedGroups(const LegacyMigrationLoadedState& loaded) {
    std::vector<std::string> selected;
    const Group* firstLarge = nullptr;
    for (const auto& group : loaded.groups) {
        if (!isReady(group)) {
            continue;
        }
        // Reads the member choices already stored in `loaded`, so these must be filled in before
        // this runs.
        if (!isLargeCopy(loaded, group)) {
            selected.push_back(group.legacyGroupId);
        } else if (firstLarge == nullptr) {
            firstLarge = &group;
        }
    }
    if (firstLarge != nullptr) {
        selected.push_back(firstLarge->legacyGroupId);
    }
    return selected;
}

}  // namespace

LegacyMigrationLoadedState loadedState(const LegacyMigrationPreviewResponse& response,
                                       const std::optional<LegacyMigrationLoadedState>& previous) {
    std::vector<LegacyMigrationSelectedGroup> selections;
    selections.reserve(response.groups.size());
    for (const auto& group : response.groups) {
        selections.push_back(memberSelection(group, previous));
    }
    // The state starts with no selected groups, since both ways of selecting them below need its
    // groups and member choices in place.
    auto loaded = LegacyMigrationLoadedState::make(response.groups, response.migrationId, {},
                                                   std::move(selections));
    if (!previous) {
        loaded.selectedLegacyGroupIds = defaultSelectedGroups(loaded);
        return loaded;
    }
    // An identifier selected earlier is dropped here when its group is gone from the new preview
    // or no longer ready.
    for (const auto& group : loaded.groups) {
        if (isReady(group) && previous->isSelected(group)) {
            loaded.selectedLegacyGroupIds.push_back(group.legacyGroupId);
        }
    }
    return loaded;
}

std::optional<LegacyMigrationLoadedState> toggleGroup(const LegacyMigrationLoadedState& loaded,
                                                      std::string_view legacyGroupId) {
    const Group* group = findGroup(loaded, legacyGroupId);
    if (group == nullptr || !isReady(*group)) {
        return std::nullopt;
    }
    std::set<std::string> selected(loaded.selectedLegacyGroupIds.begin(),
                                   loaded.selectedLegacyGroupIds.end());
    // An erase count of 0 means that the group was not selected, so the toggle selects it;
    // otherwise the erase itself was the deselection.
    if (selected.erase(group->legacyGroupId) == 0) {
        // The other large groups must go before this one is inserted, as the loop would erase it
        // too. With large A and B and small C, toggling A while B and C are selected gives A and
        // C.
        if (isLargeCopy(loaded, *group)) {
            for (const auto& other : loaded.groups) {
                if (isLargeCopy(loaded, other)) {
                    selected.erase(other.legacyGroupId);
                }
            }
        }
        selected.insert(group->legacyGroupId);
    }
    auto toggled = loaded;
    toggled.selectedLegacyGroupIds = inGroupOrder(loaded.groups, selected);
    return toggled;
}

std::optional<LegacyMigrationLoadedState> toggleMember(const LegacyMigrationLoadedState& loaded,
                                                       std::string_view legacyMemberKey,
                                                       std::string_view legacyGroupId) {
    const Group* group = findGroup(loaded, legacyGroupId);
    if (group == nullptr || !isCopy(*group) || !isReady(*group) || !loaded.isSelected(*group)) {
        return std::nullopt;
    }
    const auto member = std::ranges::find(group->members, legacyMemberKey,
                                          &LegacyMigrationPreviewMember::legacyMemberKey);
    if (member == group->members.end() || member->isCurrentUser) {
        return std::nullopt;
    }
    // Editing starts from the current choice as a set, so one erase tells whether the member was
    // chosen.
    const auto current = loaded.selectedMemberKeys(*group);
    std::set<std::string> keys(current.begin(), current.end());
    if (keys.erase(member->legacyMemberKey) == 0) {
        keys.insert(member->legacyMemberKey);
    }

    auto toggled = loaded;
    for (auto& selection : toggled.memberSelections) {
        if (selection.legacyGroupId != group->legacyGroupId) {
            continue;
        }
        // The set is sorted by key, so the list is rebuilt by walking the members to keep their
        // order.
        std::vector<std::string> chosen;
        for (const auto& each : group->members) {
            if (keys.contains(each.legacyMemberKey)) {
                chosen.push_back(each.legacyMemberKey);
            }
        }
        selection.selectedLegacyMemberKeys = std::move(chosen);
    }
    // Uses the edited keys because `loaded` still holds the old choice: going from two chosen to
    // three gives 3 >= 3 here, while isLargeCopy on `loaded` would still say small. The other
    // groups' choices have not changed, so `loaded` is right for them below.
    const bool becameLarge = keys.size() >= kLargeGroupMemberCount;
    toggled.selectedLegacyGroupIds.clear();
    for (const auto& each : loaded.groups) {
        if (!loaded.isSelected(each)) {
            continue;
        }
        const bool deselected =
            becameLarge && each.legacyGroupId != group->legacyGroupId && isLargeCopy(loaded, each);
        if (!deselected) {
            toggled.selectedLegacyGroupIds.push_back(each.legacyGroupId);
        }
    }
    return toggled;
}

}  // namespace quorla::app_logic::LegacyMigrationSelectionLogic
