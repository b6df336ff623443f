// Keeps the display settings' selected workspace on the workspace the account data shows, so a
// workspace's own palette and accent apply while it is shown.
#pragma once

#include <optional>
#include <string>

#include <QObject>

#include "AppLogic/AccountData/AccountDataState.h"

namespace quorla::ui {

class DisplaySettingsStore;

// Main thread only. The composition root connects the account data's state changes to
// accountDataChanged; the store must outlive the follower.
class DisplaySettingsWorkspaceFollower final : public QObject {
    Q_OBJECT

public:
    explicit DisplaySettingsWorkspaceFollower(DisplaySettingsStore& display,
                                              QObject* parent = nullptr);

    // The identifier text of the ready state's workspace, none in every other state. The first
    // call always assigns it to the store, later ones only when it changed.
    void accountDataChanged(const app_logic::AccountDataState& state);

private:
    DisplaySettingsStore& display_;
    // Unset until the first state arrives.
    std::optional<std::optional<std::string>> followed_;
};

}  // namespace quorla::ui
