// What the support form shows about its submission, and the outcome of one submit.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "AppLogic/Support/SupportRequestClientError.h"
#include "AppLogic/Support/SupportRequestClientPort.h"

namespace quorla::app_logic {

// `failed(error)`, `idle`, `submitting` or `succeeded`. Equal when the case and, for `failed`,
// the error are equal.
struct SupportRequestControllerState {
    struct Failed {
        SupportRequestClientError error;
        bool operator==(const Failed&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Submitting {
        bool operator==(const Submitting&) const = default;
    };
    struct Succeeded {
        bool operator==(const Succeeded&) const = default;
    };

    std::variant<Failed, Idle, Submitting, Succeeded> value = Idle{};

    static SupportRequestControllerState failed(SupportRequestClientError error) {
        return {Failed{error}};
    }
    static SupportRequestControllerState idle() { return {Idle{}}; }
    static SupportRequestControllerState submitting() { return {Submitting{}}; }
    static SupportRequestControllerState succeeded() { return {Succeeded{}}; }

    // True while submitting only.
    [[nodiscard]] bool busy() const { return std::holds_alternative<Submitting>(value); }

    // The failure's feedback key in `failed`; none in the other states.
    [[nodiscard]] std::optional<std::string_view> feedbackKey() const {
        const auto* failure = std::get_if<Failed>(&value);
        return failure == nullptr ? std::nullopt : app_logic::feedbackKey(failure->error);
    }

    bool operator==(const SupportRequestControllerState&) const = default;
};

// `completed(result)`, `busy` (another submission was running and nothing was done) or `stale`
// (the submission was overtaken by cancelPresentation and its result dropped).
struct SupportRequestControllerActionResult {
    struct Busy {
        bool operator==(const Busy&) const = default;
    };
    struct Stale {
        bool operator==(const Stale&) const = default;
    };

    std::variant<SupportRequestClientResult, Busy, Stale> value;

    static SupportRequestControllerActionResult completed(SupportRequestClientResult result) {
        return {result};
    }
    static SupportRequestControllerActionResult busy() { return {Busy{}}; }
    static SupportRequestControllerActionResult stale() { return {Stale{}}; }

    bool operator==(const SupportRequestControllerActionResult&) const = default;
};

}  // namespace quorla::app_logic
