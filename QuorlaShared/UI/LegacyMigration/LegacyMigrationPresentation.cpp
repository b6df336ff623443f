/*
 * Turns the migration controller's state into what the screen shows: a notice, the primary button,
 * one row per group and, once complete, the groups with pending members. make reads the state's
 * case for the button and flags, takes the sentence from notice, and adds group data when the
 * state has a loaded part. The helpers above it handle one group at a time and share one test for
 * whether a group moves by selection, so rows and pending lists agree. Nothing here keeps state
 * between calls.
 */
#include "UI/LegacyMigration/LegacyMigrationPresentation.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>

#include "Domain/Text/UnicodeText.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui {
namespace {

namespace Texts = l10n::LegacyMigration;
using app_logic::LegacyMigrationClientError;
using app_logic::LegacyMigrationEligibility;
using app_logic::LegacyMigrationExecuteRejection;
using app_logic::LegacyMigrationLoadedState;
using app_logic::LegacyMigrationMode;
using app_logic::LegacyMigrationPreviewGroup;
using app_logic::LegacyMigrationPreviewMember;
using State = app_logic::LegacyMigrationControllerState;

// The switch has no default, so compilers can warn about an error without a case. unexpected
// leaves the switch and shares its text with any value outside the enumerators.
std::string legacyMigrationFailureText(LegacyMigrationClientError error, l10n::AppLocale locale) {
    switch (error) {
        case LegacyMigrationClientError::authentication:
            return Texts::authenticationFailed(locale);
        case LegacyMigrationClientError::configuration:
            return Texts::configurationFailed(locale);
        case LegacyMigrationClientError::network:
            return Texts::networkFailed(locale);
        case LegacyMigrationClientError::unavailable:
            return Texts::unavailable(locale);
        case LegacyMigrationClientError::unexpected:
            break;
    }
    return Texts::unexpected(locale);
}

// selectionInvalid breaks out of the switch, and its sentence is also the fallback for a value
// that matches no case.
std::string legacyMigrationRejectionText(LegacyMigrationExecuteRejection rejection,
                                         l10n::AppLocale locale) {
    switch (rejection) {
        case LegacyMigrationExecuteRejection::grantExpired:
            return Texts::grantExpired(locale);
        case LegacyMigrationExecuteRejection::grantInvalid:
            return Texts::grantInvalid(locale);
        case LegacyMigrationExecuteRejection::grantReplayed:
            return Texts::grantReplay(locale);
        case LegacyMigrationExecuteRejection::groupBusy:
            return Texts::groupBusy(locale);
        case LegacyMigrationExecuteRejection::selectionInvalid:
            break;
    }
    return Texts::selectionInvalid(locale);
}

// A present name is used as it is, even an empty one. Without a name the fallback counts from one,
// so index 0 gives group number 1.
std::string legacyMigrationGroupName(const LegacyMigrationPreviewGroup& group, std::size_t index,
                                     l10n::AppLocale locale) {
    if (group.name) {
        return *group.name;
    }
    return Texts::groupFallbackName(locale, static_cast<std::int64_t>(index) + 1);
}

// Selected, copied and eligible: the group moves with the members chosen in it.
bool legacyMigrationMovesBySelection(const LegacyMigrationPreviewGroup& group,
                                     const LegacyMigrationLoadedState& loaded) {
    return loaded.isSelected(group) && group.mode == LegacyMigrationMode::copy &&
           group.eligibility == LegacyMigrationEligibility::ready;
}

// make passes editable as true in the Ready case alone. Otherwise the row still shows its texts
// and selection, but is disabled and offers no choice of members.
LegacyMigrationGroupPresentation legacyMigrationGroupRow(std::size_t index,
                                                         const LegacyMigrationPreviewGroup& group,
                                                         const LegacyMigrationLoadedState& loaded,
                                                         l10n::AppLocale locale, bool editable) {
    const bool excluded = group.eligibility == LegacyMigrationEligibility::excluded;
    const bool bySelection = legacyMigrationMovesBySelection(group, loaded);
    const auto chosen = static_cast<std::int64_t>(loaded.selectedMemberKeys(group).size());

    LegacyMigrationGroupPresentation row{
        .id = static_cast<std::int64_t>(index),
        .legacyGroupId = group.legacyGroupId,
        .label = legacyMigrationGroupName(group, index, locale),
        .description = {},
        .descriptionKind = LegacyMigrationGroupDescriptionKind::groupSummary,
        .warning = std::nullopt,
        .canSelectMembers = bySelection && editable,
        .selected = loaded.isSelected(group),
        .disabled = !editable || excluded,
    };
    // A claim group returns here with no member count or warning; its canSelectMembers is already
    // false because that needs copy mode. An excluded claim group goes on instead, to get the
    // plain summary and the excluded warning.
    if (group.mode == LegacyMigrationMode::claim && !excluded) {
        row.description = Texts::claimReadyDescription(locale);
        row.descriptionKind = LegacyMigrationGroupDescriptionKind::claimReady;
        return row;
    }
    if (bySelection) {
        row.description =
            Texts::selectedGroupSummary(locale, chosen, group.memberCount, std::nullopt);
        row.descriptionKind = LegacyMigrationGroupDescriptionKind::selectedGroupSummary;
    } else {
        row.description = Texts::groupSummary(locale, group.memberCount, std::nullopt);
        row.descriptionKind = LegacyMigrationGroupDescriptionKind::groupSummary;
    }
    if (excluded) {
        row.warning = Texts::excluded(locale);
    } else if (bySelection && chosen > group.memberLimit) {
        // With 8 chosen keys and a limit of 5 the text gets an excess of 3; at exactly 5 no
        // warning is set.
        row.warning = Texts::memberLimitExceeded(locale, chosen - group.memberLimit, std::nullopt);
    }
    return row;
}

// The chosen members other than the signed-in user, by the time they joined, then by key in
// UTF-16 code-unit order (the order the other platforms list them in); none when nobody is left.
std::optional<LegacyMigrationPendingGroupPresentation> legacyMigrationPendingGroup(
    std::size_t index, const LegacyMigrationPreviewGroup& group,
    const LegacyMigrationLoadedState& loaded, l10n::AppLocale locale) {
    // An unselected, claim or ineligible group has no pending list, whatever member keys are
    // chosen in it.
    if (!legacyMigrationMovesBySelection(group, loaded)) {
        return std::nullopt;
    }
    const std::vector<std::string> keys = loaded.selectedMemberKeys(group);
    // Holds views into keys, which must stay unchanged while the set is in use. Members are picked
    // by walking the group, so a key that matches no member drops out.
    const std::unordered_set<std::string_view> chosen(keys.begin(), keys.end());
    std::vector<LegacyMigrationPreviewMember> members;
    for (const LegacyMigrationPreviewMember& member : group.members) {
        if (!member.isCurrentUser && chosen.contains(member.legacyMemberKey)) {
            members.push_back(member);
        }
    }
    if (members.empty()) {
        return std::nullopt;
    }
    // A stable sort keeps the preview's order for members equal in both time and key. Joined at
    // 100, 50 and 50 with keys b, c and a, they come out as a, c, b.
    std::stable_sort(
        members.begin(), members.end(),
        [](const LegacyMigrationPreviewMember& a, const LegacyMigrationPreviewMember& b) {
            if (a.joinedAtUnixSeconds != b.joinedAtUnixSeconds) {
                return a.joinedAtUnixSeconds < b.joinedAtUnixSeconds;
            }
            // A plain std::string comparison goes by bytes and would differ: UTF-16 surrogates
            // sort before U+E000 to U+FFFF, although the characters they encode lie above that
            // range.
            return domain::utf16CodeUnitsPrecede(a.legacyMemberKey, b.legacyMemberKey);
        });
    std::string name = legacyMigrationGroupName(group, index, locale);
    // name is copied into groupName, not moved, because heading and shareText read it afterwards.
    return LegacyMigrationPendingGroupPresentation{
        .id = static_cast<std::int64_t>(index),
        .groupName = name,
        .heading = Texts::pendingMembersHeading(locale, name),
        .members = std::move(members),
        .shareText = l10n::WorkspaceSharing::pendingMembersShareText(locale, name),
    };
}

}  // namespace

