// The schedule, recurrence, assignee and subtask-edit forms: each edit changes a draft and records
// it; nothing is validated before the commit, and nothing is taken while the detail is read-only.
#include <algorithm>
#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/TaskDetail/TaskDetailScheduleLogic.h"
#include "AppLogic/TaskDetail/TaskRecurrenceFormLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "Domain/Time/Instant.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

// Common end of every schedule edit: change a copy, publish it, then start or extend the commit
// deadline. It dereferences scheduleDraft_ without a test, so callers must have checked that a
// draft exists.
void TaskDetailStore::editScheduleDraft(app_logic::TaskDetailScheduleDraft value) {
    auto draft = *scheduleDraft_;
    draft.edit(std::move(value));
    setScheduleDraft(std::move(draft));
    recordDraftEdit();
}

// Assignee counterpart of editScheduleDraft, with the same precondition on assigneeDraft_.
void TaskDetailStore::editAssigneeDraft(std::unordered_set<domain::UserId> value) {
    auto draft = *assigneeDraft_;
    draft.edit(std::move(value));
    setAssigneeDraft(std::move(draft));
    recordDraftEdit();
}

void TaskDetailStore::setScheduleFields(const app_logic::TaskScheduleFormFields& fields) {
    // Equal fields return early, so a form that writes back what it was given neither marks an
    // edit nor touches the commit deadline.
    if (isReadOnly() || !scheduleDraft_ || scheduleDraft_->draft.fields == fields) {
        return;
    }
    auto edited = scheduleDraft_->draft;
    edited.fields = fields;
    editScheduleDraft(std::move(edited));
}

app_logic::TaskRecurrenceFormInput TaskDetailStore::recurrenceFields() const {
    if (scheduleDraft_) {
        return scheduleDraft_->draft.recurrenceFields;
    }
    // Without a draft the form still gets usable input: the fields of a task that does not repeat,
    // built for the current time and device time zone.
    return app_logic::TaskRecurrenceFormLogic::fields(std::nullopt, nowMilliseconds_(),
                                                      deviceTimeZone());
}

// Turns the fields a form hands in into those a draft should hold. Both the setter and the preview
// go through here, so a preview treats a choice the way choosing it would.
app_logic::TaskRecurrenceFormInput TaskDetailStore::chosenRecurrenceFields(
    const app_logic::TaskRecurrenceFormInput& fields, double baselineMilliseconds,
    double editedMilliseconds) const {
    auto baseline = app_logic::TaskRecurrenceFormLogic::fields(
        task_ ? task_->recurrence : std::nullopt, baselineMilliseconds, deviceTimeZone());
    // Settings that match the stored recurrence give back the baseline itself, so returning to the
    // stored choice is not treated as a new edit made at editedMilliseconds.
    if (app_logic::TaskRecurrenceFormLogic::sameSettings(fields, baseline)) {
        return baseline;
    }
    return app_logic::TaskRecurrenceFormLogic::edited(fields, editedMilliseconds);
}

void TaskDetailStore::setRecurrenceFields(const app_logic::TaskRecurrenceFormInput& fields) {
    if (isReadOnly() || !scheduleDraft_ || scheduleDraft_->draft.recurrenceFields == fields) {
        return;
    }
    const double baselineMilliseconds = nowMilliseconds_();
    auto chosen = chosenRecurrenceFields(fields, baselineMilliseconds, nowMilliseconds_());
    // The whole draft goes through changingRecurrence, rather than one field being set as in
    // setScheduleFields, so the other parts of the schedule can follow the new recurrence.
    editScheduleDraft(app_logic::TaskDetailScheduleLogic::changingRecurrence(scheduleDraft_->draft,
                                                                             std::move(chosen)));
}

app_logic::TaskRecurrenceDueFields TaskDetailStore::relativeDueFields() const {
    if (scheduleDraft_) {
        return scheduleDraft_->draft.relativeDueFields;
    }
    // Shown while there is no draft: relative due off, zero days and a time of 09:00.
    return {.enabled = false, .daysAfterAppearance = 0, .time = "09:00"};
}

void TaskDetailStore::setRelativeDueFields(const app_logic::TaskRecurrenceDueFields& fields) {
    if (isReadOnly() || !scheduleDraft_ || scheduleDraft_->draft.relativeDueFields == fields) {
        return;
    }
    auto edited = scheduleDraft_->draft;
    edited.relativeDueFields = fields;
    // Turning the relative due off also empties the reminder offsets. Both changes are made in one
    // edited copy, so they are published and recorded as a single edit.
    if (!fields.enabled) {
        edited.fields.reminderOffsetsSeconds.clear();
    }
    editScheduleDraft(std::move(edited));
}

std::vector<std::string> TaskDetailStore::recurrencePreview(std::string_view locale) const {
    if (!task_ || !scheduleDraft_) {
        return {};
    }
    return previewOf(scheduleDraft_->draft, nowMilliseconds_(), locale);
}

