// A list that can receive the tasks of an extraction, as the screen offers it.
#pragma once

#include <string>

#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

struct AIExtractionList {
    domain::ListId id{};
    std::string name{};

    bool operator==(const AIExtractionList&) const = default;
};

}  // namespace quorla::app_logic
