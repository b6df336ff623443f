// What the data settings screen knows of the product analytics consent.
#pragma once

#include <optional>
#include <variant>

namespace quorla::ui {

struct AnalyticsConsentState {
    // Nothing read yet.
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct Ready {
        bool enabled = false;
        bool operator==(const Ready&) const = default;
    };
    // A change is being written; `enabled` is the value shown before it, not the requested one.
    struct Updating {
        bool enabled = false;
        bool operator==(const Updating&) const = default;
    };
    // `enabled` is what to show; a present `desiredEnabled` is what a retry writes instead of
    // reading again.
    struct Failed {
        std::optional<bool> enabled = std::nullopt;
        std::optional<bool> desiredEnabled = std::nullopt;
        bool operator==(const Failed&) const = default;
    };

    std::variant<Idle, Loading, Ready, Updating, Failed> value;

    // The carried value of ready and updating, a failure's `enabled` or false; false while idle
    // or loading.
    [[nodiscard]] bool enabled() const;
    // Loading or updating.
    [[nodiscard]] bool busy() const;

    bool operator==(const AnalyticsConsentState&) const = default;
};

}  // namespace quorla::ui
