// Applying a task to every editor, the task write queue and the commit deadline.
#include <algorithm>
#include <utility>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/TaskDetail/TaskDetailAutosaveLogic.h"
#include "AppLogic/TaskDetail/TaskRecurrenceFormLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

// True when all four values that applySchedule turns into the schedule draft are equal. A task
// that differs only in its title or assignees therefore never reaches the schedule draft.
bool sameSchedule(const domain::Task& previous, const domain::Task& next) {
    return previous.due == next.due && previous.reminders == next.reminders &&
           previous.recurrence == next.recurrence && previous.recurrenceDue == next.recurrenceDue;
}

std::vector<std::int64_t> reminderOffsets(const domain::Task& task) {
    std::vector<std::int64_t> offsets;
    for (const domain::Reminder& reminder : task.reminders) {
        offsets.push_back(reminder.offsetSecondsBeforeDue.value);
    }
    return offsets;
}

// A new draft of `value`, or the remote value merged into the existing one.
template <class Draft, class Value>
Draft syncedDraft(const std::optional<Draft>& current, Value value) {
    if (!current) {
        return Draft(std::move(value));
    }
    // The merge runs on a copy, because the callers hand the result to assignIfChanged, which
    // needs the untouched member to compare it with.
    Draft draft = *current;
    draft.syncRemote(value);
    return draft;
}

}  // namespace

// Brings every editor in line with a newly read task. The schedule and assignee drafts are synced
// only when their part of the task differs from the previous one, while subtask edits and the
// title and note are looked at on each call.
void TaskDetailStore::applyTask(const domain::Task& next) {
    // Copied before setTask runs, since the comparisons further down need the task as it was
    // before this call.
    const std::optional<domain::Task> previous = task_;
    if (isCompletionOnlyChange(previous, next)) {
        // The lambda holds next by reference, so it has to run before animateRowChanges_ returns.
        animateRowChanges_([this, &next] { setTask(next); });
    } else {
        setTask(next);
    }
    applySubtaskEditDrafts(previous, next);
    const app_logic::TaskDetailContentDraft content{
        .title = next.title.value, .note = next.note ? next.note->value : std::string()};
    // The first task creates the autosave state. Later tasks go through a SyncRemote transition on
    // the existing state, so text the user is typing is not simply replaced by a fresh state.
    if (!autosave_) {
        setAutosave(app_logic::TaskDetailAutosaveState::initial(content));
    } else {
        setAutosave(app_logic::TaskDetailAutosaveLogic::transition(
                        *autosave_, {app_logic::TaskDetailAutosaveEvent::SyncRemote{content}})
                        .state);
    }
    // Without a previous task there is nothing to compare, so the first task always tries to build
    // the schedule draft.
    if (!previous || !sameSchedule(*previous, next)) {
        applySchedule(next);
    }
    if (!previous || previous->assigneeUserIds != next.assigneeUserIds) {
        applyAssignees(next);
    }
}

// Reconciles open subtask edits with the stored subtasks: edits of removed subtasks are dropped,
// untouched edits follow the new text, and changed ones stay.
void TaskDetailStore::applySubtaskEditDrafts(const std::optional<domain::Task>& previous,
                                             const domain::Task& next) {
    auto drafts = subtaskEditDrafts_;
    auto codes = subtaskEditErrorCodes_;
    auto editing = editingSubtaskID_;
    // The loop walks the member while all erasing and writing happens in the copies, so the
    // iteration stays valid. The copies are published only after the loop.
    for (const auto& [subtaskID, text] : subtaskEditDrafts_) {
        const auto stored = std::ranges::find(next.subtasks, subtaskID, &domain::Subtask::id);
        // The subtask no longer exists, so its draft and error code go with it, and editing ends
        // if it was the one being edited. Otherwise editingSubtaskID_ would name a subtask that
        // cannot be found.
        if (stored == next.subtasks.end()) {
            drafts.erase(subtaskID);
            codes.erase(subtaskID);
            if (editing == subtaskID.value) {
                editing.reset();
            }
            continue;
        }
        const domain::Subtask* before = nullptr;
        if (previous) {
            const auto found =
                std::ranges::find(previous->subtasks, subtaskID, &domain::Subtask::id);
            // A subtask that the previous task did not have leaves this null, and its draft is
            // then kept as typed.
            before = found == previous->subtasks.end() ? nullptr : &*found;
        }
        // An edit the user started from the previous text follows the stored one; any other
        // edit wins.
        if (before != nullptr && text == before->text.value) {
            // With a previous text of "Milk" and a stored text of "Oat milk", a draft of "Milk"
            // becomes "Oat milk", while a draft of "Milk x2" is left alone together with its error
            // code.
            drafts[subtaskID] = stored->text.value;
            codes.erase(subtaskID);
        }
    }
    runtime::assignIfChanged(subtaskEditDrafts_, std::move(drafts),
                             [this] { Q_EMIT subtaskEditDraftsChanged(); });
    runtime::assignIfChanged(subtaskEditErrorCodes_, std::move(codes),
                             [this] { Q_EMIT subtaskEditErrorCodesChanged(); });
    runtime::assignIfChanged(editingSubtaskID_, std::move(editing),
                             [this] { Q_EMIT editingSubtaskIDChanged(); });
}

