/*
 * Derives what a task row draws, says and offers from its data, without keeping state.
 * visibleItems is the shared base: metaItems turns its result into drawn items and spokenLabel
 * into words, so both follow the same settings and order. Texts for people go through the
 * translator the caller passes in, while the drawn due, counts and progress bypass it. The
 * remaining functions map an appearance, a style, a size or a set of flags to a choice.
 */
#include "UI/TaskList/TaskListRowViewLogic.h"

#include <string_view>

#include "AppLogic/TaskList/TaskRowDisplayLogic.h"
#include "UI/ViewState/InitialViewState.h"

namespace quorla::ui::TaskListRowViewLogic {

namespace {

using design_tokens::SemanticColorTokenPath;
using firestore::TaskRowDisplayItem;

// Gives plain digits without grouping in any locale: 1200 becomes "1200".
std::string decimal(std::int64_t value) {
    return std::to_string(value);
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        // The test looks at the text so far, not at the position, so empty parts at the start
        // leave no stray separator: "", "A", "B" gives "A, B". An empty part after that still gets
        // its separator.
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

// Each optional has a fallback here, so a missing due or recurrence gives empty text and a missing
// subtask counts as 0 of 0. metaItems has no such fallbacks.
std::string spokenPart(TaskRowDisplayItem item, const TaskListRowViewData& data,
                       const app_logic::TranslateFunction& translate) {
    switch (item) {
        case TaskRowDisplayItem::assignee: {
            std::vector<std::string> names;
            for (const TaskListRowAssignee& assignee : data.assignees) {
                names.push_back(assignee.name);
            }
            return joined(names, ", ");
        }
        case TaskRowDisplayItem::dueDate:
            return data.due ? data.due->text : std::string();
        case TaskRowDisplayItem::recurrence:
            return data.recurrence.value_or(std::string());
        case TaskRowDisplayItem::description:
            return translate("taskList.hasDescriptionLabel", {});
        case TaskRowDisplayItem::subtask:
            // The host's own wording wins over the catalog's. Without it, 2 of 5 reaches the
            // catalog text as "2" and "5".
            if (data.subtask && data.subtask->accessibilityLabel) {
                return *data.subtask->accessibilityLabel;
            }
            return translate("taskList.subtaskProgressLabel",
                             {{"done", decimal(data.subtask ? data.subtask->done : 0)},
                              {"total", decimal(data.subtask ? data.subtask->total : 0)}});
        case TaskRowDisplayItem::comments:
            return translate("taskList.commentCountLabel", {{"count", decimal(data.commentCount)}});
        case TaskRowDisplayItem::attachments:
            return translate("taskList.attachmentCountLabel",
                             {{"count", decimal(data.attachmentCount)}});
    }
    return {};
}

}  // namespace

// Reduces the row to the flags and counts the display logic takes, so the choice of items cannot
// depend on any text. A task without subtasks and one whose total is 0 look the same to it.
// Neighbouring arguments share a type, so their order needs care.
std::vector<TaskRowDisplayItem> visibleItems(const TaskListRowViewData& data,
                                             const firestore::TaskRowDisplayConfig& settings) {
    return app_logic::TaskRowDisplayLogic::visibleItems(
        settings, !data.assignees.empty(), data.due.has_value(), data.hasMemo,
        data.subtask ? data.subtask->total : 0, data.commentCount, data.attachmentCount,
        data.recurrence.has_value());
}

std::vector<TaskListRowMetaItem> metaItems(const TaskListRowViewData& data,
                                           const firestore::TaskRowDisplayConfig& settings,
                                           TaskListRowAppearance appearance,
                                           const TaskRowIdentifiers& identifiers) {
    // Stops the build if the attachment presentation is changed, because the attachments case
    // below draws nothing but a number.
    static_assert(kTaskRowAttachmentPresentation == TaskRowAttachmentPresentation::count,
                  "rows draw the attachments as a count");
    const SemanticColorTokenPath meta = metaColor(appearance);
    std::vector<TaskListRowMetaItem> items;
    for (const TaskRowDisplayItem item : visibleItems(data, settings)) {
        TaskListRowMetaItem drawn;
        drawn.item = item;
        drawn.color = meta;
        switch (item) {
            case TaskRowDisplayItem::assignee:
                drawn.identifier = identifiers.assignees();
                for (const TaskListRowAssignee& assignee : data.assignees) {
                    // Each avatar gets its own identifier from the user's ID, next to the one for
                    // the whole assignee item.
                    drawn.avatars.push_back({identifiers.assignee(assignee.id()), assignee.avatar});
                }
                break;
            case TaskRowDisplayItem::dueDate:
                drawn.identifier = identifiers.due();
                // The due, recurrence and subtask cases dereference their optionals unchecked.
                // They rely on visibleItems listing such an item only when the task has the data;
                // reading an empty optional is undefined behaviour.
                drawn.text = data.due->text;
                // Completing a task ends the warning: a signalled due on a completed row keeps the
                // meta colour set above, which is textDisabled for previousCompleted.
                if (data.due->tone == TaskListRowDueTone::signal && !data.completed) {
                    drawn.color = SemanticColorTokenPath::statusWarning;
                }
                break;
            case TaskRowDisplayItem::recurrence:
                drawn.identifier = identifiers.recurrence();
                drawn.text = *data.recurrence;
                drawn.symbol = "repeat";
                break;
            // Only the symbol is set, since the row data knows whether there is a note but not
            // what it says.
            case TaskRowDisplayItem::description:
                drawn.identifier = identifiers.memo();
                drawn.symbol = "text.alignleft";
                break;
            case TaskRowDisplayItem::subtask:
                drawn.identifier = identifiers.subtask();
                // For example, 2 done of 5 is drawn as "2/5". The spoken form is built separately
                // in spokenPart.
                drawn.text = decimal(data.subtask->done) + "/" + decimal(data.subtask->total);
                drawn.symbol = "checkmark";
                break;
            case TaskRowDisplayItem::comments:
                drawn.identifier = identifiers.comments();
                drawn.text = decimal(data.commentCount);
                drawn.symbol = "bubble.right";
                break;
            case TaskRowDisplayItem::attachments:
                drawn.identifier = identifiers.attachments();
                drawn.text = decimal(data.attachmentCount);
                drawn.symbol = "paperclip";
                break;
        }
        items.push_back(std::move(drawn));
    }
    return items;
}

SemanticColorTokenPath metaColor(TaskListRowAppearance appearance) {
    return appearance == TaskListRowAppearance::previousCompleted
               ? SemanticColorTokenPath::textDisabled
               : SemanticColorTokenPath::textSecondary;
}

// A row with context "Today", title "Pay rent" and a visible due "Fri" reads "Today, Pay rent,
// Fri". The due's tone is not spoken, and an item the settings hide is not spoken either.
std::string spokenLabel(const TaskListRowViewData& data,
                        const firestore::TaskRowDisplayConfig& settings,
                        const app_logic::TranslateFunction& translate) {
    std::vector<std::string> parts;
    if (data.accessibilityContext) {
        parts.push_back(*data.accessibilityContext);
    }
    parts.push_back(data.title);
    for (const TaskRowDisplayItem item : visibleItems(data, settings)) {
        parts.push_back(spokenPart(item, data, translate));
    }
    return joined(parts, ", ");
}

std::string completionLabel(const TaskListRowViewData& data,
                            const app_logic::TranslateFunction& translate) {
    // The label names what activating the control will do, so a completed task gets the reopen
    // text. completionValue names the present state instead.
    return translate(data.completed ? "taskList.reopenTaskAccessibilityLabel"
                                    : "taskList.completeTaskAccessibilityLabel",
                     {{"task", data.title}});
}

std::string completionValue(bool completed, const app_logic::TranslateFunction& translate) {
    return translate(completed ? "task.status.completed" : "task.status.open", {});
}

// The order of these checks is the order in which actionDescription lists the actions. Selecting
// holds back only more and delete; whether a move is offered rests on the caller's flags alone.
std::vector<TaskListRowAction> actions(const TaskListRowActionsGiven& given, bool selecting) {
    std::vector<TaskListRowAction> offered;
    if (given.more && !selecting) {
        offered.push_back(TaskListRowAction::more);
    }
    if (given.moveEarlier) {
        offered.push_back(TaskListRowAction::moveEarlier);
    }
    if (given.moveLater) {
        offered.push_back(TaskListRowAction::moveLater);
    }
    if (given.deleteTask && !selecting) {
        offered.push_back(TaskListRowAction::deleteTask);
    }
    return offered;
}

std::string actionTitle(TaskListRowAction action, const app_logic::TranslateFunction& translate) {
    switch (action) {
        case TaskListRowAction::more:
            return translate("taskDetail.moreMenuLabel", {});
        case TaskListRowAction::moveEarlier:
            return translate("taskDetail.moveEarlierLabel", {});
        case TaskListRowAction::moveLater:
            return translate("taskDetail.moveLaterLabel", {});
        // Delete shares the return after the switch, so each path yields a title.
        case TaskListRowAction::deleteTask:
            break;
    }
    return translate("taskList.menu.delete", {});
}

std::optional<int> titleLineLimit(DynamicTypeSize size) {
    // The comparison needs DynamicTypeSize declared from small to large with the accessibility
    // sizes last. A size inserted out of order would change which titles wrap.
    return size >= DynamicTypeSize::accessibility1 ? std::nullopt : std::optional<int>(1);
}

std::size_t metaCandidate(std::span<const double> widths, double spacing, double available) {
    double used = 0;
    std::size_t fitting = 0;
    for (std::size_t k = 0; k < widths.size(); ++k) {
        // Spacing is added before each item but the first. Widths 40, 30 and 50 with spacing 8 add
        // up to 40, 78 and 136, so 100 available gives 2.
        used += widths[k] + (k > 0 ? spacing : 0);
        // An exact fit still counts. The loop stops at the first item that is too wide and does
        // not try narrower ones after it, because the answer is a count of leading items. No
        // widths at all also gives 0.
        if (used > available) {
            break;
        }
        fitting = k + 1;
    }
    return fitting;
}

// Picks between the two checkmark styles only; fill reaches ringColors when a caller names it.
TaskListCompletionRingStyle ringStyle(TaskListRowAppearance appearance) {
    return appearance == TaskListRowAppearance::previousCompleted
               ? TaskListCompletionRingStyle::mutedCheckmark
               : TaskListCompletionRingStyle::checkmark;
}

TaskListCompletionRingColors ringColors(TaskListCompletionRingStyle style, bool completed) {
    // Completion changes only this ring colour, and only for fill and checkmark. Their disc and
    // checkmark colours are the same in both states, so the result alone does not tell whether the
    // task is completed.
    const SemanticColorTokenPath ring =
        completed ? SemanticColorTokenPath::accentDefault : SemanticColorTokenPath::textSecondary;
    switch (style) {
        case TaskListCompletionRingStyle::fill:
            return {ring, SemanticColorTokenPath::accentDefault, std::nullopt};
        case TaskListCompletionRingStyle::checkmark:
            return {ring, SemanticColorTokenPath::accentDefault,
                    SemanticColorTokenPath::accentOnAccent};
        case TaskListCompletionRingStyle::mutedCheckmark:
            break;
    }
    // The muted style ignores completed: ring and checkmark share the disabled text colour, and
    // there is no disc.
    return {SemanticColorTokenPath::textDisabled, std::nullopt,
            SemanticColorTokenPath::textDisabled};
}

// Taken from metaColor so that a completed title and its meta line stay in one colour; a change
// there changes both.
SemanticColorTokenPath titleDoneColor(TaskListRowAppearance appearance) {
    return metaColor(appearance);
}

}  // namespace quorla::ui::TaskListRowViewLogic
