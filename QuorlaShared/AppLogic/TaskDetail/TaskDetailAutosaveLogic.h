// The title and note autosave as a pure state machine: which content a flush saves, with at most
// one save in flight and the strongest trigger queued behind it.
#pragma once

#include <optional>
#include <string_view>

#include "AppLogic/TaskDetail/TaskDetailAutosave.h"

namespace quorla::app_logic::TaskDetailAutosaveLogic {

// The next state and its effects for one event. Total: every state and event has an answer.
[[nodiscard]] TaskDetailAutosaveTransition transition(const TaskDetailAutosaveState& state,
                                                      const TaskDetailAutosaveEvent& event);

// What a flush with `trigger` is to do. Nothing while deleted. Blur refuses an invalid title and
// sends the draft note whatever its length; leave reverts an invalid title to the saved one;
// background and interval leave an invalid title out silently. Except on blur, a note over 10000
// scalars is replaced by the saved note.
[[nodiscard]] TaskDetailAutosavePlan plan(const TaskDetailContentDraft& draft,
                                          const TaskDetailContentDraft& saved, bool deleted,
                                          TaskDetailAutosaveTrigger trigger);

// One field merged with a stored version: a remote text equal to `saved` changes nothing;
// otherwise it becomes the saved text, and the draft too unless it holds an unsaved edit.
[[nodiscard]] TaskDetailDraftFieldSync syncDraftField(std::string_view draft,
                                                      std::string_view saved,
                                                      std::string_view remote);

// `required` for an empty title, `tooLong` beyond 200 scalars, none otherwise (spaces included).
[[nodiscard]] std::optional<TaskDetailTitleIssue> titleIssue(std::string_view title);

}  // namespace quorla::app_logic::TaskDetailAutosaveLogic
