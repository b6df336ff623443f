// Where the recent due-time history is kept between runs.
#pragma once

#include <optional>
#include <string_view>

#include <QByteArray>

namespace quorla::app_composition {

// The bytes stored under a key; met by the application's own preferences file.
class TaskDueTimeHistoryPersistence {
public:
    virtual ~TaskDueTimeHistoryPersistence() = default;

    // The bytes under `key`, or none.
    [[nodiscard]] virtual std::optional<QByteArray> data(std::string_view key) const = 0;
    // Stores `value` under `key`.
    virtual void set(QByteArray value, std::string_view key) = 0;
};

}  // namespace quorla::app_composition
