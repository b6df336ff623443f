// The composer's list choices kept in the application's own preferences file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "AppComposition/TaskList/TaskListComposerListSelectionPersistence.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

// Over the application's file, never the group's: only the application shows the composer.
class PreferencesComposerListSelectionPersistence final
    : public TaskListComposerListSelectionPersistence {
public:
    explicit PreferencesComposerListSelectionPersistence(
        std::shared_ptr<shared_preferences::PreferencesFile> preferences);

    [[nodiscard]] std::optional<std::string> string(std::string_view key) const override;
    void set(const std::optional<std::string>& value, std::string_view key) override;

private:
    std::shared_ptr<shared_preferences::PreferencesFile> preferences_;
};

}  // namespace quorla::app_composition
