// What travels with a task row's drag inside the application, and which side of the row a drop
// takes. Qt-free: the rows' drag source and drop target read these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::ui::MacTaskListRowReordering {

// The drag's only key: the application's reverse-DNS prefix and ".task-reorder".
[[nodiscard]] std::string dragKey();

// The payload of the row of `taskID`: {"taskID":"<id>"}, as nlohmann writes it.
[[nodiscard]] std::string dragPayload(std::string_view taskID);

// The task of a payload: an object of exactly one member, "taskID", a string; none for anything
// else (not JSON, another shape, another member type).
[[nodiscard]] std::optional<std::string> draggedTaskID(std::string_view payload);

// Whether a drop `y` points below a row's top (the row's laid-out `height`, 0 before it was ever
// laid out) goes after the row: the lower half, the middle included.
[[nodiscard]] bool dropsAfter(double y, double height);

}  // namespace quorla::ui::MacTaskListRowReordering
