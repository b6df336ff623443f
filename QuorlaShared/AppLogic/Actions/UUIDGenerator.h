// The port that hands out fresh identifier strings.
#pragma once

#include <string>

namespace quorla::app_logic {

// Yields a new identifier string on every call (in the application a lower-case hyphenated UUID).
// Implementations must accept calls from any thread.
class UUIDGenerator {
public:
    virtual ~UUIDGenerator() = default;

    [[nodiscard]] virtual std::string generate() = 0;
};

}  // namespace quorla::app_logic
