// The reopen-all action of a list's completed rows, as the host hands it to the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quorla::ui {

// Equal when every field but the callbacks is.
struct TaskListReopenAllAction {
    // A reopen-all runs; the heading's button is disabled meanwhile.
    bool busy = false;
    // Present while the confirmation is to be shown: how many tasks it reopens.
    std::optional<std::int64_t> confirmationCount;
    // Asks for a reopen-all of the list with this identifier; the host answers with the count.
    std::function<void(const std::string& listID)> onRequest;
    std::function<void()> onCancel;
    std::function<void()> onConfirm;

    bool operator==(const TaskListReopenAllAction& other) const {
        return busy == other.busy && confirmationCount == other.confirmationCount;
    }
};

}  // namespace quorla::ui