void TaskDetailStore::applySchedule(const domain::Task& next) {
    const std::string zone = deviceTimeZone();
    auto fields = app_logic::TaskScheduleFormLogic::fields(next.due, reminderOffsets(next), zone,
                                                           nowMilliseconds_());
    // A due that cannot be turned into form fields leaves the draft as it was. On the first task
    // that means no schedule draft at all, which is why the schedule setters test scheduleDraft_
    // separately.
    if (!fields) {
        return;
    }
    app_logic::TaskDetailScheduleDraft value{
        .fields = std::move(*fields),
        .recurrenceFields =
            app_logic::TaskRecurrenceFormLogic::fields(next.recurrence, nowMilliseconds_(), zone),
        .relativeDueFields = app_logic::TaskRecurrenceFormLogic::dueFields(next.recurrenceDue),
    };
    runtime::assignIfChanged(scheduleDraft_, syncedDraft(scheduleDraft_, std::move(value)),
                             [this] { Q_EMIT scheduleDraftChanged(); });
}

void TaskDetailStore::applyAssignees(const domain::Task& next) {
    // The draft is a set, so order and duplicates are lost here; commitAssignees gets a sequence
    // back through orderedAssignees.
    std::unordered_set<domain::UserId> assignees(next.assigneeUserIds.begin(),
                                                 next.assigneeUserIds.end());
    runtime::assignIfChanged(assigneeDraft_, syncedDraft(assigneeDraft_, std::move(assignees)),
                             [this] { Q_EMIT assigneeDraftChanged(); });
}

void TaskDetailStore::setTitle(std::string value) {
    setDraftField(app_logic::TaskDetailContentField::title, std::move(value));
}

void TaskDetailStore::setNote(std::string value) {
    setDraftField(app_logic::TaskDetailContentField::note, std::move(value));
}

// Shared path of title and note edits. Text equal to the draft returns early, so it neither clears
// an error code nor counts as an edit for the commit deadline.
void TaskDetailStore::setDraftField(app_logic::TaskDetailContentField field, std::string value) {
    const bool isTitle = field == app_logic::TaskDetailContentField::title;
    if (isReadOnly() || !autosave_ ||
        (isTitle ? autosave_->draft.title : autosave_->draft.note) == value) {
        return;
    }
    // Only the edited field loses its error code; an error on the other field stays visible.
    if (isTitle) {
        runtime::assignIfChanged(titleErrorCode_, std::nullopt,
                                 [this] { Q_EMIT titleErrorCodeChanged(); });
    } else {
        runtime::assignIfChanged(noteErrorCode_, std::nullopt,
                                 [this] { Q_EMIT noteErrorCodeChanged(); });
    }
    setAutosave(app_logic::TaskDetailAutosaveLogic::transition(
                    *autosave_, {app_logic::TaskDetailAutosaveEvent::SetDraftField{
                                    .field = field, .value = std::move(value)}})
                    .state);
    recordDraftEdit();
}

QCoro::Task<void> TaskDetailStore::beginTaskWrite() {
    // The queue is shared with the waiting coroutine, so the store may go while it waits; the guard
    // of a store that is gone unlocks at once for the next writer.
    auto queue = writeQueue_;
    // Taken before the first co_await, because members can no longer be reached through this once
    // the store may be gone.
    auto weak = weak_from_this();
    auto guard = co_await queue->lock();
    if (auto self = weak.lock()) {
        // The store now holds the turn until endTaskWrite, so every path that follows a successful
        // wait must end there or later writers keep waiting.
        self->writeGuard_ = std::move(guard);
    }
}

void TaskDetailStore::endTaskWrite() {
    writeGuard_.reset();
}

void TaskDetailStore::recordDraftEdit() {
    const auto window = commitDeadline_.recordEdit(clock_->nowMilliseconds());
    // Without a new window the running deadline task, if there is one, is left as it is.
    if (!window) {
        return;
    }
    // A new window replaces the old task, so at most one uncancelled deadline task belongs to the
    // store.
    if (commitDeadlineTask_) {
        commitDeadlineTask_->cancel();
    }
    commitDeadlineTask_ =
        runtime::spawn([weak = weak_from_this(), clock = clock_,
                        window = *window](runtime::CancellationToken token) -> QCoro::Task<void> {
            double until = window.deadlineMilliseconds;
            for (;;) {
                // A cancelled sleep throws and ends the task.
                co_await clock->sleep(until, token);
                auto self = weak.lock();
                if (!self || token.isCancelled()) {
                    co_return;
                }
                // The generation tells wake which window this task was started for. The verdict
                // either moves the deadline, asks for a commit or ends the task. A Sleep verdict
                // until 7000 after waking at 5000 sets until to 7000 and loops.
                const auto verdict =
                    self->commitDeadline_.wake(window.generation, clock->nowMilliseconds());
                if (const auto* sleep =
                        std::get_if<app_logic::TaskDetailCommitWake::Sleep>(&verdict.value)) {
                    until = sleep->untilMilliseconds;
                    continue;
                }
                if (std::holds_alternative<app_logic::TaskDetailCommitWake::Commit>(
                        verdict.value)) {
                    // Released before the wait, so a commit in progress does not keep the store
                    // alive.
                    self.reset();
                    co_await commitOf(weak, {app_logic::TaskDetailCommitPoint::MaxWait{}});
                }
                co_return;
            }
        });
}

}  // namespace quorla::app_composition
