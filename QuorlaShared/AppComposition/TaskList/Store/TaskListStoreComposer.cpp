/*
 * Derives what the task composer shows and permits from the account state, the selected tab and
 * the draft. The queries store nothing and compute their answer on each call. Those that depend on
 * time take one snapshot of clock, zone and locale and hand it to the overloads they use, so that
 * the parts of one answer agree. The due behind the label, the schedule fields and the
 * accessibility text comes from composerDue, which prefers the draft's own due and falls back to
 * today on the Today tab. The two methods at the end change the destination list, by the user's
 * choice or to follow the selected tab.
 */
#include <algorithm>
#include <utility>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/TaskList/TaskListComposerListSelectionStore.h"
#include "AppLogic/ListManager/ListManagerLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"
#include "AppLogic/TaskList/TaskListComposerListLogic.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"

namespace quorla::app_composition {

// Reads the time anew on each call. A method that needs it more than once should take one
// environment and pass it on.
app_logic::TaskListDueEnvironment TaskListStore::dueEnvironment() const {
    return {.deviceTimeZone = deviceTimeZone(),
            .locale = locale_,
            .nowMilliseconds = nowMilliseconds_()};
}

// Empty without a ready account, so callers need no check of their own.
std::vector<domain::List> TaskListStore::availableLists() const {
    const auto* state = ready();
    return state == nullptr ? std::vector<domain::List>{}
                            : app_logic::ListManagerLogic::orderedLists(state->lists);
}

std::optional<domain::List> TaskListStore::composerList() const {
    const auto* state = ready();
    if (state == nullptr) {
        return std::nullopt;
    }
    // Besides the current destination and the lists, the logic gets the list remembered for this
    // workspace, so the answer can differ between workspaces.
    return app_logic::TaskListComposerListLogic::destination(
        composerDestination_, state->lists, availableLists(),
        composerListSelection_->rememberedListID(state->workspace.id));
}

// Needs a ready account in the requested workspace, a destination list, and loaded content for the
// selected tab: the Today result on Today, otherwise the page of the selected list.
bool TaskListStore::composerAvailable() const {
    const auto* state = ready();
    // While another workspace is requested than the one that is ready, the composer is
    // unavailable, so nothing is entered against the workspace being left.
    if (state == nullptr || requestedWorkspaceID_ != state->workspace.id || !composerList()) {
        return false;
    }
    if (std::holds_alternative<app_logic::TaskListRoute::Today>(selection_)) {
        return std::holds_alternative<app_logic::AccountTaskQueryState::Ready>(
            todayQueryState_.value);
    }
    const auto listID = selectedListID(*state);
    // The selected ID may name a list the account no longer has, even if a page for it is still
    // stored.
    if (!listID || std::ranges::none_of(state->lists, [&listID](const domain::List& list) {
            return list.id == *listID;
        })) {
        return false;
    }
    const auto page = listPageStates_.find(*listID);
    return page != listPageStates_.end() &&
           std::holds_alternative<TaskListPageState::Ready>(page->second.value);
}

// A batch selection, a running submission or text the logic counts as empty each block submitting.
bool TaskListStore::canSubmit() const {
    return !batchSelection_.isSelecting && composerAvailable() && !composerDraft_.creating &&
           !app_logic::TaskListComposerLogic::isEmptyForSubmit(composerDraft_.state.text);
}

std::optional<app_logic::ComposerDueSuggestion> TaskListStore::dueSuggestion() const {
    const auto& state = composerDraft_.state;
    // Only a scheduled due suppresses the suggestion. A selected due of another kind falls through
    // to the checks below.
    if (state.selectedDue && std::holds_alternative<domain::ScheduledDue>(*state.selectedDue)) {
        return std::nullopt;
    }
    // An applied phrase is returned as it was recognised, with the current text as title; the text
    // is not parsed again.
    if (state.applied) {
        return app_logic::ComposerDueSuggestion{
            .accessibilityWhen = state.applied->accessibilityWhen,
            .due = state.applied->due,
            .title = state.text,
            .when = state.applied->when};
    }
    return app_logic::TaskListComposerLogic::suggestion(state.text, dueEnvironment());
}

std::optional<domain::Due> TaskListStore::composerDue() const {
    return composerDue(dueEnvironment());
}

// The draft's own due wins on every tab. Without one, Today yields the quick due for today, so a
// task entered there gets a due the user never picked, while a list tab yields none. If today's
// due cannot be built, the result is empty too.
std::optional<domain::Due> TaskListStore::composerDue(
    const app_logic::TaskListDueEnvironment& environment) const {
    if (auto chosen = composerDraft_.state.due()) {
        return chosen;
    }
    if (!std::holds_alternative<app_logic::TaskListRoute::Today>(selection_)) {
        return std::nullopt;
    }
    auto today = app_logic::TaskListComposerLogic::quickDue(app_logic::ComposerQuickDueDay::today,
                                                            domain::Due{}, environment);
    return today ? std::optional(std::move(*today)) : std::nullopt;
}

std::vector<app_logic::ComposerQuickDueOption> TaskListStore::composerDueOptions() const {
    // Only the draft's own due is passed, not the Today fallback of composerDue; without one the
    // options are built from a default due.
    return app_logic::TaskListComposerLogic::quickDueOptions(
        composerDraft_.state.due().value_or(domain::Due{}), dueEnvironment());
}

std::optional<std::string> TaskListStore::composerDueLabel(
    const app_logic::TranslateFunction& translate) const {
    // One environment serves both the due and its wording. With two, a call just before midnight
    // could take today as the due and then phrase it from the next day.
    const auto environment = dueEnvironment();
    const auto due = composerDue(environment);
    if (!due) {
        return std::nullopt;
    }
    return app_logic::TaskListComposerLogic::formatChipWhen(*due, environment, translate);
}

std::optional<std::string> TaskListStore::composerDueAccessibilityLabel() const {
    const auto environment = dueEnvironment();
    // Unlike the chip label, a missing due is passed on, and the logic decides what is said for
    // it.
    return app_logic::TaskListComposerLogic::dueAccessibilityLabel(composerDue(environment),
                                                                   environment);
}

std::optional<app_logic::TaskScheduleFormFields> TaskListStore::composerScheduleFields() const {
    return composerScheduleFields(dueEnvironment());
}

std::optional<app_logic::TaskScheduleFormFields> TaskListStore::composerScheduleFields(
    const app_logic::TaskListDueEnvironment& environment) const {
    // Fields kept from the schedule form come first, although they do not make a due yet;
    // otherwise the form would lose what the user entered. Without them the fields are derived
    // from the current due.
    if (composerDraft_.scheduleDraft) {
        return composerDraft_.scheduleDraft;
    }
    return app_logic::TaskListComposerLogic::calendarFields(composerDue(environment), environment);
}

std::optional<app_logic::TaskScheduleDay> TaskListStore::composerScheduleToday() const {
    const auto environment = dueEnvironment();
    const auto fields = composerScheduleFields(environment);
    if (!fields) {
        return std::nullopt;
    }
    // The fields are passed along with the device zone, so without fields there is no day to
    // return.
    return app_logic::TaskScheduleCalendarLogic::today(*fields, environment.nowMilliseconds,
                                                       environment.deviceTimeZone);
}

// One candidate per membership, in the workspace's order. The draft only sets the selected mark:
// with members A and B and a draft holding B and X, A is unselected, B is selected and X does not
// appear.
std::vector<app_logic::TaskRowAssigneeCandidate> TaskListStore::composerAssigneeCandidates() const {
    std::vector<app_logic::TaskRowAssigneeCandidate> candidates;
    const auto* state = ready();
    if (state == nullptr) {
        return candidates;
    }
    const auto& chosen = composerDraft_.state.assigneeUserIds;
    for (const domain::Membership& membership : state->workspace.memberships) {
        candidates.push_back(
            {.displayName = membership.profile.displayName,
             .id = membership.userId,
             .isCurrentUser = membership.userId == state->user.id,
             .selected = std::ranges::find(chosen, membership.userId) != chosen.end()});
    }
    return candidates;
}

void TaskListStore::selectComposerList(const std::string& listID) {
    const auto* state = ready();
    if (composerDraft_.creating || state == nullptr) {
        return;
    }
    write(composerDestination_,
          app_logic::TaskListComposerListLogic::selectList(domain::ListId{listID},
                                                           composerDestination_, availableLists()),
          &TaskListStore::composerDestinationChanged);
    // Only a choice made on the Today tab is remembered for the workspace. It is read back from
    // the destination just written, so what is remembered is the list the logic settled on, not
    // the ID passed in.
    if (std::holds_alternative<app_logic::TaskListRoute::Today>(composerDestination_.tab) &&
        composerDestination_.selectedListID) {
        composerListSelection_->select(*composerDestination_.selectedListID, state->workspace.id);
    }
}

// Falls back to the first list when neither Today nor a particular list is selected. The new
// destination is built from the previous one, so the logic can take the earlier choice into
// account.
void TaskListStore::syncComposerTab() {
    Selection tab = app_logic::TaskListRoute::FirstList{};
    if (std::holds_alternative<app_logic::TaskListRoute::Today>(selection_)) {
        tab = app_logic::TaskListRoute::Today{};
    } else if (const auto listID = selectedListID()) {
        tab = app_logic::TaskListRoute::List{listID->value};
    }
    write(composerDestination_,
          app_logic::TaskListComposerListLogic::selectTab(tab, composerDestination_),
          &TaskListStore::composerDestinationChanged);
}

}  // namespace quorla::app_composition
