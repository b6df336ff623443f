// What a task detail host derives from its store for the screen: the texts of the inputs' error
// codes, the label of a member and the schedule summary of the task.
#pragma once

#include <optional>
#include <string>

#include "Domain/Task/Task.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/TaskDetail/TaskDetailScheduleSummary.h"

namespace quorla::ui::TaskDetailHostValues {

// The required or too-long text for those two title codes; none for any other code or none.
[[nodiscard]] std::optional<std::string> titleError(const std::optional<std::string>& code,
                                                    l10n::AppLocale locale);
// The input's too-long text whenever a code is set, whatever the code.
[[nodiscard]] std::optional<std::string> noteError(const std::optional<std::string>& code,
                                                   l10n::AppLocale locale);
[[nodiscard]] std::optional<std::string> subtaskError(const std::optional<std::string>& code,
                                                      l10n::AppLocale locale);
[[nodiscard]] std::optional<std::string> commentError(const std::optional<std::string>& code,
                                                      l10n::AppLocale locale);

// A member who left is a former member; otherwise the display name when there is one, else "you"
// for the signed-in user and an unnamed member for anybody else.
[[nodiscard]] std::string memberLabel(const std::optional<std::string>& displayName,
                                      bool isSignedInUser, bool hasNoMembership,
                                      l10n::AppLocale locale);

// The task's due, recurrence kind (none for a code no kind has), due of each appearance and
// reminders; without a task nothing but the zone.
[[nodiscard]] TaskDetailScheduleSummary scheduleSummary(const std::optional<domain::Task>& task,
                                                        std::string deviceTimeZone);

}  // namespace quorla::ui::TaskDetailHostValues
