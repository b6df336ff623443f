// Where the display time zone is read.
#pragma once

#include <string>

namespace quorla::app_composition {

// The zone to show times in, read afresh on every call.
class DisplayTimeZoneSource {
public:
    virtual ~DisplayTimeZoneSource() = default;

    // The zone's IANA identifier.
    [[nodiscard]] virtual std::string current() const = 0;
};

}  // namespace quorla::app_composition
