// The queue that decides which thumbnails of a task's attachments load, a few at a time, in the
// task's order.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::app_logic {

enum class TaskAttachmentPreviewPhase { waiting, loading, loaded, failed };

struct TaskAttachmentPreviewItem {
    std::string id;
    std::string mimeType;

    bool operator==(const TaskAttachmentPreviewItem&) const = default;
};

// A plain value owned by one screen's store. The owner cancels the loads that sync and suspend
// return and reports each load's end through finish; a late finish changes nothing.
class TaskAttachmentPreviewState {
public:
    static constexpr int defaultMaxConcurrentLoads = 2;

    // At least one load at a time.
    explicit TaskAttachmentPreviewState(int maxConcurrentLoads = defaultMaxConcurrentLoads);

    // The six image types; a PDF has no thumbnail.
    [[nodiscard]] static bool isPreviewable(std::string_view mimeType);

    [[nodiscard]] int maxConcurrentLoads() const { return maxConcurrentLoads_; }
    [[nodiscard]] const std::vector<std::string>& order() const { return order_; }
    [[nodiscard]] bool suspended() const { return suspended_; }
    [[nodiscard]] std::optional<TaskAttachmentPreviewPhase> phase(const std::string& id) const;

    // Takes the previewable items, the first of each identifier, as the new order; a known
    // identifier keeps its phase, a new one waits. Answers the dropped identifiers, whose loads
    // must be cancelled.
    std::vector<std::string> sync(const std::vector<TaskAttachmentPreviewItem>& items);

    // The waiting identifiers that start loading now, in order; none while suspended.
    std::vector<std::string> startNext();

    void finish(const std::string& id, bool succeeded);

    // Queues a failed load again.
    bool retry(const std::string& id);

    // Sends the running loads back to waiting and answers them, to be cancelled.
    std::vector<std::string> suspend();
    void resume();

    bool operator==(const TaskAttachmentPreviewState&) const = default;

private:
    int maxConcurrentLoads_;
    std::vector<std::string> order_;
    std::map<std::string, TaskAttachmentPreviewPhase> phases_;
    bool suspended_ = false;
};

}  // namespace quorla::app_logic