LegacyMigrationPresentation LegacyMigrationPresentation::make(const State& state,
                                                              l10n::AppLocale locale) {
    const bool ready = std::holds_alternative<State::Ready>(state.value);
    const bool complete = std::holds_alternative<State::Complete>(state.value);
    // Stays empty outside Ready and InProgress, which also makes the notice secondary below.
    std::optional<std::string> primaryLabel;
    if (ready) {
        primaryLabel = Texts::executeLabel(locale);
    } else if (std::holds_alternative<State::InProgress>(state.value)) {
        primaryLabel = Texts::continueLabel(locale);
    }
    // Initialisers run in order, so secondaryNotice tests primaryLabel before it is moved out. The
    // ui:: on notice is needed because the struct's own member of that name would hide the free
    // function.
    LegacyMigrationPresentation presentation{
        .groups = {},
        .pendingGroups = {},
        .isComplete = complete,
        .showNoGroups = false,
        .notice = ui::notice(state, locale),
        .secondaryNotice = state.retryable() || !primaryLabel,
        .migrationIdentifier = std::nullopt,
        .primaryLabel = std::move(primaryLabel),
        .primaryDisabled = state.primaryDisabled() || state.busy(),
        .busy = state.busy(),
        .retryable = state.retryable(),
    };

    const LegacyMigrationLoadedState* loaded = state.loaded();
    // Without loaded data the notice, button and flags are already set, and the group lists stay
    // empty.
    if (loaded == nullptr) {
        return presentation;
    }
    presentation.showNoGroups = !complete && loaded->groups.empty();
    presentation.migrationIdentifier = Texts::migrationIdentifier(locale, loaded->migrationId);
    presentation.groups.reserve(loaded->groups.size());
    // The index becomes the row's id and the base of its fallback name. The pending loop below
    // uses the same index, so a group keeps its id and name in both lists.
    for (std::size_t index = 0; index < loaded->groups.size(); ++index) {
        presentation.groups.push_back(
            legacyMigrationGroupRow(index, loaded->groups[index], *loaded, locale, ready));
    }
    if (complete) {
        for (std::size_t index = 0; index < loaded->groups.size(); ++index) {
            if (auto pending =
                    legacyMigrationPendingGroup(index, loaded->groups[index], *loaded, locale)) {
                presentation.pendingGroups.push_back(std::move(*pending));
            }
        }
    }
    return presentation;
}

