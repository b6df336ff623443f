/*
 * Leaves building and normalising the settings to TaskRowDisplayConfig and filters its order down
 * to what one row shows. visibleItems reads the settings and the facts about the task passed in,
 * and changes neither.
 */
#include "AppLogic/TaskList/TaskRowDisplayLogic.h"

#include <algorithm>

namespace quorla::app_logic::TaskRowDisplayLogic {

firestore::TaskRowDisplayConfig defaultSettings() {
    return firestore::TaskRowDisplayConfig::defaultValue();
}

firestore::TaskRowDisplayConfig settings(
    std::span<const firestore::TaskRowDisplayItem> order,
    std::span<const firestore::TaskRowDisplayItem> hiddenItems) {
    return firestore::TaskRowDisplayConfig(order, hiddenItems);
}

firestore::TaskRowDisplayConfig normalize(std::span<const std::string> order,
                                          std::span<const std::string> hiddenItems) {
    return firestore::TaskRowDisplayConfig::fromRawNames(order, hiddenItems);
}

std::vector<firestore::TaskRowDisplayItem> visibleItems(
    const firestore::TaskRowDisplayConfig& settings, bool hasAssignee, bool hasDueDate,
    bool hasDescription, std::int64_t subtaskTotal, std::int64_t commentCount,
    std::int64_t attachmentCount, bool hasRecurrence) {
    // Answers only whether the task has something to show for an item; whether the user hid it is
    // tested separately in the loop.
    const auto hasContent = [&](firestore::TaskRowDisplayItem item) {
        switch (item) {
            case firestore::TaskRowDisplayItem::assignee:
                return hasAssignee;
            case firestore::TaskRowDisplayItem::dueDate:
                return hasDueDate;
            case firestore::TaskRowDisplayItem::recurrence:
                return hasRecurrence;
            case firestore::TaskRowDisplayItem::description:
                return hasDescription;
            case firestore::TaskRowDisplayItem::subtask:
                return subtaskTotal > 0;
            case firestore::TaskRowDisplayItem::comments:
                return commentCount > 0;
            case firestore::TaskRowDisplayItem::attachments:
                return attachmentCount > 0;
        }
        // A value outside the cases above counts as having no content, so it is never shown.
        return false;
    };
    const auto& hidden = settings.hiddenItems();
    std::vector<firestore::TaskRowDisplayItem> visible;
    // Walking the order, not the hidden list, is what preserves the user's sequence. With the
    // order assignee, dueDate, comments, dueDate hidden, an assignee set and no comments, only
    // assignee is left.
    for (const auto item : settings.order()) {
        if (std::find(hidden.begin(), hidden.end(), item) == hidden.end() && hasContent(item)) {
            visible.push_back(item);
        }
    }
    return visible;
}

}  // namespace quorla::app_logic::TaskRowDisplayLogic
