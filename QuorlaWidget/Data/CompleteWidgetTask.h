// Completing a task from a widget's row without opening the application: the completion written
// to the shared database under this run's lease, sent to the server by the widget itself, and
// every widget and the application told.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "QuorlaWidget/Data/WidgetServices.h"

namespace quorla::widget {

// The row's button fills all three; a value left unset matches no signed-in user.
struct CompleteWidgetTask {
    std::optional<std::string> workspaceID;
    std::optional<std::string> taskID;
    std::optional<std::string> userID;

    // Returns with nothing read, written or sent unless `userID` is signed in. Throws the
    // signed-in user's read error, `AppGroupPreferencesStoreError`, and `AuthAdapterError`
    // configuration for a server origin of the runtime configuration that is missing or not https
    // (plain http to a loopback host only) or an installation id that is missing or empty, all
    // before anything is written. Then holds the database gate around the completion writer, whose
    // errors it passes on; a send that fails leaves the local completion for the application.
    [[nodiscard]] QCoro::Task<void> perform(const WidgetServices& services) const;
};

}  // namespace quorla::widget
