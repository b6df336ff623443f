/*
 * Works out, for each event on a task's title and note, the next state and the effects the caller
 * has to carry out; no save is performed here. Edits, remote versions and the deleted mark only
 * change the state, while a flush goes through plan, which compares the draft with the saved text
 * and picks the action. A save stays in state.inFlight until its completion arrives. A flush asked
 * for meanwhile waits in state.pendingTrigger and is planned afresh, against the draft as it then
 * is, once that save has ended.
 */
#include "AppLogic/TaskDetail/TaskDetailAutosaveLogic.h"

#include <cstddef>
#include <string>
#include <utility>

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::TaskDetailAutosaveLogic {
namespace {

using Plan = TaskDetailAutosavePlan;
using Event = TaskDetailAutosaveEvent;
using Effect = TaskDetailAutosaveEffect;
using Trigger = TaskDetailAutosaveTrigger;

constexpr std::size_t kMaximumTitleScalars = 200;
constexpr std::size_t kMaximumNoteScalars = 10000;

// Which of two triggers queued during one save wins: higher wins, equal keeps the earlier.
int triggerPriority(Trigger trigger) {
    // A queued interval gives way to a blur, a blur to a background, and a queued leave is never
    // displaced.
    switch (trigger) {
        case Trigger::background:
            return 1;
        case Trigger::blur:
            return 0;
        case Trigger::leave:
            return 2;
        case Trigger::interval:
            return -1;
    }
    return -1;
}

bool noteWithinLimit(std::string_view note) {
    return domain::scalarCount(note) <= kMaximumNoteScalars;
}

// An empty note is sent as none; applyCompletion turns it back into an empty string, so an emptied
// draft then equals the saved note.
TaskDetailSaveContent saveContent(std::string title, const std::string& note) {
    return {.title = std::move(title),
            .note = note.empty() ? std::nullopt : std::optional<std::string>(note)};
}

// A save of `title` and `note` unless both equal what is stored.
Plan saveUnlessStored(const std::string& title, const std::string& note,
                      const TaskDetailContentDraft& saved) {
    // The title may already be the saved one standing in for an invalid draft; then the note alone
    // decides.
    if (title == saved.title && note == saved.note) {
        return {Plan::None{}};
    }
    return {Plan::Save{.content = saveContent(title, note), .revertTitle = false}};
}

// The outcome of one flush, kept apart so that runPending can put its effects behind those of the
// completion.
struct Stepped {
    TaskDetailAutosaveState state;
    std::vector<Effect> effects;
};

// A flush with nothing in flight.
Stepped flushSteps(TaskDetailAutosaveState state, Trigger trigger) {
    if (trigger == Trigger::leave) {
        // A leave while the task is being deleted does not count as left.
        state.left = !state.deleted;
    }
    const Plan decided = plan(state.draft, state.saved, state.deleted, trigger);
    std::vector<Effect> effects;
    if (const auto* invalid = std::get_if<Plan::TitleInvalid>(&decided.value)) {
        effects.push_back({Effect::TitleInvalid{invalid->issue}});
    } else if (std::holds_alternative<Plan::RevertTitle>(decided.value)) {
        // The draft has to follow the revert, or the next flush would meet the same invalid title
        // again.
        state.draft.title = state.saved.title;
        effects.push_back({Effect::TitleReverted{state.saved.title}});
    } else if (const auto* save = std::get_if<Plan::Save>(&decided.value)) {
        if (save->revertTitle) {
            state.draft.title = state.saved.title;
            effects.push_back({Effect::TitleReverted{state.saved.title}});
        }
        // applyCompletion takes the saved text from this copy and not from the draft, which may be
        // edited before the save ends.
        state.inFlight = TaskDetailAutosaveInFlight{.content = save->content, .trigger = trigger};
        effects.push_back({Effect::Save{.content = save->content, .trigger = trigger}});
    }
    return {std::move(state), std::move(effects)};
}

// After a completion: the queued trigger, if any, flushes now, its effects after `effects`.
TaskDetailAutosaveTransition runPending(TaskDetailAutosaveState state,
                                        std::vector<Effect> effects) {
    if (!state.pendingTrigger) {
        return {std::move(state), std::move(effects)};
    }
    const Trigger pending = *state.pendingTrigger;
    // Cleared before the flush, which may start a new save: a trigger left here would run again
    // when that one completes.
    state.pendingTrigger.reset();
    Stepped flushed = flushSteps(std::move(state), pending);
    effects.insert(effects.end(), flushed.effects.begin(), flushed.effects.end());
    return {std::move(flushed.state), std::move(effects)};
}

TaskDetailAutosaveTransition applyFlush(TaskDetailAutosaveState state, Trigger trigger) {
    // Tested before the in-flight check, so a repeated leave is not queued behind the save the
    // first one started. Other triggers still flush after a leave.
    if (trigger == Trigger::leave && state.left) {
        return {std::move(state), {}};
    }
    if (state.inFlight) {
        // There is one slot, not a queue: interval, blur, background, blur in that order leave
        // background waiting.
        if (!state.pendingTrigger ||
            triggerPriority(trigger) > triggerPriority(*state.pendingTrigger)) {
            state.pendingTrigger = trigger;
        }
        return {std::move(state), {}};
    }
    Stepped flushed = flushSteps(std::move(state), trigger);
    return {std::move(flushed.state), std::move(flushed.effects)};
}

TaskDetailAutosaveTransition applyCompletion(TaskDetailAutosaveState state,
                                             const TaskDetailAutosaveSaveResult& result) {
    // A completion with no save in flight changes nothing, and a failure it carries is not
    // reported.
    if (!state.inFlight) {
        return {std::move(state), {}};
    }
    const TaskDetailAutosaveInFlight finished = std::move(*state.inFlight);
    state.inFlight.reset();
    std::vector<Effect> effects;
    if (const auto* failure = std::get_if<TaskDetailAutosaveSaveResult::Failure>(&result.value)) {
        // The saved text stays as it was, so a queued trigger sends a draft that still differs
        // again at once. The trigger reported is the one that started the failed save.
        effects.push_back({Effect::SaveFailed{.code = failure->code, .trigger = finished.trigger}});
    } else {
        // What was sent becomes the saved text. If "A" was sent and the draft is "AB" by now, a
        // queued flush finds the difference and saves "AB"; had the draft stayed "A", it would do
        // nothing.
        state.saved = TaskDetailContentDraft{.title = finished.content.title,
                                             .note = finished.content.note.value_or("")};
    }
    return runPending(std::move(state), std::move(effects));
}

}  // namespace

TaskDetailAutosaveTransition transition(const TaskDetailAutosaveState& state,
                                        const TaskDetailAutosaveEvent& event) {
    TaskDetailAutosaveState next = state;
    if (const auto* edit = std::get_if<Event::SetDraftField>(&event.value)) {
        (edit->field == TaskDetailContentField::title ? next.draft.title : next.draft.note) =
            edit->value;
        return {std::move(next), {}};
    }
    if (const auto* sync = std::get_if<Event::SyncRemote>(&event.value)) {
        // Both fields are merged before either is assigned, since the merge reads the draft and
        // saved text that the next lines replace.
        const auto title = syncDraftField(next.draft.title, next.saved.title, sync->remote.title);
        const auto note = syncDraftField(next.draft.note, next.saved.note, sync->remote.note);
        next.draft = {.title = title.draft, .note = note.draft};
        next.saved = {.title = title.saved, .note = note.saved};
        return {std::move(next), {}};
    }
    if (const auto* deleted = std::get_if<Event::SetDeleted>(&event.value)) {
        next.deleted = deleted->deleted;
        return {std::move(next), {}};
    }
    if (const auto* flushed = std::get_if<Event::Flush>(&event.value)) {
        return applyFlush(std::move(next), flushed->trigger);
    }
    return applyCompletion(std::move(next), std::get<Event::SaveCompleted>(event.value).result);
}

TaskDetailAutosavePlan plan(const TaskDetailContentDraft& draft,
                            const TaskDetailContentDraft& saved, bool deleted,
                            TaskDetailAutosaveTrigger trigger) {
    if (deleted) {
        return {Plan::None{}};
    }
    const auto issue = titleIssue(draft.title);
    if (trigger == Trigger::blur) {
        if (issue) {
            return {Plan::TitleInvalid{*issue}};
        }
        return saveUnlessStored(draft.title, draft.note, saved);
    }
    // An over-long note is treated as unchanged: with 10001 scalars and a new valid title, the
    // title is saved along with the old note, and the draft keeps its long text.
    const std::string& note = noteWithinLimit(draft.note) ? draft.note : saved.note;
    if (trigger == Trigger::leave && issue) {
        // Also true for an over-long note, because the saved one has taken its place; then there
        // is nothing to send and only the title reverts.
        if (note == saved.note) {
            return {Plan::RevertTitle{}};
        }
        return {Plan::Save{.content = saveContent(saved.title, note), .revertTitle = true}};
    }
    // Leave with a valid title, background and interval: an invalid title is left out silently.
    return saveUnlessStored(issue ? saved.title : draft.title, note, saved);
}

TaskDetailDraftFieldSync syncDraftField(std::string_view draft, std::string_view saved,
                                        std::string_view remote) {
    if (remote == saved) {
        return {.draft = std::string(draft), .saved = std::string(saved)};
    }
    // With "A" saved and "B" remote, a draft "A" becomes "B" and a draft "AC" stays, now an edit
    // against "B". A draft that already reads "B" ends up equal to the saved text.
    return {.draft = std::string(draft == saved ? remote : draft), .saved = std::string(remote)};
}

std::optional<TaskDetailTitleIssue> titleIssue(std::string_view title) {
    const std::size_t scalars = domain::scalarCount(title);
    if (scalars == 0) {
        return TaskDetailTitleIssue::required;
    }
    // The limit is inclusive: 200 scalars pass, 201 do not.
    if (scalars > kMaximumTitleScalars) {
        return TaskDetailTitleIssue::tooLong;
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic::TaskDetailAutosaveLogic
