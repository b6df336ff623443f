// The application's source of fresh identifiers for local mutations, subtasks and comments.
#pragma once

#include <string>

#include "AppLogic/Actions/UUIDGenerator.h"

namespace quorla::app_composition {

// A lower-case version 4 UUID from the system's random source on every call; any thread.
class SystemUUIDGenerator final : public app_logic::UUIDGenerator {
public:
    [[nodiscard]] std::string generate() override;
};

}  // namespace quorla::app_composition
