// A screen's scene phase as its environment hands it over: active until the first value, and a
// move to the background that the screen acts on only after that first value.
#pragma once

#include <optional>

#include "AppLogic/AccountData/AppLifecyclePhase.h"

namespace quorla::ui {

class ScenePhaseValue {
public:
    enum class Change { none, changed, wentToBackground };

    [[nodiscard]] app_logic::AppLifecyclePhase value() const {
        return phase_.value_or(app_logic::AppLifecyclePhase::active);
    }

    // The first value is a change but never a move to the background.
    Change set(app_logic::AppLifecyclePhase phase) {
        if (phase_ == phase) {
            return Change::none;
        }
        const bool first = !phase_.has_value();
        phase_ = phase;
        return !first && phase == app_logic::AppLifecyclePhase::background
                   ? Change::wentToBackground
                   : Change::changed;
    }

private:
    std::optional<app_logic::AppLifecyclePhase> phase_;
};

}  // namespace quorla::ui
