// The composer's edits; each does nothing while a submission runs.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "AppComposition/TaskList/Store/TaskListNoticeKeys.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"

namespace quorla::app_composition {
namespace {

// The schedule form's codes for fields that cannot make a due yet: the form stays open with them.
bool keepsScheduleForm(const app_logic::TaskListScheduleError& error) {
    // An error with any other code is not kept in the form; it ends in applyComposerDue, which
    // raises a notice.
    constexpr std::array<std::string_view, 3> codes{"TASK_SCHEDULE_DATE_INVALID",
                                                    "TASK_SCHEDULE_TIME_INVALID",
                                                    "TASK_SCHEDULE_LOCAL_TIME_INVALID"};
    return std::ranges::find(codes, error.code) != codes.end();
}

}  // namespace

// Like the other edits, it changes a copy of the draft and writes it back once, so observers never
// see the text changed but the old error still set.
void TaskListStore::changeComposerText(std::string text) {
    if (composerDraft_.creating) {
        return;
    }
    refreshClock();
    auto draft = composerDraft_;
    draft.state =
        app_logic::TaskListComposerLogic::changeText(std::move(draft.state), std::move(text));
    draft.errorCode.reset();
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
}

// Leaves the error code and the kept schedule fields alone, so moving the focus loses neither.
void TaskListStore::changeComposerFocus(bool focused) {
    if (composerDraft_.creating) {
        return;
    }
    auto draft = composerDraft_;
    draft.state = app_logic::TaskListComposerLogic::changeFocus(std::move(draft.state), focused);
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
}

void TaskListStore::toggleComposerDue() {
    if (composerDraft_.creating) {
        return;
    }
    // Refreshed before the suggestion is computed, since a phrase in the text is resolved against
    // the current time.
    refreshClock();
    auto draft = composerDraft_;
    // Kept fields would otherwise still win in composerScheduleFields and hide the due the toggle
    // sets or removes.
    draft.scheduleDraft.reset();
    // With a phrase applied the toggle removes it, so no suggestion is passed.
    const auto suggestion = draft.state.applied ? std::nullopt
                                                : app_logic::TaskListComposerLogic::suggestion(
                                                      draft.state.text, dueEnvironment());
    draft.state = app_logic::TaskListComposerLogic::toggle(std::move(draft.state), suggestion);
    draft.errorCode.reset();
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
}

void TaskListStore::selectComposerDue(app_logic::ComposerQuickDueDay day) {
    if (composerDraft_.creating) {
        return;
    }
    auto draft = composerDraft_;
    draft.scheduleDraft.reset();
    // Written before the quick due is computed, so the kept fields are gone even if that fails and
    // applyComposerDue only raises a notice.
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
    refreshClock();
    // Taken from the draft alone, not from composerDue, so the Today tab's fallback does not count
    // as a due the user had set.
    const auto current = composerDraft_.state.due().value_or(domain::Due{});
    applyComposerDue(app_logic::TaskListComposerLogic::quickDue(day, current, dueEnvironment()));
}

// Afterwards composerDue may still return a due: on the Today tab, a draft without one falls back
// to today.
void TaskListStore::clearComposerDue() {
    if (composerDraft_.creating) {
        return;
    }
    auto draft = composerDraft_;
    draft.scheduleDraft.reset();
    draft.state = app_logic::TaskListComposerLogic::clearDue(std::move(draft.state));
    draft.errorCode.reset();
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
}

// With the schedule form open, the day goes into its fields, even incomplete ones. Otherwise it is
// combined with the current due, including the Today fallback, and applied directly.
void TaskListStore::selectComposerDay(const app_logic::TaskScheduleDay& day) {
    if (composerDraft_.creating) {
        return;
    }
    refreshClock();
    const auto environment = dueEnvironment();
    if (composerDraft_.scheduleDraft) {
        selectComposerSchedule(app_logic::TaskScheduleCalendarLogic::select(
            day, *composerDraft_.scheduleDraft, environment.deviceTimeZone));
        return;
    }
    auto result = app_logic::TaskListComposerLogic::due(
        day, composerDue(environment).value_or(domain::Due{}), environment);
    // For example, a kept time of 02:30 on a day when clocks jump from 02:00 to 03:00 makes no
    // due. Rather than lose the choice, the form opens with the new day for the user to correct.
    if (!result && keepsScheduleForm(result.error())) {
        // The kept time may not exist on the new day: the form opens on that day instead.
        if (const auto fields = composerScheduleFields(environment)) {
            const auto selected = app_logic::TaskScheduleCalendarLogic::select(
                day, *fields, environment.deviceTimeZone);
            // The form opens only if its fields fail as well. If they would make a due, the first
            // error stands and is reported below.
            if (!app_logic::TaskListComposerLogic::due(selected)) {
                selectComposerSchedule(selected);
                return;
            }
        }
    }
    applyComposerDue(std::move(result));
}

// Has three outcomes: valid fields become the due, fields that cannot make a due yet are kept in
// the draft, and any other error raises a notice.
void TaskListStore::selectComposerSchedule(const app_logic::TaskScheduleFormFields& fields) {
    if (composerDraft_.creating) {
        return;
    }
    auto result = app_logic::TaskListComposerLogic::due(fields);
    if (!result && keepsScheduleForm(result.error())) {
        auto draft = composerDraft_;
        // Only the fields are stored. The draft's earlier due stays in place until the fields make
        // a valid one.
        draft.scheduleDraft = fields;
        write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
        return;
    }
    applyComposerDue(std::move(result));
}

// The common end of the quick days, the calendar and the schedule form. On an error it raises a
// notice and leaves the draft as it is.
void TaskListStore::applyComposerDue(
    std::expected<domain::Due, app_logic::TaskListScheduleError> result) {
    if (!result) {
        raiseNotice(TaskListNoticeKeys::kDueFailed);
        return;
    }
    // The text keeps a phrase an applied suggestion removed from it.
    auto draft = composerDraft_;
    // The fields have served their purpose: from here composerScheduleFields derives them from the
    // due itself.
    draft.scheduleDraft.reset();
    draft.state =
        app_logic::TaskListComposerLogic::selectDue(std::move(draft.state), std::move(*result));
    draft.errorCode.reset();
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
}

// Only members of the ready workspace can be toggled; another ID is ignored without a notice.
void TaskListStore::toggleComposerAssignee(const std::string& userID) {
    const auto* state = ready();
    if (composerDraft_.creating || state == nullptr ||
        std::ranges::none_of(state->workspace.memberships,
                             [&userID](const domain::Membership& membership) {
                                 return membership.userId.value == userID;
                             })) {
        return;
    }
    auto draft = composerDraft_;
    draft.state = app_logic::TaskListComposerLogic::toggleAssignee(std::move(draft.state),
                                                                   domain::UserId{userID});
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
}

// Needs no ready account, unlike the toggle, because no ID has to be checked against the
// memberships.
void TaskListStore::clearComposerAssignees() {
    if (composerDraft_.creating) {
        return;
    }
    auto draft = composerDraft_;
    draft.state = app_logic::TaskListComposerLogic::setAssignees(std::move(draft.state), {});
    write(composerDraft_, std::move(draft), &TaskListStore::composerDraftChanged);
}

}  // namespace quorla::app_composition