// Previews fields that have not been chosen yet. They are placed in a copy of the draft, so
// nothing is published and no edit is recorded.
std::vector<std::string> TaskDetailStore::recurrencePreview(
    const app_logic::TaskRecurrenceFormInput& fields, std::string_view locale) const {
    if (!task_ || !scheduleDraft_) {
        return {};
    }
    // Read once, so the baseline, the edit time and the start of the preview agree.
    const double now = nowMilliseconds_();
    auto draft = scheduleDraft_->draft;
    draft.recurrenceFields = chosenRecurrenceFields(fields, now, now);
    return previewOf(draft, now, locale);
}

// Shared end of both previews. It reads task_ without a test, so callers must have checked that a
// task is present.
std::vector<std::string> TaskDetailStore::previewOf(const app_logic::TaskDetailScheduleDraft& draft,
                                                    double nowMilliseconds,
                                                    std::string_view locale) const {
    const auto now = domain::InstantLogic::instantFromMilliseconds(nowMilliseconds);
    if (!now) {
        return {};
    }
    const auto appearances =
        app_logic::TaskDetailScheduleLogic::preview(draft, task_->completedAt, *now);
    if (!appearances) {
        return {};
    }
    const std::string zone = deviceTimeZone();
    std::vector<std::string> lines;
    for (const domain::RecurrenceAppearance& appearance : *appearances) {
        const auto display = app_logic::TaskScheduleFormLogic::formatDue(
            domain::ScheduledDue{.at = appearance.at, .timeZone = appearance.timeZone}, locale,
            zone);
        // One appearance that cannot be formatted empties the whole preview, while one without a
        // primary text is only skipped. Of three appearances, a failing second gives no lines, and
        // a second without primary text gives two.
        if (!display) {
            return {};
        }
        if (display->primary) {
            lines.push_back(*display->primary);
        }
    }
    return lines;
}

void TaskDetailStore::setSubtaskEditDraft(std::string text, const domain::SubtaskId& subtaskID) {
    // The order of the tests matters: task_ is read only after isReadOnly has answered false. A
    // subtask that is no longer in the task takes no draft.
    if (isReadOnly() || std::ranges::find(task_->subtasks, subtaskID, &domain::Subtask::id) ==
                            task_->subtasks.end()) {
        return;
    }
    const auto current = subtaskEditDrafts_.find(subtaskID);
    // Only an existing draft with the same text is skipped. The first call for a subtask creates
    // its draft even when the text equals the stored one.
    if (current != subtaskEditDrafts_.end() && current->second == text) {
        return;
    }
    auto drafts = subtaskEditDrafts_;
    drafts[subtaskID] = std::move(text);
    runtime::assignIfChanged(subtaskEditDrafts_, std::move(drafts),
                             [this] { Q_EMIT subtaskEditDraftsChanged(); });
    // The error belonged to the text just replaced, so it is cleared for this subtask and kept for
    // the others.
    if (subtaskEditErrorCodes_.contains(subtaskID)) {
        auto codes = subtaskEditErrorCodes_;
        codes.erase(subtaskID);
        runtime::assignIfChanged(subtaskEditErrorCodes_, std::move(codes),
                                 [this] { Q_EMIT subtaskEditErrorCodesChanged(); });
    }
    recordDraftEdit();
}

// Applies the text to the subtask being edited, and does nothing when there is none.
void TaskDetailStore::setSubtaskEditDraft(std::string text) {
    if (editingSubtaskID_) {
        setSubtaskEditDraft(std::move(text), domain::SubtaskId{*editingSubtaskID_});
    }
}

void TaskDetailStore::confirmAssignees(const std::set<std::string>& identities) {
    const auto* readyState = ready();
    if (isReadOnly() || !assigneeDraft_ || readyState == nullptr) {
        return;
    }
    auto selected = assigneeDraft_->draft;
    // Only members of the workspace are added or removed, so an assignee who is not among the
    // memberships stays. With a draft of a, b and x, members a, b and c, and identities b and c,
    // the result is b, c and x.
    for (const domain::Membership& membership : readyState->workspace.memberships) {
        if (identities.contains(membership.userId.value)) {
            selected.insert(membership.userId);
        } else {
            selected.erase(membership.userId);
        }
    }
    // Confirming an unchanged selection records no edit.
    if (selected != assigneeDraft_->draft) {
        editAssigneeDraft(std::move(selected));
    }
}

void TaskDetailStore::toggleAssignee(const std::string& userID) {
    const auto* readyState = ready();
    // An identifier that matches no membership is ignored, so toggling cannot add someone from
    // outside the workspace. It cannot remove such an assignee either.
    if (isReadOnly() || readyState == nullptr || !assigneeDraft_ ||
        std::ranges::none_of(readyState->workspace.memberships,
                             [&](const domain::Membership& membership) {
                                 return membership.userId.value == userID;
                             })) {
        return;
    }
    auto selected = assigneeDraft_->draft;
    const domain::UserId user{userID};
    // The erase returns how many entries it removed; zero means the user was not selected and is
    // added instead.
    if (!selected.erase(user)) {
        selected.insert(user);
    }
    editAssigneeDraft(std::move(selected));
}

}  // namespace quorla::app_composition
