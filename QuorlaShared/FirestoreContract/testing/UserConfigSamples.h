// User configurations for the tests of the configuration's forms and of their users.
#pragma once

#include <string>
#include <vector>

#include "FirestoreContract/UserConfig/UserConfig.h"

namespace quorla::firestore::testing {

// A configuration with every member set to a value that the document and both strict forms take
// back unchanged: a listed palette, a colour accent, two overrides out of key order, a task-row
// display and a confirmation instant within the timestamp bounds.
inline UserConfig fullUserConfig() {
    return UserConfig{
        .userId = domain::UserId{"user-1"},
        .version = 1,
        .completedTaskVisibility = domain::CompletedTaskVisibility::day14,
        .display = {.surfacePalette = "lavender", .accent = UserConfigAccent::srgb("#12abEF")},
        .workspaceDisplay = {{"w2", {.surfacePalette = "brown"}},
                             {"w1", {.accent = UserConfigAccent::preset("indigo")}}},
        .taskRowDisplay = TaskRowDisplayConfig::fromRawNames(std::vector<std::string>{"comments"},
                                                             std::vector<std::string>{"subtask"}),
        .announcementsConfirmedAt = domain::Instant{.seconds = 1700000000, .nanoseconds = 5},
    };
}

}  // namespace quorla::firestore::testing
