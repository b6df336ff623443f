// Where the composer's list choices survive relaunches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::app_composition {

// Texts under keys; met by the application's own preferences file.
class TaskListComposerListSelectionPersistence {
public:
    virtual ~TaskListComposerListSelectionPersistence() = default;

    // The text under `key`, or none.
    [[nodiscard]] virtual std::optional<std::string> string(std::string_view key) const = 0;
    // Stores `value` under `key`; none removes it.
    virtual void set(const std::optional<std::string>& value, std::string_view key) = 0;
};

}  // namespace quorla::app_composition
