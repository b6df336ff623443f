// A screen's scene phase as its environment hands it over: active until the first value, and the
// moves to the background or to active that the screen acts on only after that first value.
#pragma once

#include <optional>

#include "AppLogic/AccountData/AppLifecyclePhase.h"

namespace quorla::ui {

class ScenePhaseValue {
public:
    enum class Change { none, changed, wentToBackground, becameActive };

    [[nodiscard]] app_logic::AppLifecyclePhase value() const {
        return phase_.value_or(app_logic::AppLifecyclePhase::active);
    }

    // The first value is a change but never a move to the background or to active.
    Change set(app_logic::AppLifecyclePhase phase) {
        if (phase_ == phase) {
            return Change::none;
        }
        const bool first = !phase_.has_value();
        phase_ = phase;
        if (first) {
            return Change::changed;
        }
        switch (phase) {
            case app_logic::AppLifecyclePhase::background:
                return Change::wentToBackground;
            case app_logic::AppLifecyclePhase::active:
                return Change::becameActive;
            case app_logic::AppLifecyclePhase::inactive:
                break;
        }
        return Change::changed;
    }

private:
    std::optional<app_logic::AppLifecyclePhase> phase_;
};

}  // namespace quorla::ui