// Picks the sentence at compile time by the exact type of each case. The last branch asserts that
// Waiting and Previewing are the ones left, so a case added to the variant without a branch here
// fails to compile.
std::string notice(const State& state, l10n::AppLocale locale) {
    return std::visit(
        [locale]<class Case>(const Case& each) -> std::string {
            if constexpr (std::is_same_v<Case, State::Ready>) {
                return Texts::ready(locale);
            } else if constexpr (std::is_same_v<Case, State::Executing>) {
                return Texts::executing(locale);
            } else if constexpr (std::is_same_v<Case, State::InProgress>) {
                return Texts::progress(locale, each.progress.completedGroupCount,
                                       each.progress.totalGroupCount, std::nullopt);
            } else if constexpr (std::is_same_v<Case, State::Complete>) {
                return Texts::complete(locale);
            } else if constexpr (std::is_same_v<Case, State::Failed>) {
                return legacyMigrationFailureText(each.error, locale);
            } else if constexpr (std::is_same_v<Case, State::Rejected>) {
                return legacyMigrationRejectionText(each.rejection, locale);
            } else if constexpr (std::is_same_v<Case, State::MissingGrant>) {
                return Texts::missingGrant(locale);
            } else {
                // Waiting shows what previewing shows, without being busy.
                static_assert(std::is_same_v<Case, State::Waiting> ||
                              std::is_same_v<Case, State::Previewing>);
                return Texts::previewing(locale);
            }
        },
        state.value);
}

}  // namespace quorla::ui
