// Editing the text of a subtask in place: beginning an edit, committing it and the commit task of
// each subtask, which never runs twice at once and makes one more pass for requests meanwhile.
#include <utility>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/TaskDetail/TaskDetailSubtaskLookup.h"
#include "AppComposition/TaskDetail/TaskDetailSubtaskWriteResults.h"
#include "AppLogic/TaskDetail/TaskDetailSubtaskEditLogic.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
// An empty id stands for the subtask being edited at the moment, which commitSubtaskEditingOf
// looks up.
void TaskDetailStore::startCommitSubtaskEditing(const QString& subtaskID) {
    startInScope(commitSubtaskEditing(
        subtaskID.isEmpty() ? std::nullopt : std::optional(subtaskID.toStdString())));
}

// Moves editing to another subtask. Nothing happens, and finish is not called, when that subtask
// is already being edited or the task does not contain it.
void TaskDetailStore::beginSubtaskEditing(const std::string& subtaskID,
                                          const std::function<void()>& finish) {
    if (editingSubtaskID_ == subtaskID || !task_) {
        return;
    }
    const domain::SubtaskId id{subtaskID};
    const auto* subtask = findTaskSubtask(*task_, id);
    if (subtask == nullptr) {
        return;
    }
    // Copied before finish runs: that callback is the caller's code and may replace task_, which
    // would leave the subtask pointer dangling.
    const std::string savedText = subtask->text.value;
    if (finish) {
        finish();
    }
    if (editingSubtaskID_) {
        // The commit is started but not awaited, so editing moves on at once. When it finishes,
        // editingSubtaskID_ names the new subtask and finishSubtaskEdit leaves that alone.
        requestSubtaskEditCommit(domain::SubtaskId{*editingSubtaskID_}, true);
    }
    // A draft left from before, such as one whose save failed, is kept, so the user finds the
    // typed text again instead of the stored one.
    if (!subtaskEditDrafts_.contains(id)) {
        auto drafts = subtaskEditDrafts_;
        drafts.emplace(id, savedText);
        runtime::assignIfChanged(subtaskEditDrafts_, std::move(drafts),
                                 [this] { Q_EMIT subtaskEditDraftsChanged(); });
    }
    runtime::assignIfChanged(editingSubtaskID_, std::optional(subtaskID),
                             [this] { Q_EMIT editingSubtaskIDChanged(); });
}

QCoro::Task<void> TaskDetailStore::commitSubtaskEditing(std::optional<std::string> subtaskID) {
    return commitSubtaskEditingOf(weak_from_this(), std::move(subtaskID));
}

// Commits one subtask and waits for its commit task, including a further pass that task makes.
QCoro::Task<void> TaskDetailStore::commitSubtaskEditingOf(std::weak_ptr<TaskDetailStore> weak,
                                                          std::optional<std::string> subtaskID) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    const auto id = subtaskID ? subtaskID : self->editingSubtaskID_;
    if (!id) {
        co_return;
    }
    // An empty handle means there is no draft to commit, and the deadline check follows without a
    // wait.
    if (const auto running = self->requestSubtaskEditCommit(domain::SubtaskId{*id}, true)) {
        self.reset();
        auto finished = running->value();
        co_await std::move(finished);
        if (!(self = weak.lock())) {
            co_return;
        }
    }
    if (!self->hasUncommittedChanges()) {
        self->clearCommitDeadline();
    }
}

// Keeps to one commit task per subtask. The caller gets the handle of the new or running task, or
// nothing when there is no draft.
std::optional<runtime::TaskHandle<void>> TaskDetailStore::requestSubtaskEditCommit(
    const domain::SubtaskId& subtaskID, bool endsEditing) {
    if (endsEditing) {
        // Marked before the lookup, so a task that is already running ends the editing as well
        // when it finishes.
        subtaskEditEndsEditing_.insert(subtaskID);
    }
    if (const auto running = subtaskEditTasks_.find(subtaskID);
        running != subtaskEditTasks_.end()) {
        subtaskEditCommitRequested_.insert(subtaskID);
        return running->second;
    }
    if (!subtaskEditDrafts_.contains(subtaskID)) {
        // Without a draft no task will run to clear the mark, and left in place it would end a
        // later edit of this subtask too early.
        subtaskEditEndsEditing_.erase(subtaskID);
        return std::nullopt;
    }
    // The body starts on the next turn, after the handle is recorded.
    auto task = runtime::spawn(
        [weak = weak_from_this(), subtaskID] { return runSubtaskEditCommits(weak, subtaskID); });
    subtaskEditTasks_.insert_or_assign(subtaskID, task);
    return task;
}

