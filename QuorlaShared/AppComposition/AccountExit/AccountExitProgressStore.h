// Where the record of an unfinished account exit survives a quit or a crash.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "AppComposition/AccountExit/AccountExitProgress.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

// Over the application's own preferences: the record's compact JSON stored as bytes. Main thread
// only.
class AccountExitProgressStore {
public:
    static constexpr std::string_view key = "quorla.account-exit.progress";

    explicit AccountExitProgressStore(
        std::shared_ptr<shared_preferences::PreferencesFile> preferences);

    // None when nothing, or something other than bytes, is stored. Bytes that do not decode throw
    // the JSON library's error and stay stored as they are.
    [[nodiscard]] std::optional<AccountExitProgress> read() const;
    // Replaces any earlier record.
    void write(const AccountExitProgress& progress);
    void clear();

private:
    std::shared_ptr<shared_preferences::PreferencesFile> preferences_;
};

}  // namespace quorla::app_composition
