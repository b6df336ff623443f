// The recent due-time history kept in the application's own preferences file.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <QByteArray>

#include "AppComposition/TaskDetail/TaskDueTimeHistoryPersistence.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

// Over the application's file, never the group's: the extensions do not offer the history.
class PreferencesTaskDueTimeHistoryPersistence final : public TaskDueTimeHistoryPersistence {
public:
    explicit PreferencesTaskDueTimeHistoryPersistence(
        std::shared_ptr<shared_preferences::PreferencesFile> preferences);

    [[nodiscard]] std::optional<QByteArray> data(std::string_view key) const override;
    void set(QByteArray value, std::string_view key) override;

private:
    std::shared_ptr<shared_preferences::PreferencesFile> preferences_;
};

}  // namespace quorla::app_composition
