/*
 * A state machine without side effects: transition dispatches on the event, checks it against the
 * open stage and the current lists, and returns a new state with at most one effect for the caller
 * to carry out. The stage remembers which list a menu or dialog is about, so confirming and
 * dismissing events need not name it. An effect is always returned together with the idle stage,
 * so repeating the same confirmation yields nothing. The menu is derived from the stage on demand,
 * and its item keys are what menuSelect later reads back.
 */
#include "AppLogic/ListManager/ListManagerFlowLogic.h"

#include <algorithm>
#include <ranges>
#include <type_traits>

namespace quorla::app_logic::ListManagerFlowLogic {

namespace {

using Event = ListManagerFlowEvent;
using Stage = ListManagerFlowStage;
using Effect = ListManagerFlowEffect;
using Lists = std::vector<ListManagerFlowList>;

// The pointer refers into `lists` and is null when the list is not there.
const ListManagerFlowList* findList(const Lists& lists, const domain::ListId& listId) {
    const auto found = std::ranges::find(lists, listId, &ListManagerFlowList::id);
    return found == lists.end() ? nullptr : &*found;
}

// For events that do not fit: the open stage and the counters stay as they are, whereas toIdle
// closes what is open.
ListManagerFlowTransition unchanged(const ListManagerFlowState& state) {
    return {state, {}};
}

// Resets only the stage; the counters and the last rename request are kept. Taking the state by
// value leaves the caller's state intact, into which the caller's stage pointers refer.
ListManagerFlowTransition toIdle(ListManagerFlowState state,
                                 std::optional<Effect> effect = std::nullopt) {
    state.stage = {Stage::Idle{}};
    return {std::move(state), std::move(effect)};
}

// The counter grows even when the dialog reopens for the same list, so a second opening can be
// told from the first although the stage is equal.
ListManagerFlowTransition openRename(ListManagerFlowState state, const domain::ListId& listId,
                                     ListManagerRenameRequest request) {
    state.rename = std::move(request);
    ++state.renameDialogRequestId;
    state.stage = {Stage::Rename{listId}};
    return {std::move(state), {}};
}

// Serves both a direct request and a menu choice, and does not look at the open stage. Each
// refusal closes the flow instead of leaving it as it was.
ListManagerFlowTransition runAction(const ListManagerFlowState& state, const Event::RunAction& run,
                                    const Lists& lists, std::optional<int> taskCount) {
    const ListManagerFlowList* list = findList(lists, run.listId);
    if (list == nullptr) {
        return toIdle(state);
    }
    // Availability is worked out again from the current lists, so a delete entry that was enabled
    // when the menu opened is refused if the list has since become the only one.
    const auto available = actions(*list, lists);
    const bool enabled = std::ranges::any_of(available, [&run](const auto& entry) {
        return entry.action == run.action && !entry.disabled;
    });
    if (!enabled) {
        return toIdle(state);
    }
    if (run.action == ListManagerMenuAction::rename) {
        return openRename(state, run.listId, {.initialValue = list->name, .error = std::nullopt});
    }
    // A count of 0 is a valid answer and opens the dialog; only an absent count stops here, since
    // the dialog's later choices depend on the number.
    if (!taskCount) {
        return toIdle(state);
    }
    ListManagerFlowState next = state;
    ++next.deleteDialogRequestId;
    next.stage = {Stage::ConfirmDelete{.listId = run.listId, .taskCount = *taskCount}};
    return {std::move(next), {}};
}

// The open stage decides how the key is read: as an action's raw value in the action menu, as a
// list identifier in the destination choice. In any other stage the key is ignored.
ListManagerFlowTransition menuSelect(const ListManagerFlowState& state,
                                     const Event::MenuSelect& select, const Lists& lists,
                                     std::optional<int> taskCount) {
    if (const auto* open = std::get_if<Stage::Menu>(&state.stage.value)) {
        const auto action = domain::fromRawValue<ListManagerMenuAction>(select.key);
        if (!action) {
            return toIdle(state);
        }
        return runAction(state, {.listId = open->listId, .action = *action}, lists, taskCount);
    }
    if (const auto* choice = std::get_if<Stage::Destination>(&state.stage.value)) {
        const auto choices = destinations(choice->listId, lists);
        const auto chosen =
            std::ranges::find(choices, select.key, [](const auto& list) { return list.id.value; });
        // The source list is not among the choices, so its own key fails the first test. The
        // second is needed because destinations does not check that the source still exists.
        if (chosen == choices.end() || findList(lists, choice->listId) == nullptr) {
            return toIdle(state);
        }
        return toIdle(state, Effect{Effect::DeleteAndMove{.listId = choice->listId,
                                                          .destinationListId = chosen->id}});
    }
    return unchanged(state);
}

}  // namespace

ListManagerFlowTransition transition(const ListManagerFlowState& state,
                                     const ListManagerFlowEvent& event, const Lists& lists,
                                     std::optional<int> taskCount) {
    const Stage& stage = state.stage;
    // True when one of the listed stages is open; the stage types are given explicitly at the call
    // because there is no argument to deduce them from.
    const auto stageIs = [&stage]<class... Cases>() {
        return (std::holds_alternative<Cases>(stage.value) || ...);
    };
    return std::visit(
        [&](const auto& happened) -> ListManagerFlowTransition {
            using Happened = std::decay_t<decltype(happened)>;
            if constexpr (std::is_same_v<Happened, Event::OpenMenu>) {
                // A menu may open over any stage and replaces it, but a missing list leaves the
                // current stage open.
                if (findList(lists, happened.listId) == nullptr) {
                    return unchanged(state);
                }
                ListManagerFlowState next = state;
                ++next.menuRequestId;
                next.stage = {Stage::Menu{happened.listId}};
                return {std::move(next), {}};
            } else if constexpr (std::is_same_v<Happened, Event::RunAction>) {
                return runAction(state, happened, lists, taskCount);
            } else if constexpr (std::is_same_v<Happened, Event::MenuSelect>) {
                return menuSelect(state, happened, lists, taskCount);
            } else if constexpr (std::is_same_v<Happened, Event::RenameConfirm>) {
                // The event carries only the text; the list comes from the stage. The dialog
                // closes at once, before the outcome of the rename is known.
                if (const auto* open = std::get_if<Stage::Rename>(&stage.value)) {
                    return toIdle(state, Effect{Effect::Rename{.listId = open->listId,
                                                               .name = happened.value}});
                }
                return unchanged(state);
            } else if constexpr (std::is_same_v<Happened, Event::RenameRejected>) {
                // A rejection arrives after RenameConfirm has already made the flow idle. If the
                // user has opened something else meanwhile, it must not be replaced. The rejected
                // text becomes the initial value, so the typing is not lost.
                if (!stageIs.template operator()<Stage::Idle>() ||
                    findList(lists, happened.listId) == nullptr) {
                    return unchanged(state);
                }
                return openRename(state, happened.listId,
                                  {.initialValue = happened.value, .error = happened.error});
            } else if constexpr (std::is_same_v<Happened, Event::MenuDismiss>) {
                // The action menu and the destination choice are both shown as menus, so one
                // dismissal covers both.
                return stageIs.template operator()<Stage::Menu, Stage::Destination>()
                           ? toIdle(state)
                           : unchanged(state);
            } else if constexpr (std::is_same_v<Happened, Event::RenameDismiss>) {
                return stageIs.template operator()<Stage::Rename>() ? toIdle(state)
                                                                    : unchanged(state);
            } else if constexpr (std::is_same_v<Happened, Event::DeleteConfirm>) {
                // Uses the count stored when the dialog opened, not the current `taskCount`
                // argument: 0 gives requireEmpty true, 4 gives false.
                if (const auto* open = std::get_if<Stage::ConfirmDelete>(&stage.value)) {
                    return toIdle(
                        state, Effect{Effect::DeleteWithTasks{
                                   .listId = open->listId, .requireEmpty = open->taskCount == 0}});
                }
                return unchanged(state);
            } else if constexpr (std::is_same_v<Happened, Event::DeleteChooseDestination>) {
                // Passing this check also proves that the stage is ConfirmDelete, so the std::get
                // below cannot throw.
                if (!canMoveBeforeDeleting(stage, lists)) {
                    return unchanged(state);
                }
                ListManagerFlowState next = state;
                ++next.menuRequestId;
                next.stage = {
                    Stage::Destination{std::get<Stage::ConfirmDelete>(stage.value).listId}};
                return {std::move(next), {}};
            } else {
                // Makes a new event alternative without its own branch fail to compile instead of
                // being treated as a cancel.
                static_assert(std::is_same_v<Happened, Event::DeleteCancel>);
                return stageIs.template operator()<Stage::ConfirmDelete>() ? toIdle(state)
                                                                           : unchanged(state);
            }
        },
        event.value);
}

ListManagerMenu menu(const ListManagerFlowStage& stage, const Lists& lists,
                     const ListManagerMenuLabels& labels) {
    if (const auto* open = std::get_if<Stage::Menu>(&stage.value)) {
        const ListManagerFlowList* list = findList(lists, open->listId);
        if (list == nullptr) {
            return {};
        }
        ListManagerMenu result{.items = {}, .title = list->name};
        for (const ListManagerAvailableAction& entry : actions(*list, lists)) {
            // The key must be the raw value that menuSelect parses: `remove` is sent as "delete".
            result.items.push_back({.key = std::string(domain::toRawValue(entry.action)),
                                    .label = labels.label(entry.action),
                                    .destructive = entry.action == ListManagerMenuAction::remove,
                                    .disabled = entry.disabled});
        }
        return result;
    }
    if (const auto* choice = std::get_if<Stage::Destination>(&stage.value)) {
        if (findList(lists, choice->listId) == nullptr) {
            return {};
        }
        ListManagerMenu result{.items = {}, .title = labels.destinationTitle};
        for (const ListManagerFlowList& destination : destinations(choice->listId, lists)) {
            // Identifiers serve as keys because two lists may share a name.
            result.items.push_back({.key = destination.id.value,
                                    .label = destination.name,
                                    .destructive = false,
                                    .disabled = false});
        }
        return result;
    }
    return {};
}

// Used by both the menu and runAction, so what is shown as disabled is also what is refused.
std::vector<ListManagerAvailableAction> actions(const ListManagerFlowList& list,
                                                const Lists& lists) {
    return {{.action = ListManagerMenuAction::rename, .disabled = false},
            {.action = ListManagerMenuAction::remove, .disabled = !canDeleteList(list, lists)}};
}

// With lists a and b, either can be deleted; with a alone, no other identifier is found and the
// result is false.
bool canDeleteList(const ListManagerFlowList& list, const Lists& lists) {
    return std::ranges::any_of(lists, [&list](const auto& other) { return other.id != list.id; });
}

// An identifier that is not in `lists` removes nothing, so all lists come back; callers that need
// the source to exist check it themselves.
Lists destinations(const domain::ListId& listId, const Lists& lists) {
    Lists result;
    std::ranges::copy_if(lists, std::back_inserter(result),
                         [&listId](const auto& list) { return list.id != listId; });
    return result;
}

// The null test must come first, as the rest reads the dialog's data. A dialog for a with 3 tasks
// and lists a and b gives true; 0 tasks gives false, as there is nothing to move.
bool canMoveBeforeDeleting(const ListManagerFlowStage& stage, const Lists& lists) {
    const auto* open = std::get_if<Stage::ConfirmDelete>(&stage.value);
    return open != nullptr && open->taskCount > 0 && !destinations(open->listId, lists).empty();
}

}  // namespace quorla::app_logic::ListManagerFlowLogic