QCoro::Task<void> TaskDetailStore::runSubtaskEditCommits(std::weak_ptr<TaskDetailStore> weak,
                                                         domain::SubtaskId subtaskID) {
    auto self = weak.lock();
    while (self) {
        // Cleared before the draft is read. A request made from here on, while the write waits, is
        // found again after the write and leads to another pass.
        self->subtaskEditCommitRequested_.erase(subtaskID);
        const auto draft = self->subtaskEditDrafts_.find(subtaskID);
        const domain::Subtask* subtask =
            self->task_ ? findTaskSubtask(*self->task_, subtaskID) : nullptr;
        if (draft == self->subtaskEditDrafts_.end() || subtask == nullptr) {
            break;
        }
        const auto text =
            app_logic::TaskDetailSubtaskEditLogic::textToSave(draft->second, subtask->text.value);
        if (!text) {
            // There is nothing to write, but an edit that was asked to end must still be closed.
            // The draft is passed as a copy because finishSubtaskEdit replaces the map that owns
            // it.
            if (self->subtaskEditEndsEditing_.contains(subtaskID)) {
                self->finishSubtaskEdit(subtaskID, std::string(draft->second));
            }
            break;
        }
        // Shared because the callback is moved into runSubtaskWrite, while the code is read here
        // after the await. It stays empty for failures that are shown as a notice.
        auto failureCode = std::make_shared<std::optional<std::string>>();
        ChildWriteFailure onFailure = [failureCode](const std::string& code) {
            *failureCode = code;
        };
        SubtaskWrite action = [subtaskID, text = *text](app_logic::SubtaskActions actions,
                                                        domain::Task snapshot) {
            const auto* current = findTaskSubtask(snapshot, subtaskID);
            if (current == nullptr) {
                return refusedSubtaskWrite(domain::kSubtaskNotFound);
            }
            // The completion state comes from the snapshot read when the write's turn comes, so
            // saving text does not undo a toggle that was queued before it.
            const bool completed = current->completed;
            return writtenSubtaskTask(
                actions.update(std::move(snapshot), subtaskID, completed, text));
        };
        self.reset();
        auto writing = runSubtaskWrite(weak, std::move(onFailure), {}, std::move(action));
        const bool written = co_await std::move(writing);
        if (!(self = weak.lock())) {
            co_return;
        }
        // A draft typed on meanwhile keeps its own code.
        if (const auto now = self->subtaskEditDrafts_.find(subtaskID);
            now != self->subtaskEditDrafts_.end() && now->second == *text) {
            self->setSubtaskEditErrorCode(subtaskID, *failureCode);
        }
        // After a failure the draft stays for another try, and the loop ends even if a commit was
        // requested meanwhile.
        if (!written) {
            break;
        }
        // Has no effect if the draft has changed since. If "Milk" was written while the user typed
        // "Milk 2" and asked to commit, the draft stays and the request below brings a second pass
        // for "Milk 2".
        self->finishSubtaskEdit(subtaskID, *text);
        if (!self->subtaskEditCommitRequested_.contains(subtaskID)) {
            break;
        }
    }
    if (self) {
        // No await lies between the last check for a request and these lines, so a request made on
        // the main thread cannot get lost between them. The next one starts a new task.
        self->subtaskEditTasks_.erase(subtaskID);
        self->subtaskEditCommitRequested_.erase(subtaskID);
        self->subtaskEditEndsEditing_.erase(subtaskID);
    }
}

// Closes a draft whose text is stored. An edit that is ending loses its draft and the editing
// mark; one that goes on keeps a draft set to the task's text, or loses it if the subtask is gone.
void TaskDetailStore::finishSubtaskEdit(const domain::SubtaskId& subtaskID,
                                        const std::string& savedText) {
    const auto draft = subtaskEditDrafts_.find(subtaskID);
    if (draft == subtaskEditDrafts_.end() || draft->second != savedText) {
        return;
    }
    setSubtaskEditErrorCode(subtaskID, std::nullopt);
    // Changed on a copy and assigned once, so the change signal is sent a single time and not at
    // all when the result is equal.
    auto drafts = subtaskEditDrafts_;
    if (subtaskEditEndsEditing_.contains(subtaskID)) {
        drafts.erase(subtaskID);
        if (editingSubtaskID_ == subtaskID.value) {
            runtime::assignIfChanged(editingSubtaskID_, std::nullopt,
                                     [this] { Q_EMIT editingSubtaskIDChanged(); });
        }
    } else if (const auto* subtask = task_ ? findTaskSubtask(*task_, subtaskID) : nullptr) {
        drafts[subtaskID] = subtask->text.value;
    } else {
        drafts.erase(subtaskID);
    }
    runtime::assignIfChanged(subtaskEditDrafts_, std::move(drafts),
                             [this] { Q_EMIT subtaskEditDraftsChanged(); });
}

void TaskDetailStore::setSubtaskEditErrorCode(const domain::SubtaskId& subtaskID,
                                              std::optional<std::string> code) {
    auto codes = subtaskEditErrorCodes_;
    if (code) {
        codes.insert_or_assign(subtaskID, std::move(*code));
    } else {
        codes.erase(subtaskID);
    }
    runtime::assignIfChanged(subtaskEditErrorCodes_, std::move(codes),
                             [this] { Q_EMIT subtaskEditErrorCodesChanged(); });
}

QCoro::Task<void> TaskDetailStore::commitSubtaskEdits(std::weak_ptr<TaskDetailStore> weak,
                                                      bool endsEditing) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    // The ids are collected first because finished commits replace the draft map, and the awaits
    // below would leave an iterator into it dangling.
    std::vector<domain::SubtaskId> drafted;
    for (const auto& [subtaskID, text] : self->subtaskEditDrafts_) {
        drafted.push_back(subtaskID);
    }
    for (const domain::SubtaskId& subtaskID : drafted) {
        if (!(self = weak.lock())) {
            co_return;
        }
        // One subtask after the other. A draft that disappeared during an earlier wait gives no
        // handle and is passed over.
        if (const auto running = self->requestSubtaskEditCommit(subtaskID, endsEditing)) {
            self.reset();
            auto finished = running->value();
            co_await std::move(finished);
        }
    }
}

}  // namespace quorla::app_composition
