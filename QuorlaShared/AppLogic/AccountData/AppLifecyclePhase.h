// The phase of the application as the logic sees it.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class AppLifecyclePhase { active, inactive, background };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::AppLifecyclePhase> {
    using enum quorla::app_logic::AppLifecyclePhase;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AppLifecyclePhase>>({
            {active, "active"},
            {inactive, "inactive"},
            {background, "background"},
        });
    static constexpr bool codedInJson = false;
};
