// What a task row derives from its data: the meta items it can show and how, the labels screen
// readers read, the title's line limit, how many meta items fit, and the ring's colours. Pure.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "AppLogic/TaskList/TranslateFunction.h"
#include "DesignTokens/Colors/SemanticColorTokenPath.h"
#include "Domain/Core/RawValue.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayItem.h"
#include "UI/Identifiers/TaskRowIdentifiers.h"
#include "UI/TaskList/TaskListAvatarData.h"
#include "UI/TaskList/TaskListRowViewData.h"
#include "UI/Theme/DynamicTypeSize.h"

namespace quorla::ui {

// One item of the meta line as the row draws it.
struct TaskListRowMetaItem {
    struct Avatar {
        std::string identifier;
        TaskListAvatarData avatar;

        bool operator==(const Avatar&) const = default;
    };

    firestore::TaskRowDisplayItem item = firestore::TaskRowDisplayItem::assignee;
    std::string identifier;
    // Shown verbatim; empty for the assignees and the note.
    std::string text;
    // Our symbol drawn before the text; none for the assignees and the due.
    std::optional<std::string> symbol;
    design_tokens::SemanticColorTokenPath color =
        design_tokens::SemanticColorTokenPath::textSecondary;
    // The assignees' avatars, for the assignee item.
    std::vector<Avatar> avatars;

    bool operator==(const TaskListRowMetaItem&) const = default;
};

// What is drawn inside the completion ring: the disc, the disc with a checkmark, or a muted
// checkmark alone.
enum class TaskListCompletionRingStyle { fill, checkmark, mutedCheckmark };

// The ring's colours in one state; none where the style draws no disc or no checkmark.
struct TaskListCompletionRingColors {
    design_tokens::SemanticColorTokenPath ring;
    std::optional<design_tokens::SemanticColorTokenPath> disc;
    std::optional<design_tokens::SemanticColorTokenPath> checkmark;

    bool operator==(const TaskListCompletionRingColors&) const = default;
};

// What a row offers beside opening its task; each is a shortcut on the focused row.
enum class TaskListRowAction { more, moveEarlier, moveLater, deleteTask };

// The actions a row's caller gives it.
struct TaskListRowActionsGiven {
    bool more = false;
    bool moveEarlier = false;
    bool moveLater = false;
    bool deleteTask = false;

    bool operator==(const TaskListRowActionsGiven&) const = default;
};

namespace TaskListRowViewLogic {

// The display settings' items this task has, in their order (TaskRowDisplayLogic).
[[nodiscard]] std::vector<firestore::TaskRowDisplayItem> visibleItems(
    const TaskListRowViewData& data, const firestore::TaskRowDisplayConfig& settings);

// The visible items drawn: the due in `status.warning` while signalled and open, everything else
// in the meta colour; subtask progress as "done/total", counts in decimal digits; every
// assignee's avatar identified by its user identifier as it is.
[[nodiscard]] std::vector<TaskListRowMetaItem> metaItems(
    const TaskListRowViewData& data, const firestore::TaskRowDisplayConfig& settings,
    TaskListRowAppearance appearance, const TaskRowIdentifiers& identifiers);

// `text.disabled` for older completed rows, else `text.secondary`.
[[nodiscard]] design_tokens::SemanticColorTokenPath metaColor(TaskListRowAppearance appearance);

// The row's spoken label: the context, the title, then each visible item's spoken part, joined
// by ", ".
[[nodiscard]] std::string spokenLabel(const TaskListRowViewData& data,
                                      const firestore::TaskRowDisplayConfig& settings,
                                      const app_logic::TranslateFunction& translate);

// "Mark “title” completed" while open, "Mark “title” incomplete" once completed.
[[nodiscard]] std::string completionLabel(const TaskListRowViewData& data,
                                          const app_logic::TranslateFunction& translate);
// "Completed" or "Open".
[[nodiscard]] std::string completionValue(bool completed,
                                          const app_logic::TranslateFunction& translate);

// The row's actions in order, each offered only where its caller gave it: more and delete
// outside selection mode, the moves in both modes.
[[nodiscard]] std::vector<TaskListRowAction> actions(const TaskListRowActionsGiven& given,
                                                     bool selecting);
// The action's title from the catalog ("More actions", "Move earlier", ...).
[[nodiscard]] std::string actionTitle(TaskListRowAction action,
                                      const app_logic::TranslateFunction& translate);

// One line, or none (wrapping) at the accessibility sizes.
[[nodiscard]] std::optional<int> titleLineLimit(DynamicTypeSize size);

// The largest k whose first k widths plus `spacing` between them fit `available`; 0 when not
// even the first fits (the row then shows the first item alone, shortened).
[[nodiscard]] std::size_t metaCandidate(std::span<const double> widths, double spacing,
                                        double available);

[[nodiscard]] TaskListCompletionRingStyle ringStyle(TaskListRowAppearance appearance);
[[nodiscard]] TaskListCompletionRingColors ringColors(TaskListCompletionRingStyle style,
                                                      bool completed);
// The title's colour once completed: `text.disabled` for older completed rows, else
// `text.secondary`.
[[nodiscard]] design_tokens::SemanticColorTokenPath titleDoneColor(
    TaskListRowAppearance appearance);

}  // namespace TaskListRowViewLogic

}  // namespace quorla::ui

template <>
struct quorla::domain::RawValues<quorla::ui::TaskListRowAction> {
    using enum quorla::ui::TaskListRowAction;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::ui::TaskListRowAction>>({
        {more, "more"},
        {moveEarlier, "moveEarlier"},
        {moveLater, "moveLater"},
        {deleteTask, "delete"},
    });
};

template <>
struct quorla::domain::RawValues<quorla::ui::TaskListCompletionRingStyle> {
    using enum quorla::ui::TaskListCompletionRingStyle;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::ui::TaskListCompletionRingStyle>>({
            {fill, "fill"},
            {checkmark, "checkmark"},
            {mutedCheckmark, "mutedCheckmark"},
        });
};
