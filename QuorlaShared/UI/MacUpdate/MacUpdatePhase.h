// The software update's state as the sheet shows it: the release on offer and the phase.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "UI/ViewState/MacUpdatePhaseKind.h"

namespace quorla::ui {

struct MacUpdateRelease {
    // As the update's feed gives it for display.
    std::string version;
    // 0 when the feed gives no size.
    std::uint64_t byteCount = 0;
    // False for an update the application cannot install itself.
    bool canInstall = false;

    bool operator==(const MacUpdateRelease&) const = default;
};

// Equal when case and payload are. The alternatives follow MacUpdatePhaseKind's order.
struct MacUpdatePhase {
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Checking {
        bool operator==(const Checking&) const = default;
    };
    struct Available {
        MacUpdateRelease release;
        bool operator==(const Available&) const = default;
    };
    // The fraction done, 0 to 1; none while the size is not known.
    struct Downloading {
        std::optional<double> fraction;
        bool operator==(const Downloading&) const = default;
    };
    struct Extracting {
        std::optional<double> fraction;
        bool operator==(const Extracting&) const = default;
    };
    struct Installing {
        bool operator==(const Installing&) const = default;
    };
    struct Finished {
        bool operator==(const Finished&) const = default;
    };
    struct NoUpdate {
        bool operator==(const NoUpdate&) const = default;
    };
    struct Failed {
        bool operator==(const Failed&) const = default;
    };

    std::variant<Idle, Checking, Available, Downloading, Extracting, Installing, Finished, NoUpdate,
                 Failed>
        value;

    [[nodiscard]] constexpr MacUpdatePhaseKind kind() const {
        return static_cast<MacUpdatePhaseKind>(value.index());
    }

    bool operator==(const MacUpdatePhase&) const = default;
};

}  // namespace quorla::ui
